// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/QrGeometry.h"

#include "barcode/DarkRuns.h"
#include "barcode/SymbolStyle.h"

#include <cmath>

namespace {

int VersionOf(int Side) {
  return (Side - 17) / 4;
}

// All codewords of a version (data and error correction), from the count of modules that
// the function patterns leave.
int TotalCodewords(int Version) {
  int Modules = (16 * Version + 128) * Version + 64;
  if (Version >= 2) {
    const int Alignments = Version / 7 + 2;
    Modules -= (25 * Alignments - 10) * Alignments - 55;
    if (Version >= 7)
      Modules -= 36;
  }
  return Modules / 8;
}

} // namespace

int PadModules(int Side, double Share) {
  int Pad = int(std::ceil(Share * Side + 1 - 1e-9));
  if (Pad % 2 == 0)
    ++Pad;
  return Pad;
}

bool PadFits(int Side, int Pad, TBarcodeQR_ECCLevel Level) {
  // Rows and columns 0-8 and the last 8 hold the finders, timing and format information.
  if (Pad > Side - 18)
    return false;
  // A codeword is a block of 2 × 4 modules: the pad touches those inside it and those
  // across its edge. Kept within half of what the level restores.
  const double Touched = std::ceil((Pad + 1) * (Pad + 3) / 8.0);
  return Touched <= 0.5 * ECCLevelFacts(Level).Restored * TotalCodewords(VersionOf(Side));
}

bool InFinder(int Side, int X, int Y) {
  return (X < 7 && Y < 7) || (X >= Side - 7 && Y < 7) || (X < 7 && Y >= Side - 7);
}

bool IsTiming(int Side, int X, int Y) {
  return (X == 6 && Y > 7 && Y < Side - 8) || (Y == 6 && X > 7 && X < Side - 8);
}

TBarcodeQR_ECCLevel SymbolLevel(const QImage& Modules) {
  if (Modules.isNull() || Modules.width() < 21 || Modules.width() != Modules.height())
    return eBarcodeQR_ECCLevel_Auto;
  // The format information beside the top-left finder, most significant bit first.
  int Bits = 0;
  const auto Take = [&](int X, int Y) {
    Bits = (Bits << 1) | (IsDarkModule(Modules, X, Y) ? 1 : 0);
  };
  for (int X = 0; X < 6; ++X)
    Take(X, 8);
  Take(7, 8);
  Take(8, 8);
  Take(8, 7);
  for (int Y = 5; Y >= 0; --Y)
    Take(8, Y);
  switch (((Bits ^ 0x5412) >> 13) & 3) {
  case 1:
    return eBarcodeQR_ECCLevel_L;
  case 0:
    return eBarcodeQR_ECCLevel_M;
  case 3:
    return eBarcodeQR_ECCLevel_Q;
  default:
    break;
  }
  return eBarcodeQR_ECCLevel_H;
}

double LargestLogoShare(const QImage& Modules) {
  const TBarcodeQR_ECCLevel Level = SymbolLevel(Modules);
  for (int Percent = int(MaxLogoShare * 100); Percent >= int(MinLogoShare * 100); --Percent)
    if (PadFits(Modules.width(), PadModules(Modules.width(), Percent / 100.0), Level))
      return Percent / 100.0;
  return 0;
}
