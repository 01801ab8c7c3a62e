// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QResource>

// Q_INIT_RESOURCE names a global function, so it cannot be called inside a namespace.
static void LoadIconResource() {
  Q_INIT_RESOURCE(icons);
}

QIcon ProgramIcon() {
  LoadIconResource();
  QIcon Icon;
  for (const QFileInfo& Size : QDir(QStringLiteral(":/icons")).entryInfoList())
    for (const QFileInfo& File : QDir(Size.filePath()).entryInfoList()) {
      const int Side = Size.fileName().toInt();
      const QResource Pixels(File.filePath());
      if (Side < 1 || Pixels.compressionAlgorithm() != QResource::NoCompression ||
          Pixels.size() != qint64(Side) * Side * 4)
        continue;
      // The resource's bytes stay where the program holds them, so the picture need not
      // copy them.
      Icon.addPixmap(QPixmap::fromImage(
          QImage(Pixels.data(), Side, Side, QImage::Format_ARGB32_Premultiplied)));
    }
  return Icon;
}
