// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/DarkRuns.h"

#include <vector>

namespace {

// Row Y of Modules as one darkness flag per module. A 1-bit picture (what the encoder
// gives) is read bit by bit through its colour table, with the same test as
// IsDarkModule; any other picture pixel by pixel.
void DarkRow(const QImage& Modules, int Y, std::vector<char>& Row) {
  const int Width = Modules.width();
  const QImage::Format Format = Modules.format();
  if ((Format == QImage::Format_Mono || Format == QImage::Format_MonoLSB) &&
      Modules.colorCount() == 2) {
    const bool Dark[2] = {qGray(Modules.color(0)) < 128, qGray(Modules.color(1)) < 128};
    const uchar* Line = Modules.constScanLine(Y);
    for (int X = 0; X < Width; ++X) {
      const int Bit = Format == QImage::Format_Mono ? (Line[X >> 3] >> (7 - (X & 7))) & 1
                                                    : (Line[X >> 3] >> (X & 7)) & 1;
      Row[std::size_t(X)] = Dark[Bit];
    }
    return;
  }
  for (int X = 0; X < Width; ++X)
    Row[std::size_t(X)] = IsDarkModule(Modules, X, Y);
}

} // namespace

void ForEachDarkRun(const QImage& Modules,
                    const std::function<void(int X, int Y, int Length)>& Visit) {
  const int Width = Modules.width();
  std::vector<char> Row(std::size_t(std::max(Width, 0)));
  for (int Y = 0; Y < Modules.height(); ++Y) {
    DarkRow(Modules, Y, Row);
    for (int X = 0; X < Width;) {
      int Length = 0;
      while (X + Length < Width && Row[std::size_t(X + Length)])
        ++Length;
      if (Length > 0)
        Visit(X, Y, Length);
      X += Length > 0 ? Length : 1;
    }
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
