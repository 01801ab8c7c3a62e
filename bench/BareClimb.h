// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The bare libqrencode calls that the automatic level climb makes for a text: L, then M,
// Q and H while the width does not grow and a symbol comes out. The reference that
// Pixmark's paint and typing figures are measured against.
#include <qrencode.h>

#include <string>

inline void BareClimb(const std::string& Text) {
  int Width = 0;
  for (QRecLevel Level : {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H}) {
    QRcode* Code = QRcode_encodeString(Text.c_str(), 0, Level, QR_MODE_8, 1);
    const bool Stop = !Code || (Width && Code->width > Width);
    if (Code)
      Width = Code->width;
    QRcode_free(Code);
    if (Stop)
      break;
  }
}
