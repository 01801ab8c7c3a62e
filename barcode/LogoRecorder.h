// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/SymbolStyle.h"

#include <QSize>

#include <functional>
#include <vector>

class QPainter;

// What Draw paints on a device of Size pixels (96 to the inch), kept in Shapes as filled
// paths with their colours: strokes become their outlines, a gradient its first colour,
// pixmaps are left out. How an SVG logo stays vector in every format.
void RecordShapes(std::vector<TLogo::TShape>& Shapes, QSize Size,
                  const std::function<void(QPainter&)>& Draw);
