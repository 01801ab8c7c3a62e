// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/SymbolScene.h"

#include <QByteArray>

// The one EPS writer: Scene as encapsulated PostScript (level 2) with a bounding box Points
// wide and PointsHigh high (a plain scene is square: PointsHigh is not read). A plain symbol
// is one rectfill per dark run in module units; a styled one its layers' paths, a raster
// logo as hex image data (SceneEps, SymbolStyle.h).
QByteArray EpsDocument(const TSymbolScene& Scene, double Points, double PointsHigh);
