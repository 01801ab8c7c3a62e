// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The verdict's second reader, zbar, in the same module as zxing-cpp: two decoders that
// share no code, so that a picture both read is not read by luck of one detector.
#include "barcode/ReaderModule.h"

#include <zbar.h>

#include <cstring>
#include <memory>

int PixmarkReadQRZbar(const unsigned char* Luminance, int Width, int Height, int Stride,
                      unsigned char* Out, int Capacity) {
  try {
    if (Width <= 0 || Height <= 0 || Stride < Width)
      return -1;
    // zbar wants the lines packed ("Y800").
    auto Packed = std::make_unique<unsigned char[]>(std::size_t(Width) * std::size_t(Height));
    for (int Y = 0; Y < Height; ++Y)
      std::memcpy(Packed.get() + std::size_t(Y) * std::size_t(Width),
                  Luminance + std::size_t(Y) * std::size_t(Stride), std::size_t(Width));
    std::unique_ptr<zbar::zbar_image_scanner_t, decltype(&zbar::zbar_image_scanner_destroy)>
        Scanner(zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // The payload's bytes as they are, not turned into text by a guessed character set.
    zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    std::unique_ptr<zbar::zbar_image_t, decltype(&zbar::zbar_image_destroy)> Image(
        zbar::zbar_image_create(), zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(Image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(Image.get(), unsigned(Width), unsigned(Height));
    zbar::zbar_image_set_data(Image.get(), Packed.get(), std::size_t(Width) * std::size_t(Height),
                              nullptr);
    if (zbar::zbar_scan_image(Scanner.get(), Image.get()) <= 0)
      return -1;
    for (const zbar::zbar_symbol_t* Symbol = zbar::zbar_image_first_symbol(Image.get()); Symbol;
         Symbol = zbar::zbar_symbol_next(Symbol)) {
      if (zbar::zbar_symbol_get_type(Symbol) != zbar::ZBAR_QRCODE)
        continue;
      const int Length = int(zbar::zbar_symbol_get_data_length(Symbol));
      if (Length <= Capacity)
        std::memcpy(Out, zbar::zbar_symbol_get_data(Symbol), std::size_t(Length));
      return Length;
    }
    return -1;
  } catch (...) {
    return -1;
  }
}
