// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/CodeKind.h"

TReadPayload CodeKind(const std::string& Symbology, const std::string& Text) {
  if (Symbology == "QRCode" || Symbology == "MicroQRCode")
    return ReadPayload(Text);
  TReadPayload Read;
  Read.Kind = FindKind("text");
  Read.Values["text"] = Text;
  Read.Note = ReadNote(Read);
  return Read;
}
