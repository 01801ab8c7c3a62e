// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A PDF 1.4 file of Objects, numbered from 1 in the order given: the catalogue must be
// the first and the document information the fifth, as the trailer names them. The
// offsets and the cross-reference table are worked out here.
QByteArray PdfFile(const std::vector<QByteArray>& Objects);

// Text that is not seen but found, copied and read aloud: Text over Box (points, y up) in
// an invisible font whose one glyph spans the box, marked with Text as its actual text.
// FontName names the font in the page's resources; PdfHiddenFont gives its objects, the
// font dictionary whose glyph procedure is object ProcObject, and that procedure.
QByteArray PdfHiddenText(const QString& Text, double Left, double Bottom, double Width,
                         double Height, const QByteArray& FontName);
QByteArray PdfHiddenFont(int ProcObject);
QByteArray PdfHiddenGlyph();
