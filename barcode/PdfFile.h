// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <vector>

// A PDF 1.4 file of Objects, numbered from 1 in the order given: the catalogue must be
// the first and the document information the fifth, as the trailer names them. The
// offsets and the cross-reference table are worked out here.
QByteArray PdfFile(const std::vector<QByteArray>& Objects);
