// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SymbolPicture.h"

#include "barcode/DarkRuns.h"
#include "barcode/ExportPicture.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <exception>

QImage SymbolPicture(const QImage& Modules, int ModuleSize, int QuietZone, QRgb Dark, QRgb Light) {
  ModuleSize = std::max(ModuleSize, 1);
  const int Side = (Modules.width() + 2 * QuietZone) * ModuleSize;
  QImage Picture(Side, Side, QImage::Format_Mono);
  if (Picture.isNull())
    return Picture;
  Picture.setColorTable({Dark, Light});
  // The whole buffer, not fill(1), which leaves the lines' padding as it found it and so
  // makes writers that copy whole lines (BMP) give other bytes each time.
  std::memset(Picture.bits(), 0xFF, std::size_t(Picture.sizeInBytes()));
  const int Offset = QuietZone * ModuleSize;
  for (int Y = 0; Y < Modules.height(); ++Y) {
    uchar* Line = Picture.scanLine(Offset + Y * ModuleSize);
    for (int X = 0; X < Modules.width(); ++X) {
      if (!IsDarkModule(Modules, X, Y))
        continue;
      for (int P = Offset + X * ModuleSize, End = P + ModuleSize; P < End; ++P)
        Line[P >> 3] &= ~(0x80 >> (P & 7));
    }
    for (int Copy = 1; Copy < ModuleSize; ++Copy)
      std::memcpy(Picture.scanLine(Offset + Y * ModuleSize + Copy), Line, Picture.bytesPerLine());
  }
  return Picture;
}

QMimeData* SymbolMimeData(const QImage& Modules, const QString& DragFile) {
  if (Modules.isNull())
    return nullptr;
  TExportOptions Options;
  Options.Format = ExportFormatFor(QStringLiteral("png"));
  Options.Size = CopyModuleSize;
  Options.QuietZone = CopyQuietZone;
  QByteArray Png;
  try {
    Png = ExportFileBytes(Modules, Options);
    if (!DragFile.isEmpty())
      WriteExportFile(Modules, Options, DragFile);
  } catch (const std::exception&) {
    return nullptr;
  }
  auto* Data = new QMimeData;
  Data->setImageData(SymbolPicture(Modules));
  Data->setData(QStringLiteral("image/png"), Png);
  // One unit per module: the receiver chooses the size.
  Options.Format = ExportFormatFor(QStringLiteral("svg"));
  Options.Size = 1;
  Data->setData(QStringLiteral("image/svg+xml"), ExportFileBytes(Modules, Options));
  if (!DragFile.isEmpty())
    Data->setUrls({QUrl::fromLocalFile(DragFile)});
  return Data;
}
