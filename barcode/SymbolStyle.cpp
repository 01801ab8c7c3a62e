// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SymbolStyle.h"

#include "barcode/LogoFile.h"
#include "barcode/QrGeometry.h"
#include "barcode/StyleTexts.h"

#include <algorithm>
#include <cmath>

using namespace StyleText;

bool TSymbolStyle::Plain() const {
  return LogoFile.isEmpty() && Modules == TModuleShape::Square && Finders == TFinderShape::Square &&
         Caption.isEmpty() && FrameText.isEmpty() && !TransparentLight;
}

const char* ModuleShapeName(TModuleShape Shape) {
  return EntryOf(ModuleShapes(), Shape).Name;
}

const char* FinderShapeName(TFinderShape Shape) {
  return EntryOf(FinderShapes(), Shape).Name;
}

std::optional<TModuleShape> ModuleShapeFor(const QString& Name) {
  return ValueNamed(ModuleShapes(), Name);
}

std::optional<TFinderShape> FinderShapeFor(const QString& Name) {
  return ValueNamed(FinderShapes(), Name);
}

TBarcodeQR_ECCLevel StyledLevel(TBarcodeQR_ECCLevel Chosen, const TSymbolStyle& Style) {
  return Chosen == eBarcodeQR_ECCLevel_Auto && Style.HasLogo() ? eBarcodeQR_ECCLevel_H : Chosen;
}

double LogoShareFor(const QImage& Modules, const TSymbolStyle& Style) {
  const double Share = std::clamp(Style.LogoShare, MinLogoShare, MaxLogoShare);
  if (Style.LogoShareChosen || Modules.isNull())
    return Share;
  const double Largest = LargestLogoShare(Modules);
  return Largest > 0 ? std::min(Share, Largest) : Share;
}

QString TStyleProblem::Said(const std::function<QString(const TResourceString&)>& Translate) const {
  if (!Sentence)
    return {};
  const QString Text = Translate(*Sentence);
  // All at once, so that a "%2" in a file's name stays as it is.
  switch (Arguments.size()) {
  case 0:
    return Text;
  case 1:
    return Text.arg(Arguments[0]);
  case 2:
    return Text.arg(Arguments[0], Arguments[1]);
  default:
    return Text.arg(Arguments[0], Arguments[1], Arguments[2]);
  }
}

QString TStyleProblem::English() const {
  return Said([](const TResourceString& Text) { return QString::fromUtf8(Text.Text); });
}

TStyleProblem StyleProblem(const QImage& Modules, const TSymbolStyle& Style,
                           const TPictureFormat& Format) {
  if (Style.TransparentLight && Format.Kind != TPictureKind::Svg &&
      qstrcmp(Format.QtFormat, "png") != 0)
    return {&Transparency, {}};
  if (!Style.HasLogo() || Modules.isNull())
    return {};
  TStyleProblem Problem;
  if (!LoadLogo(Style.LogoFile, &Problem))
    return Problem;
  const double Share = LogoShareFor(Modules, Style);
  if (!PadFits(Modules.width(), PadModules(Modules.width(), Share), SymbolLevel(Modules))) {
    const double Largest = LargestLogoShare(Modules);
    const QString Level(QLatin1Char("LMQH"[std::max(0, int(SymbolLevel(Modules)) - 1)]));
    if (Largest > 0)
      return {&LogoTooLarge, QStringList{Level, QString::number(std::lround(Largest * 100))}};
    return {&NoRoomForLogo, QStringList{Level}};
  }
  return {};
}
