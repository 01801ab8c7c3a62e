// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SymbolScene.h"

#include "barcode/CaptionLayout.h"
#include "barcode/DarkRuns.h"
#include "barcode/GlyphOutlines.h"
#include "barcode/MarkShapes.h"
#include "barcode/QrGeometry.h"
#include "barcode/StyleTexts.h"

#include <algorithm>
#include <cmath>

// The styled symbol as layers of paths and marks in module units: the model that every
// format is drawn from.

namespace {

constexpr double MmPerInch = 25.4;

// The corners of the dark module at (X, Y) that no dark neighbour meets, as TMark::Rounded.
quint8 RoundedCorners(const QImage& Modules, int X, int Y) {
  const auto Dark = [&](int DX, int DY) {
    const int NX = X + DX, NY = Y + DY;
    return NX >= 0 && NY >= 0 && NX < Modules.width() && NY < Modules.height() &&
           IsDarkModule(Modules, NX, NY);
  };
  const bool Up = Dark(0, -1), Down = Dark(0, 1), Left = Dark(-1, 0), Right = Dark(1, 0);
  return quint8((!Up && !Left ? 1 : 0) | (!Up && !Right ? 2 : 0) | (!Down && !Right ? 4 : 0) |
                (!Down && !Left ? 8 : 0));
}

double FontModules(const TSymbolStyle& Style, double ModuleMm) {
  const double Points = std::clamp(Style.CaptionPoints, MinCaptionPoints, MaxCaptionPoints);
  return ModuleMm > 0 ? Points / 72 * MmPerInch / ModuleMm : 1;
}

// The caption's lines in a picture Across modules wide; the band leaves half a module
// on either side.
TCaptionLines SceneCaption(const TSymbolStyle& Style, double ModuleMm, int Across) {
  const double Least = ModuleMm > 0 ? MinCaptionPoints / 72 * MmPerInch / ModuleMm : 1;
  return CaptionLines(Style.Caption, FontModules(Style, ModuleMm), Least, Across - 1);
}

// The caption band's height for Lines at Font modules: one line as before, each further
// line 1.2 of the font more.
int CaptionBandOf(const TCaptionLines& Lines, double Chosen) {
  if (Lines.Lines.size() <= 1)
    return std::max(1, int(std::ceil(Chosen * 1.5)));
  return std::max(1, int(std::ceil(Lines.Font * (0.3 + 1.2 * Lines.Lines.size()))));
}

} // namespace

QTransform TStyledScene::LogoPlace() const {
  QTransform Place;
  Place.translate(LogoRect.left(), LogoRect.top());
  Place.scale(LogoRect.width() / Logo->Size.width(), LogoRect.height() / Logo->Size.height());
  return Place;
}

TStyleProblem CaptionProblem(const TSymbolStyle& Style, int Across, double ModuleMm) {
  if (Style.Caption.isEmpty() || Across <= 1 || ModuleMm <= 0)
    return {};
  const TCaptionLines Lines = SceneCaption(Style, ModuleMm, Across);
  if (Lines.Fits() || Lines.Needed <= 0) // fits, or nothing to draw
    return {};
  // The band keeps one module of the picture's width; a wider picture has wider modules.
  const double NeededMm = std::ceil(Lines.Needed * ModuleMm * Across / (Across - 1) * 10) / 10;
  return {&StyleText::CaptionTooLong,
          {QString::number(MinCaptionPoints), QString::number(NeededMm, 'f', 1)}};
}

TStyleBands StyleBands(const TSymbolStyle& Style, double ModuleMm, int Across) {
  TStyleBands Bands;
  const double Font = FontModules(Style, ModuleMm);
  if (!Style.FrameText.isEmpty()) {
    Bands.Side = 1;
    Bands.Top = 1;
    Bands.FrameBand = std::max(2, int(std::ceil(Font * 1.6)));
  }
  if (!Style.Caption.isEmpty())
    Bands.CaptionBand = Across > 1 ? CaptionBandOf(SceneCaption(Style, ModuleMm, Across), Font)
                                   : std::max(1, int(std::ceil(Font * 1.5)));
  return Bands;
}

