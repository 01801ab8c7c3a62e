// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Decode.h"

#include <ZXing/ReadBarcode.h>

std::optional<std::string> DecodeQR(const QImage& Image, bool Pure) {
  const QImage Gray = Image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView View(Gray.constBits(), Gray.width(), Gray.height(),
                              ZXing::ImageFormat::Lum, int(Gray.bytesPerLine()));
  ZXing::DecodeHints Hints;
  Hints.setFormats(ZXing::BarcodeFormat::QRCode);
  Hints.setIsPure(Pure);
  Hints.setTryHarder(true);
  const ZXing::Result Result = ZXing::ReadBarcode(View, Hints);
  if (!Result.isValid())
    return std::nullopt;
  const auto& Bytes = Result.bytes();
  return std::string(Bytes.begin(), Bytes.end());
}

std::vector<TFoundQR> FindQRs(const QImage& Image) {
  const QImage Gray = Image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView View(Gray.constBits(), Gray.width(), Gray.height(),
                              ZXing::ImageFormat::Lum, int(Gray.bytesPerLine()));
  ZXing::DecodeHints Hints;
  Hints.setFormats(ZXing::BarcodeFormat::QRCode);
  Hints.setTryHarder(true);
  std::vector<TFoundQR> Found;
  for (const ZXing::Result& Result : ZXing::ReadBarcodes(View, Hints)) {
    if (!Result.isValid())
      continue;
    QPointF Sum;
    for (const ZXing::PointI& Corner : Result.position())
      Sum += QPointF(Corner.x, Corner.y);
    const auto& Bytes = Result.bytes();
    Found.push_back({std::string(Bytes.begin(), Bytes.end()), Sum / 4});
  }
  return Found;
}

std::string ModuleRows(const QImage& Picture) {
  std::string Rows;
  for (int Y = 0; Y < Picture.height(); ++Y) {
    for (int X = 0; X < Picture.width(); ++X)
      Rows += qGray(Picture.pixel(X, Y)) < 128 ? '#' : '.';
    Rows += '\n';
  }
  return Rows;
}
