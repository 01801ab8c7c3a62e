// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SvgReadModule.h"

#include <QPainter>
#include <QSvgRenderer>

#include <exception>

int PixmarkSvgPicture(const QByteArray* Bytes, long long MaxPixels, QImage* Picture, QSize* Size) {
  try {
    QSvgRenderer Renderer(*Bytes);
    if (!Renderer.isValid())
      return -1;
    *Size = Renderer.defaultSize();
    if (Size->isEmpty())
      return -1;
    if ((long long)Size->width() * Size->height() > MaxPixels)
      return 0;
    QImage Drawn(*Size, QImage::Format_RGB32);
    if (Drawn.isNull())
      return 0;
    Drawn.fill(Qt::white);
    QPainter Painter(&Drawn);
    Renderer.render(&Painter);
    Painter.end();
    *Picture = std::move(Drawn);
    return 1;
  } catch (const std::exception&) {
    return -1;
  }
}
