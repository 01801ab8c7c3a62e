// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SymbolPicture.h"

#include "barcode/PictureFile.h"
#include "barcode/SvgPicture.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <exception>

QImage SymbolPicture(const QImage& Modules, int ModuleSize, int QuietZone) {
  const int Side = (Modules.width() + 2 * QuietZone) * ModuleSize;
  QImage Picture(Side, Side, QImage::Format_Mono);
  Picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  Picture.fill(1);
  QPainter Painter(&Picture);
  Painter.drawImage(QRect(QuietZone * ModuleSize, QuietZone * ModuleSize,
                          Modules.width() * ModuleSize, Modules.height() * ModuleSize),
                    Modules);
  return Picture;
}

QMimeData* SymbolMimeData(const QImage& Modules, const QString& DragFile) {
  if (Modules.isNull())
    return nullptr;
  const QImage Picture = SymbolPicture(Modules);
  if (!DragFile.isEmpty()) {
    try {
      WritePictureFile(Picture, DragFile, "png");
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  auto* Data = new QMimeData;
  Data->setImageData(Picture);
  QByteArray Png;
  QBuffer Buffer(&Png);
  Buffer.open(QIODevice::WriteOnly);
  Picture.save(&Buffer, "png");
  Data->setData(QStringLiteral("image/png"), Png);
  Data->setData(QStringLiteral("image/svg+xml"), SymbolSvg(Modules, ExportQuietZone));
  if (!DragFile.isEmpty())
    Data->setUrls({QUrl::fromLocalFile(DragFile)});
  return Data;
}
