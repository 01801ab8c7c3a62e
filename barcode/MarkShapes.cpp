// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/MarkShapes.h"

namespace {

// A dot's diameter, in modules.
constexpr double Dot = 0.9;

} // namespace

void AddRoundedModule(QPainterPath& Path, quint8 Corners, QPointF At) {
  const double R = 0.5, D = 2 * R;
  const double L = At.x(), T = At.y();
  const bool TL = Corners & 1, TR = Corners & 2, BR = Corners & 4, BL = Corners & 8;
  Path.moveTo(L + (TL ? R : 0), T);
  Path.lineTo(L + 1 - (TR ? R : 0), T);
  if (TR)
    Path.arcTo(QRectF(L + 1 - D, T, D, D), 90, -90);
  Path.lineTo(L + 1, T + 1 - (BR ? R : 0));
  if (BR)
    Path.arcTo(QRectF(L + 1 - D, T + 1 - D, D, D), 0, -90);
  Path.lineTo(L + (BL ? R : 0), T + 1);
  if (BL)
    Path.arcTo(QRectF(L, T + 1 - D, D, D), 270, -90);
  Path.lineTo(L, T + (TL ? R : 0));
  if (TL)
    Path.arcTo(QRectF(L, T, D, D), 180, -90);
  Path.closeSubpath();
}

void AddDot(QPainterPath& Path, QPointF At) {
  Path.addEllipse(QRectF(At + QPointF((1 - Dot) / 2, (1 - Dot) / 2), QSizeF(Dot, Dot)));
}

QPainterPath ShapePath(TFinderShape Shape, const QRectF& Box, double Radius) {
  QPainterPath Path;
  switch (Shape) {
  case TFinderShape::Square:
    Path.addRect(Box);
    break;
  case TFinderShape::Rounded:
    Path.addRoundedRect(Box, Radius, Radius);
    break;
  case TFinderShape::Circle:
    Path.addEllipse(Box);
    break;
  }
  return Path;
}

void AddFinder(QPainterPath& Dark, TFinderShape Finder, QPointF At) {
  const QRectF Outer(At, QSizeF(7, 7)), Hole(At + QPointF(1, 1), QSizeF(5, 5)),
      Eye(At + QPointF(2, 2), QSizeF(3, 3));
  // A "circle" ring is drawn as a near-circle whose sides stay straight for a module:
  // zbar fits lines to a finder's edges and loses true circles once the code is turned.
  const bool Circle = Finder == TFinderShape::Circle;
  const TFinderShape Ring = Circle ? TFinderShape::Rounded : Finder;
  Dark.addPath(ShapePath(Ring, Outer, Circle ? 2.9 : 2));
  Dark.addPath(ShapePath(Ring, Hole, Circle ? 2.0 : 1.3).toReversed());
  Dark.addPath(ShapePath(Finder, Eye, 0.9));
}
