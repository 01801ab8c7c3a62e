// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <functional>

// Whether the module at (X, Y) of Modules (one pixel per module) is dark: the one test
// that every picture of the symbol is drawn by.
inline bool IsDarkModule(const QImage& Modules, int X, int Y) {
  return qGray(Modules.pixel(X, Y)) < 128;
}

// Calls Visit(X, Y, Length) for every horizontal run of dark modules in Modules (one
// pixel per module, dark pixels black), row by row from the top: the rectangles that a
// vector picture of the symbol is made of.
void ForEachDarkRun(const QImage& Modules,
                    const std::function<void(int X, int Y, int Length)>& Visit);

// Every dark run of Modules as one rectangle of a path (winding fill, so touching runs
// leave no seams), the symbol's top-left corner at Corner and Module units per module.
QPainterPath DarkRunsPath(const QImage& Modules, QPointF Corner, double Module);
