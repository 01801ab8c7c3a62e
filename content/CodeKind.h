// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/ReadPayload.h"

#include <string>

// What a code that was read is, for the command line and the window alike. Symbology is
// the reader's name for it ("QRCode", "EAN-13", ...; TReadCode::Symbology of
// barcode/CodeReader.h), Text its payload as UTF-8 (TReadCode::Text). A QR or Micro QR
// code's text goes through its kind's reader (content/ReadPayload.h); every other
// symbology (EAN, Data Matrix, ...) is text, since no phone reads kinds out of those.
TReadPayload CodeKind(const std::string& Symbology, const std::string& Text);
