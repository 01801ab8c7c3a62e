// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/DarkRuns.h"

#include <QImage>

void ForEachDarkRun(const QImage& Modules,
                    const std::function<void(int X, int Y, int Length)>& Visit) {
  const auto Dark = [&Modules](int X, int Y) { return qGray(Modules.pixel(X, Y)) < 128; };
  for (int Y = 0; Y < Modules.height(); ++Y)
    for (int X = 0; X < Modules.width();) {
      int Length = 0;
      while (X + Length < Modules.width() && Dark(X + Length, Y))
        ++Length;
      if (Length > 0)
        Visit(X, Y, Length);
      X += Length > 0 ? Length : 1;
    }
}

QPainterPath DarkRunsPath(const QImage& Modules, QPointF Corner, double Module) {
  QPainterPath Dark;
  Dark.setFillRule(Qt::WindingFill);
  ForEachDarkRun(Modules, [&](int X, int Y, int Length) {
    Dark.addRect(QRectF(Corner.x() + X * Module, Corner.y() + Y * Module, Length * Module, Module));
  });
  return Dark;
}
