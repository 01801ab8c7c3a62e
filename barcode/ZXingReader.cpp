// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The read-back check's decoder, a module loaded on demand: linking zxing-cpp into the
// program would load it at every start.
#include <ZXing/ReadBarcode.h>

#include <cstring>

// Decodes the QR symbol in an 8-bit luminance picture. Returns the payload's length and
// copies it to Out when it fits Capacity; -1 when nothing was read.
extern "C" __attribute__((visibility("default"))) int PixmarkReadQR(const unsigned char* Luminance,
                                                                    int Width, int Height,
                                                                    int Stride, unsigned char* Out,
                                                                    int Capacity) {
  try {
    const ZXing::ImageView View(Luminance, Width, Height, ZXing::ImageFormat::Lum, Stride);
    ZXing::DecodeHints Hints;
    Hints.setFormats(ZXing::BarcodeFormat::QRCode);
    Hints.setTryRotate(false);
    const ZXing::Result Result = ZXing::ReadBarcode(View, Hints);
    if (!Result.isValid())
      return -1;
    const auto& Bytes = Result.bytes();
    const int Length = int(Bytes.size());
    if (Length <= Capacity)
      std::memcpy(Out, Bytes.data(), Bytes.size());
    return Length;
  } catch (...) {
    return -1;
  }
}
