// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/SymbolStyle.h"

#include <QImage>
#include <QRgb>

#include <variant>

// What every picture of a symbol is drawn from, whatever its format: the two-colour symbol's
// dark runs, or a styled scene (SymbolStyle.h). The raster painter and the SVG, PDF and EPS
// writers each take one.

// The two-colour symbol: Modules (one pixel per module, dark pixels black) in Dark over a
// Light square QuietZone modules wider on every side.
struct TPlainScene {
  QImage Modules;
  int QuietZone = 0;
  QRgb Dark = 0xFF000000, Light = 0xFFFFFFFF;
  int Side() const { return Modules.width() + 2 * QuietZone; }
};

using TSymbolScene = std::variant<TPlainScene, TStyledScene>;

// Modules' scene: plain when Style is (TSymbolStyle::Plain), else StyledScene's.
TSymbolScene SymbolScene(const QImage& Modules, int QuietZone, const TSymbolStyle& Style, QRgb Dark,
                         QRgb Light, double ModuleMm, TSceneUse Use = TSceneUse::File);
