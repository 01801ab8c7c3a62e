// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/BarcodeQR.h"

// Where a QR symbol Side modules across (21 to 177) has its function patterns, and how much
// of it a logo may cover. The format information is read in SymbolLevel (SymbolStyle.h).

// The three finder patterns, 7 × 7 modules each (their separators not included).
bool InFinder(int Side, int X, int Y);
// The timing patterns: row and column 6 between the finders.
bool IsTiming(int Side, int X, int Y);

// The logo's pad for a logo Share of the symbol's width: an odd number of whole modules,
// centred, half a module around the logo.
int PadModules(int Side, double Share);
// Whether a pad of Pad modules stays clear of the finder, timing and format patterns and
// touches at most half of the codewords that Level restores.
bool PadFits(int Side, int Pad, TBarcodeQR_ECCLevel Level);
