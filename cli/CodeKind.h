// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/CodeReader.h"
#include "content/ReadPayload.h"

#include <QString>

#include <string>

// What a code that was read is, for the command line and the window alike: a QR code's
// payload's text (TReadCode::Text) through its kind's reader (content/ReadPayload.h); every
// other symbology (EAN, Data Matrix, ...) as text, since no phone reads kinds out of those.
TReadPayload CodeKind(const TReadCode& Code);

// Bytes as text: invalid UTF-8 becomes U+FFFD, a byte order mark stays.
QString CodeText(const std::string& Bytes);
