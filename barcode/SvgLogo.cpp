// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SvgLogoModule.h"

#include <QSvgRenderer>

int PixmarkSvgSize(const QByteArray* Bytes, QSizeF* Size) {
  QSvgRenderer Renderer(*Bytes);
  if (!Renderer.isValid())
    return -1;
  *Size = Renderer.viewBoxF().size();
  if (Size->isEmpty())
    *Size = Renderer.defaultSize();
  return Size->isEmpty() ? 0 : 1;
}

void PixmarkSvgRender(const QByteArray* Bytes, QPainter* Painter, const QSizeF* Size) {
  QSvgRenderer Renderer(*Bytes);
  if (Renderer.isValid())
    Renderer.render(Painter, QRectF(QPointF(0, 0), *Size));
}