TStyledScene StyledScene(const QImage& Modules, int QuietZone, const TSymbolStyle& Style, QRgb Dark,
                         QRgb Light, double ModuleMm, TSceneUse Use) {
  // A picture is painted from the marks: their path would only be thrown away.
  const bool Paths = Use == TSceneUse::File;
  TStyledScene Scene;
  const int Side = Modules.width();
  TStyleBands Bands = StyleBands(Style, ModuleMm);
  const int Framed = Side + 2 * QuietZone; // the symbol with its quiet zone
  const TCaptionLines Caption = Style.Caption.isEmpty()
                                    ? TCaptionLines()
                                    : SceneCaption(Style, ModuleMm, Framed + Bands.Across());
  Bands.CaptionBand =
      Style.Caption.isEmpty() ? 0 : CaptionBandOf(Caption, FontModules(Style, ModuleMm));
  Scene.Width = Framed + Bands.Across();
  Scene.Height = Framed + Bands.Down();
  const QPointF Corner(Bands.Side + QuietZone, Bands.Top + QuietZone);
  if (!Style.TransparentLight) {
    QPainterPath Page;
    Page.addRect(0, 0, Scene.Width, Scene.Height);
    Scene.Layers.push_back({Page, Light, {}});
  }

  // The logo's pad: the modules under it are left out.
  int PadStart = Side, PadEnd = Side;
  if (Style.HasLogo())
    if (const auto Logo = LoadLogo(Style.LogoFile)) {
      const double Share = LogoShareFor(Modules, Style);
      const int Pad = PadModules(Side, Share);
      PadStart = (Side - Pad) / 2;
      PadEnd = PadStart + Pad;
      const double Box = Share * Side;
      const double Aspect = Logo->Size.width() / Logo->Size.height();
      const QSizeF Size = Aspect >= 1 ? QSizeF(Box, Box / Aspect) : QSizeF(Box * Aspect, Box);
      const QPointF Centre = Corner + QPointF(Side / 2.0, Side / 2.0);
      Scene.Logo = Logo;
      Scene.LogoRect = QRectF(Centre - QPointF(Size.width() / 2, Size.height() / 2), Size);
    }
  const auto Covered = [&](int X, int Y) {
    return X >= PadStart && X < PadEnd && Y >= PadStart && Y < PadEnd;
  };

  QPainterPath Symbol;
  Symbol.setFillRule(Qt::WindingFill);
  using TMark = TStyledScene::TMark;
  std::vector<TMark> Marks;
  const auto Mark = [&](int X, int Y, TMark::TKind Kind, quint8 Variant) {
    Marks.push_back({int(Corner.x()) + X, int(Corner.y()) + Y, Kind, Variant});
  };
  for (int Y = 0; Y < Side; ++Y)
    for (int X = 0; X < Side;) {
      if (!IsDarkModule(Modules, X, Y) || InFinder(Side, X, Y) || Covered(X, Y)) {
        ++X;
        continue;
      }
      const QPointF At = Corner + QPointF(X, Y);
      if (Style.Modules == TModuleShape::Square || IsTiming(Side, X, Y)) {
        // A run of square modules as one rectangle: smaller files.
        int Length = 1;
        while (X + Length < Side && IsDarkModule(Modules, X + Length, Y) &&
               !InFinder(Side, X + Length, Y) && !Covered(X + Length, Y) &&
               (Style.Modules == TModuleShape::Square || IsTiming(Side, X + Length, Y)))
          ++Length;
        if (Paths)
          Symbol.addRect(QRectF(At, QSizeF(Length, 1)));
        for (int I = 0; I < Length; ++I)
          Mark(X + I, Y, TMark::Module, 0);
        X += Length;
        continue;
      }
      if (Style.Modules == TModuleShape::Dots) {
        if (Paths)
          AddDot(Symbol, At);
        Mark(X, Y, TMark::Dot, 0);
      } else {
        const quint8 Corners = RoundedCorners(Modules, X, Y);
        if (Paths)
          AddRoundedModule(Symbol, Corners, At);
        Mark(X, Y, TMark::Module, Corners);
      }
      ++X;
    }
  for (const QPoint Finder : {QPoint(0, 0), QPoint(Side - 7, 0), QPoint(0, Side - 7)}) {
    if (Paths)
      AddFinder(Symbol, Style.Finders, Corner + Finder);
    Mark(Finder.x(), Finder.y(), TMark::Finder, quint8(Style.Finders));
  }
  Scene.Layers.push_back({Symbol, Dark, std::move(Marks)});

  const double Font = FontModules(Style, ModuleMm);
  if (!Style.FrameText.isEmpty()) {
    const double Bottom = Bands.Top + Framed + Bands.FrameBand;
    QPainterPath Ring;
    Ring.setFillRule(Qt::WindingFill);
    Ring.addRoundedRect(QRectF(0, 0, Scene.Width, Bottom), 1.5, 1.5);
    Ring.addPath(ShapePath(TFinderShape::Rounded, QRectF(1, 1, Framed, Framed), 1).toReversed());
    Scene.Layers.push_back({Ring, Dark, {}});
    const QRectF Band(1, Bands.Top + Framed, Scene.Width - 2, Bands.FrameBand);
    Scene.Layers.push_back({TextPath(Style.FrameText, Font, Band, true),
                            Style.TransparentLight ? 0xFFFFFFFF : Light,
                            {}});
  }
  if (Caption.Lines.size() > 1) {
    // Lines 1.2 of the font apart, the block centred in the band as one line is.
    const double Step = 1.2 * Caption.Font;
    const double Top = Scene.Height - Bands.CaptionBand +
                       (Bands.CaptionBand - 0.2 * Caption.Font - Step * Caption.Lines.size()) / 2;
    QPainterPath Text;
    Text.setFillRule(Qt::WindingFill);
    for (int I = 0; I < Caption.Lines.size(); ++I)
      Text.addPath(TextPath(Caption.Lines[I], Caption.Font,
                            QRectF(0.5, Top + I * Step, Scene.Width - 1, Step), false));
    Scene.Layers.push_back({Text, Dark, {}});
  } else if (!Style.Caption.isEmpty()) {
    const QRectF Band(0.5, Scene.Height - Bands.CaptionBand, Scene.Width - 1,
                      Bands.CaptionBand - 0.2 * Font);
    Scene.Layers.push_back({TextPath(Caption.Fits() ? Caption.Lines[0] : Style.Caption,
                                     Caption.Fits() ? Caption.Font : Font, Band, false),
                            Dark,
                            {}});
  }
  if (!Style.Caption.isEmpty()) {
    Scene.Caption = Style.Caption;
    Scene.CaptionRect = Scene.Layers.back().Path.boundingRect();
  }
  return Scene;
}

TSymbolScene SymbolScene(const QImage& Modules, int QuietZone, const TSymbolStyle& Style, QRgb Dark,
                         QRgb Light, double ModuleMm, TSceneUse Use) {
  if (Style.Plain())
    return TPlainScene{Modules, QuietZone, Dark, Light};
  return StyledScene(Modules, QuietZone, Style, Dark, Light, ModuleMm, Use);
}
