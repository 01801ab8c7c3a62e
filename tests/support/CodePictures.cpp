// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/CodePictures.h"

#include "barcode/BarcodeQR.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/TextUtfEncoding.h>

#include <QBuffer>
#include <QPainter>
#include <QTransform>

QImage QRPicture(const std::string& Payload, int ModulePixels) {
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  const QImage Modules = Barcode.GetModules().convertToFormat(QImage::Format_RGB32);
  const int Side = (Modules.width() + 8) * ModulePixels;
  QImage Picture(Side, Side, QImage::Format_RGB32);
  Picture.fill(Qt::white);
  QPainter Painter(&Picture);
  Painter.drawImage(QRect(4 * ModulePixels, 4 * ModulePixels, Modules.width() * ModulePixels,
                          Modules.height() * ModulePixels),
                    Modules);
  return Picture;
}

QImage WrittenPicture(const char* Symbology, const std::string& Text, int Width, int Height,
                      bool Bytes) {
  ZXing::MultiFormatWriter Writer(ZXing::BarcodeFormatFromString(Symbology));
  Writer.setMargin(10);
  std::wstring Characters;
  if (Bytes) {
    // Without a character set, each character below 256 is written as that byte.
    for (const char Byte : Text)
      Characters += wchar_t(static_cast<unsigned char>(Byte));
  } else {
    Characters = ZXing::TextUtfEncoding::FromUtf8(Text);
  }
  const ZXing::BitMatrix Matrix = Writer.encode(Characters, Width, Height);
  QImage Picture(Matrix.width(), Matrix.height(), QImage::Format_RGB32);
  for (int Y = 0; Y < Matrix.height(); ++Y)
    for (int X = 0; X < Matrix.width(); ++X)
      Picture.setPixel(X, Y, Matrix.get(X, Y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  return Picture;
}

QImage Page(int Width, int Height, const std::vector<TPlacedCode>& Codes) {
  QImage Picture(Width, Height, QImage::Format_RGB32);
  Picture.fill(Qt::white);
  QPainter Painter(&Picture);
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const TPlacedCode& Placed : Codes) {
    Painter.save();
    Painter.translate(Placed.Centre);
    Painter.rotate(Placed.Degrees);
    Painter.drawImage(QPointF(-Placed.Code.width() / 2.0, -Placed.Code.height() / 2.0),
                      Placed.Code);
    Painter.restore();
  }
  return Picture;
}

QImage Perspective(const QImage& Picture) {
  const QSizeF S = Picture.size();
  QTransform Transform;
  QTransform::quadToQuad(
      QPolygonF({{0, 0}, {S.width(), 0}, {S.width(), S.height()}, {0, S.height()}}),
      QPolygonF({{S.width() * 0.08, S.height() * 0.05},
                 {S.width() * 0.9, 0},
                 {S.width(), S.height()},
                 {0, S.height() * 0.92}}),
      Transform);
  QImage Out(Picture.size(), QImage::Format_RGB32);
  Out.fill(QColor(200, 200, 200));
  QPainter Painter(&Out);
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  Painter.setTransform(Transform);
  Painter.drawImage(0, 0, Picture);
  return Out;
}

QByteArray PngBytes(const QImage& Picture) {
  QByteArray Png;
  QBuffer Buffer(&Png);
  Buffer.open(QIODevice::WriteOnly);
  Picture.save(&Buffer, "PNG");
  return Png;
}
