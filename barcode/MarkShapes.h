// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/SymbolStyle.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// The shapes of a styled symbol's marks in module units (y down), added to Path at At (the
// mark's top-left corner): what the scene's paths and the painter's stamps are drawn from.

// One module with the corners in Corners (TStyledScene::TMark's Variant) rounded.
void AddRoundedModule(QPainterPath& Path, quint8 Corners, QPointF At);
// A dot, 0.9 of a module across, centred in the module.
void AddDot(QPainterPath& Path, QPointF At);
// A finder pattern, 7 × 7 modules, in Finder's shape.
void AddFinder(QPainterPath& Dark, TFinderShape Finder, QPointF At);
// Box as a square, a rectangle with corners of Radius, or an ellipse.
QPainterPath ShapePath(TFinderShape Shape, const QRectF& Box, double Radius);
