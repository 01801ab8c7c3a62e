// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/ReadBack.h"

#include "barcode/ExportPicture.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

using TReadQR = int (*)(const unsigned char*, int, int, int, unsigned char*, int);

// The module beside the program: lib/pixmark/plugins/ next to bin/ when installed, and the build
// puts it at the same place relative to every program it builds.
TReadQR Reader() {
  static const TReadQR Function = [] {
    QLibrary Module(QCoreApplication::applicationDirPath() +
                    QStringLiteral("/../lib/pixmark/plugins/pixmark_zxing"));
    return reinterpret_cast<TReadQR>(Module.resolve("PixmarkReadQR"));
  }();
  return Function;
}

// The ISO/IEC 15415 symbol contrast below which a symbol fails the grading: 20 %.
constexpr int MinContrast = 51;
// zxing-cpp's detector misses large symbols at 2 pixels per module.
constexpr double MinModulePixels = 3;

TReadBack Diagnose(const QImage& Picture, const TExportOptions& Options, int SymbolWidth) {
  const int Dark = qGray(Options.Dark), Light = qGray(Options.Light);
  if (Light < Dark)
    return TReadBack::Inverted;
  if (Light - Dark < MinContrast)
    return TReadBack::LowContrast;
  if (Options.QuietZone <= 0)
    return TReadBack::NoQuietZone;
  if (double(Picture.width()) / (SymbolWidth + 2 * Options.QuietZone) < MinModulePixels)
    return TReadBack::TooSmall;
  return TReadBack::NotFound;
}

} // namespace

TReadBack CheckReadBack(const QImage& Picture, const std::string& Payload,
                        const TExportOptions& Options, int SymbolWidth) {
  const TReadQR Read = Reader();
  if (!Read)
    return TReadBack::NoReader;
  // The camera sees the picture on a page; on a dark one (the dark colour) only the
  // quiet zone sets the symbol apart.
  const int Module = std::max(1, Picture.width() / (SymbolWidth + 2 * Options.QuietZone));
  const int Border = 4 * Module;
  QImage Gray(Picture.width() + 2 * Border, Picture.height() + 2 * Border,
              QImage::Format_Grayscale8);
  if (Gray.isNull())
    return TReadBack::NotFound;
  Gray.fill(QColor(Options.Dark));
  {
    QPainter Painter(&Gray);
    Painter.drawImage(Border, Border, Picture);
  }
  std::vector<unsigned char> Bytes(Payload.size() + 1);
  const int Length = Read(Gray.constBits(), Gray.width(), Gray.height(), int(Gray.bytesPerLine()),
                          Bytes.data(), int(Bytes.size()));
  if (Length < 0)
    return Diagnose(Picture, Options, SymbolWidth);
  if (std::size_t(Length) == Payload.size() &&
      std::equal(Payload.begin(), Payload.end(), Bytes.begin()))
    return TReadBack::Readable;
  return TReadBack::OtherData;
}
