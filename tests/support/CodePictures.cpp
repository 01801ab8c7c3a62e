// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/CodePictures.h"

#include "barcode/BarcodeQR.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/TextUtfEncoding.h>

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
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

QImage ToolPicture(const QString& Program, const QStringList& Arguments, const QByteArray& Input) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("tool.png"));
  QProcess Tool;
  Tool.start(Program, Arguments + QStringList{QStringLiteral("-o"), Name});
  Tool.write(Input);
  Tool.closeWriteChannel();
  if (!Tool.waitForFinished(30000) || Tool.exitStatus() != QProcess::NormalExit ||
      Tool.exitCode() != 0)
    return {};
  // Pixels the window and the command line read on every platform alike.
  return QImage(Name).convertToFormat(QImage::Format_RGB32);
}

std::vector<TForeignCode> ForeignCodes() {
  const auto Zint = [](const QStringList& Arguments) {
    return ToolPicture(QStringLiteral(PIXMARK_ZINT),
                       QStringList{QStringLiteral("-b"), QStringLiteral("58"),
                                   QStringLiteral("--scale=3"), QStringLiteral("--quietzones")} +
                           Arguments);
  };
  const auto Qrencode = [](const QStringList& Arguments, const QByteArray& Input) {
    return ToolPicture(QStringLiteral(PIXMARK_QRENCODE),
                       QStringList{QStringLiteral("-s"), QStringLiteral("6")} + Arguments, Input);
  };
  const QByteArray Sjis("\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd"); // こんにちは
  return {
      {"zint's default for 8-bit data: ISO-8859-1 without an ECI",
       Zint({QStringLiteral("-d"), QStringLiteral("Grüße aus Köln")}), "Grüße aus Köln",
       "Gr\xfc\xdf"
       "e aus K\xf6ln"},
      {"ISO-8859-1 with its ECI (3)",
       Zint({QStringLiteral("--eci=3"), QStringLiteral("-d"), QStringLiteral("Grüße")}), "Grüße",
       "Gr\xfc\xdf"
       "e"},
      {"UTF-8 with its ECI (26)",
       Zint({QStringLiteral("--eci=26"), QStringLiteral("-d"), QStringLiteral("Grüße")}), "Grüße",
       "Grüße"},
      {"zint's Shift_JIS without an ECI, as Japanese print has it",
       Zint({QStringLiteral("-d"), QStringLiteral("こんにちは")}), "こんにちは",
       Sjis.toStdString()},
      {"a Wi-Fi code in ISO-8859-1",
       Zint({QStringLiteral("-d"), QStringLiteral("WIFI:S:Gäste;T:WPA;P:geheim123;;")}),
       "WIFI:S:Gäste;T:WPA;P:geheim123;;", "WIFI:S:G\xe4ste;T:WPA;P:geheim123;;"},
      {"qrencode's 8-bit data: UTF-8 without an ECI", Qrencode({QStringLiteral("-8")}, "Grüße"),
       "Grüße", "Grüße"},
      {"qrencode's Kanji mode: Shift_JIS", Qrencode({QStringLiteral("-k")}, Sjis), "こんにちは",
       Sjis.toStdString()},
      {"Shift_JIS as 8-bit data, without an ECI", Qrencode({QStringLiteral("-8")}, Sjis),
       "こんにちは", Sjis.toStdString()},
      {"plain ASCII, where every character set agrees", Qrencode({}, "Hello 42"), "Hello 42",
       "Hello 42"},
  };
}
