// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SymbolStyle.h"

#include "barcode/CaptionLayout.h"
#include "barcode/DarkRuns.h"
#include "barcode/LogoFile.h"
#include "barcode/ModulePath.h"
#include "barcode/PdfFile.h"
#include "barcode/SvgLogoModule.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QImageWriter>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace {

constexpr double MmPerInch = 25.4;

// A number as every format here reads it: a point, never a comma, at most 3 decimals.
QByteArray Num(double Value) {
  if (std::abs(Value) < 0.0005)
    return "0";
  QByteArray Text = QByteArray::number(Value, 'f', 3);
  while (Text.endsWith('0'))
    Text.chop(1);
  if (Text.endsWith('.'))
    Text.chop(1);
  return Text;
}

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

// The logo's pad: an odd number of whole modules, centred, half a module around the logo.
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

// One module with the corners in Corners (TMark::Rounded) rounded, its top left at At.
void AddRoundedModule(QPainterPath& Path, quint8 Corners, QPointF At) {
  const double R = 0.5, D = 2 * R;
  const double L = At.x(), T = At.y();
  const bool TL = Corners & 1, TR = Corners & 2, BR = Corners & 4, BL = Corners & 8;
  Path.moveTo(L + (TL ? R : 0), T);
  Path.lineTo(L + 1 - (TR ? R : 0), T);
  if (TR)
    Path.arcTo(QRectF(L + 1 - D, T, D, D), 90, -90);
  Path.lineTo(L + 1, T + 1 - (BR ? R : 0));
  if (BR)
    Path.arcTo(QRectF(L + 1 - D, T + 1 - D, D, D), 0, -90);
  Path.lineTo(L + (BL ? R : 0), T + 1);
  if (BL)
    Path.arcTo(QRectF(L, T + 1 - D, D, D), 270, -90);
  Path.lineTo(L, T + (TL ? R : 0));
  if (TL)
    Path.arcTo(QRectF(L, T, D, D), 180, -90);
  Path.closeSubpath();
}

// A dot's diameter, in modules.
constexpr double Dot = 0.9;

void AddDot(QPainterPath& Path, QPointF At) {
  Path.addEllipse(QRectF(At + QPointF((1 - Dot) / 2, (1 - Dot) / 2), QSizeF(Dot, Dot)));
}

QPainterPath Shape(TFinderShape Shape, const QRectF& Box, double Radius) {
  QPainterPath Path;
  switch (Shape) {
  case TFinderShape::Square:
    Path.addRect(Box);
    break;
  case TFinderShape::Rounded:
    Path.addRoundedRect(Box, Radius, Radius);
    break;
  case TFinderShape::Circle:
    Path.addEllipse(Box);
    break;
  }
  return Path;
}

void AddFinder(QPainterPath& Dark, TFinderShape Finder, QPointF At) {
  const QRectF Outer(At, QSizeF(7, 7)), Hole(At + QPointF(1, 1), QSizeF(5, 5)),
      Eye(At + QPointF(2, 2), QSizeF(3, 3));
  // A "circle" ring is drawn as a near-circle whose sides stay straight for a module:
  // zbar fits lines to a finder's edges and loses true circles once the code is turned.
  const bool Circle = Finder == TFinderShape::Circle;
  const TFinderShape Ring = Circle ? TFinderShape::Rounded : Finder;
  Dark.addPath(Shape(Ring, Outer, Circle ? 2.9 : 2));
  Dark.addPath(Shape(Ring, Hole, Circle ? 2.0 : 1.3).toReversed());
  Dark.addPath(Shape(Finder, Eye, 0.9));
}

// A mark's coverage at Scale pixels per module, drawn from a fraction of a pixel (Phase
// eighths across and down) into the stamp's top-left pixel. Stamps are kept per thread for
// the last scale: a batch paints every code at the same one.
constexpr int StampPhases = 8;
constexpr int StampShapes = 16 + 1 + 3; // rounded corners, a dot, the finder shapes
const QImage& Stamp(const TStyledScene::TMark& Mark, int PhaseX, int PhaseY, double Scale) {
  struct TStamps {
    double Scale = 0;
    std::vector<QImage> Images;
  };
  thread_local TStamps Stamps;
  if (Stamps.Scale != Scale) {
    Stamps.Scale = Scale;
    Stamps.Images.assign(StampShapes * StampPhases * StampPhases, QImage());
  }
  using TMark = TStyledScene::TMark;
  const int Shape = Mark.Kind == TMark::Module ? Mark.Variant & 15
                    : Mark.Kind == TMark::Dot  ? 16
                                               : 17 + std::min<int>(Mark.Variant, 2);
  QImage& Image = Stamps.Images[std::size_t((Shape * StampPhases + PhaseY) * StampPhases + PhaseX)];
  if (Image.isNull()) {
    QPainterPath Path;
    Path.setFillRule(Qt::WindingFill);
    if (Mark.Kind == TMark::Finder)
      AddFinder(Path, TFinderShape(Mark.Variant), QPointF(0, 0));
    else if (Mark.Kind == TMark::Dot)
      AddDot(Path, QPointF(0, 0));
    else
      AddRoundedModule(Path, Mark.Variant, QPointF(0, 0));
    const int Side = int(std::ceil((Mark.Kind == TMark::Finder ? 7 : 1) * Scale)) + 1;
    // Drawn on 32 bits, where Qt's antialiasing is quickest, and kept as coverage.
    QImage Drawn(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Drawn.fill(0);
    QPainter Painter(&Drawn);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.translate(double(PhaseX) / StampPhases, double(PhaseY) / StampPhases);
    Painter.scale(Scale, Scale);
    Painter.fillPath(Path, Qt::black);
    Painter.end();
    Image = Drawn.convertToFormat(QImage::Format_Alpha8);
  }
  return Image;
}

// Colour blended over Count pixels of Line (RGB32 or premultiplied ARGB32) by Coverage, as
// Qt's rasteriser blends a solid colour.
void BlendLine(QRgb* Line, const uchar* Coverage, int Count, QRgb Colour) {
  Colour = qPremultiply(Colour);
  const auto Times = [](int Value, int Share) { return (Value * Share + 127) / 255; };
  for (int X = 0; X < Count; ++X) {
    const int C = Coverage[X];
    if (C == 0)
      continue;
    // What the blend below gives at full coverage of an opaque colour, without it.
    if (C == 255 && qAlpha(Colour) == 255) {
      Line[X] = Colour;
      continue;
    }
    const int A = Times(qAlpha(Colour), C), Keep = 255 - A;
    const QRgb Under = Line[X];
    Line[X] =
        qRgba(Times(qRed(Colour), C) + Times(qRed(Under), Keep),
              Times(qGreen(Colour), C) + Times(qGreen(Under), Keep),
              Times(qBlue(Colour), C) + Times(qBlue(Under), Keep), A + Times(qAlpha(Under), Keep));
  }
}

// Layer's marks painted onto Picture as one coverage, so that marks which meet leave no
// seam, then blended in the layer's colour.
void PaintMarks(QImage& Picture, const TStyledScene::TLayer& Layer, double Scale) {
  struct TPlaced {
    const QImage* Stamp;
    int Left, Top;
  };
  std::vector<TPlaced> Placed;
  Placed.reserve(Layer.Marks.size());
  int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;
  for (const TStyledScene::TMark& Mark : Layer.Marks) {
    const auto Place = [Scale](int At, int& Pixel, int& Phase) {
      const double Exact = At * Scale;
      Pixel = int(std::floor(Exact));
      Phase = int(std::lround((Exact - Pixel) * StampPhases));
      if (Phase == StampPhases) {
        ++Pixel;
        Phase = 0;
      }
    };
    TPlaced P;
    int PhaseX, PhaseY;
    Place(Mark.X, P.Left, PhaseX);
    Place(Mark.Y, P.Top, PhaseY);
    P.Stamp = &Stamp(Mark, PhaseX, PhaseY, Scale);
    Placed.push_back(P);
    Left = std::min(Left, P.Left);
    Top = std::min(Top, P.Top);
    Right = std::max(Right, P.Left + P.Stamp->width());
    Bottom = std::max(Bottom, P.Top + P.Stamp->height());
  }
  // Only the marks' bounds: the rest of the picture is not touched.
  Left = std::max(Left, 0);
  Top = std::max(Top, 0);
  Right = std::min(Right, Picture.width());
  Bottom = std::min(Bottom, Picture.height());
  if (Left >= Right || Top >= Bottom)
    return;
  const int Width = Right - Left, Height = Bottom - Top;
  std::vector<uchar> Cover(std::size_t(Width) * std::size_t(Height));
  for (const TPlaced& P : Placed) {
    const int StampWidth = P.Stamp->width(), StampHeight = P.Stamp->height();
    const int FromX = std::max(0, Left - P.Left), ToX = std::min(StampWidth, Right - P.Left);
    for (int Y = std::max(0, Top - P.Top); Y < StampHeight && P.Top + Y < Bottom; ++Y) {
      const uchar* From = P.Stamp->constScanLine(Y);
      uchar* To =
          Cover.data() + std::size_t(P.Top + Y - Top) * std::size_t(Width) + (P.Left - Left);
      for (int X = FromX; X < ToX; ++X)
        To[X] = uchar(std::min(255, To[X] + From[X]));
    }
  }
  for (int Y = 0; Y < Height; ++Y)
    BlendLine(reinterpret_cast<QRgb*>(Picture.scanLine(Top + Y)) + Left,
              Cover.data() + std::size_t(Y) * std::size_t(Width), Width, Layer.Colour);
}

// A path layer's coverage on a picture of Size at Scale, as Qt's rasteriser gives it: each
// row's runs of touched pixels. Blended as Qt blends a solid colour, it paints the same
// pixels as filling the path.
struct TCoverage {
  struct TRun {
    int Y, X, Length;
    std::size_t At; // into Values
    bool Full;      // every pixel covered
  };
  QPainterPath Path;
  double Scale = 0;
  QSize Size;
  bool Drawn = false;
  std::vector<TRun> Runs;
  std::vector<uchar> Values;
};

void DrawCoverage(TCoverage& Coverage) {
  QImage Mask(Coverage.Size, QImage::Format_RGB32);
  Mask.fill(Qt::black);
  QPainter Painter(&Mask);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.scale(Coverage.Scale, Coverage.Scale);
  Painter.fillPath(Coverage.Path, Qt::white);
  Painter.end();
  for (int Y = 0; Y < Mask.height(); ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Mask.constScanLine(Y));
    for (int X = 0; X < Mask.width();) {
      if (qBlue(Line[X]) == 0) {
        ++X;
        continue;
      }
      TCoverage::TRun Run{Y, X, 0, Coverage.Values.size(), true};
      for (; X < Mask.width() && qBlue(Line[X]) != 0; ++X) {
        Coverage.Values.push_back(uchar(qBlue(Line[X])));
        Run.Full = Run.Full && qBlue(Line[X]) == 255;
      }
      Run.Length = X - Run.X;
      Coverage.Runs.push_back(Run);
    }
  }
  Coverage.Drawn = true;
}

// Fills Layer's path, from its coverage when the same path was painted at the same scale
// and size before on this thread: a batch's frame, its text and the page are alike on
// every code, and the rasteriser took longer than the blend.
void FillLayer(QImage& Picture, const TStyledScene::TLayer& Layer, double Scale) {
  thread_local std::vector<TCoverage> Recent; // the last used first
  constexpr std::size_t Kept = 8;
  const auto Found = std::find_if(Recent.begin(), Recent.end(), [&](const TCoverage& C) {
    return C.Scale == Scale && C.Size == Picture.size() && C.Path == Layer.Path;
  });
  if (Found == Recent.end()) {
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.scale(Scale, Scale);
    Painter.fillPath(Layer.Path, QColor::fromRgba(Layer.Colour));
    Painter.end();
    if (Recent.size() == Kept)
      Recent.pop_back();
    TCoverage Seen;
    Seen.Path = Layer.Path;
    Seen.Scale = Scale;
    Seen.Size = Picture.size();
    Recent.insert(Recent.begin(), std::move(Seen));
    return;
  }
  std::rotate(Recent.begin(), Found, Found + 1);
  TCoverage& Coverage = Recent.front();
  if (!Coverage.Drawn)
    DrawCoverage(Coverage);
  const QRgb Opaque = qAlpha(Layer.Colour) == 255 ? Layer.Colour : 0;
  for (const TCoverage::TRun& Run : Coverage.Runs)
    if (Run.Full && Opaque)
      std::fill_n(reinterpret_cast<QRgb*>(Picture.scanLine(Run.Y)) + Run.X, Run.Length, Opaque);
    else
      BlendLine(reinterpret_cast<QRgb*>(Picture.scanLine(Run.Y)) + Run.X,
                Coverage.Values.data() + Run.At, Run.Length, Layer.Colour);
}

// Text at 100 pixels, its baseline at y = 0, as QPainterPath::addText lays it out. The
// glyphs' outlines are kept per thread: FreeType hints each one every time it is asked, and
// a batch's captions and frames share their letters.
QPainterPath TextOutline(const QString& Text, bool Bold) {
  const QFont Font = CaptionFont(Bold);
  thread_local std::map<std::tuple<QString, QString, int, quint32>, QPainterPath> Outlines;
  QTextLayout Layout(Text, Font);
  Layout.beginLayout();
  QTextLine Line = Layout.createLine();
  Layout.endLayout();
  QPainterPath Glyphs;
  if (!Line.isValid())
    return Glyphs;
  for (const QGlyphRun& Run : Layout.glyphRuns()) {
    const QRawFont Raw = Run.rawFont();
    const QList<quint32> Indexes = Run.glyphIndexes();
    const QList<QPointF> Positions = Run.positions();
    for (qsizetype I = 0; I < Indexes.size() && I < Positions.size(); ++I) {
      const auto Key =
          std::make_tuple(Raw.familyName(), Raw.styleName(), int(Raw.weight()), Indexes[I]);
      auto Found = Outlines.find(Key);
      if (Found == Outlines.end())
        Found = Outlines.emplace(Key, Raw.pathForGlyph(Indexes[I])).first;
      Glyphs.addPath(Found->second.translated(Positions[I].x(), Positions[I].y() - Line.ascent()));
    }
  }
  return Glyphs;
}

// Text as a path, Height modules for the font's size, centred in Box and shrunk to its
// width when longer.
QPainterPath TextPath(const QString& Text, double Height, const QRectF& Box, bool Bold) {
  const QPainterPath Glyphs = TextOutline(Text, Bold);
  const QRectF Bounds = Glyphs.boundingRect();
  if (Bounds.isEmpty())
    return {};
  double Scale = Height / 100;
  if (Bounds.width() * Scale > Box.width())
    Scale = Box.width() / Bounds.width();
  // Centred on the font's own line (ascent above, descent below) so that every caption
  // sits alike whatever its letters.
  const double Ascent = 0.76 * 100, Descent = 0.24 * 100;
  QTransform Place;
  Place.translate(Box.center().x() - Bounds.center().x() * Scale,
                  Box.center().y() + (Ascent - Descent) / 2 * Scale);
  Place.scale(Scale, Scale);
  QPainterPath Placed = Place.map(Glyphs);
  Placed.setFillRule(Qt::WindingFill);
  return Placed;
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

// A paint device that keeps what is painted on it as filled paths: how an SVG logo stays
// vector in every format.
class TShapeRecorder final : public QPaintEngine {
public:
  explicit TShapeRecorder(std::vector<TLogo::TShape>& Shapes)
      : QPaintEngine(QPaintEngine::AllFeatures), FShapes(Shapes) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& State) override {
    const QPaintEngine::DirtyFlags Dirty = State.state();
    if (Dirty & DirtyTransform)
      FTransform = State.transform();
    if (Dirty & DirtyBrush)
      FBrush = State.brush();
    if (Dirty & DirtyPen)
      FPen = State.pen();
    if (Dirty & DirtyOpacity)
      FOpacity = State.opacity();
  }
  void drawPath(const QPainterPath& Path) override {
    Fill(Path);
    Stroke(Path);
  }
  void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) override {
    if (Count < 2)
      return;
    QPainterPath Path(Points[0]);
    for (int I = 1; I < Count; ++I)
      Path.lineTo(Points[I]);
    if (Mode != PolylineMode) {
      Path.closeSubpath();
      Path.setFillRule(Mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
      Fill(Path);
    }
    Stroke(Path);
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
  QRgb ColourOf(const QBrush& Brush) const {
    QColor Colour = Brush.color();
    if (Brush.gradient() && !Brush.gradient()->stops().isEmpty())
      Colour = Brush.gradient()->stops().first().second;
    Colour.setAlphaF(float(Colour.alphaF() * FOpacity));
    return Colour.rgba();
  }
  void Add(const QPainterPath& Path, QRgb Colour) {
    if (qAlpha(Colour) == 0 || Path.isEmpty())
      return;
    FShapes.push_back({FTransform.map(Path), Colour});
  }
  void Fill(const QPainterPath& Path) {
    if (FBrush.style() != Qt::NoBrush)
      Add(Path, ColourOf(FBrush));
  }
  void Stroke(const QPainterPath& Path) {
    if (FPen.style() == Qt::NoPen || FPen.brush().style() == Qt::NoBrush)
      return;
    QPen Pen = FPen;
    if (Pen.widthF() <= 0)
      Pen.setWidthF(1);
    QPainterPathStroker Stroker(Pen);
    QPainterPath Outline = Stroker.createStroke(Path);
    Outline.setFillRule(Qt::WindingFill);
    Add(Outline, ColourOf(FPen.brush()));
  }

  std::vector<TLogo::TShape>& FShapes;
  QTransform FTransform;
  QBrush FBrush;
  QPen FPen;
  double FOpacity = 1;
};

class TShapeDevice final : public QPaintDevice {
public:
  TShapeDevice(std::vector<TLogo::TShape>& Shapes, QSize Size) : FEngine(Shapes), FSize(Size) {}
  ~TShapeDevice() override = default;
  QPaintEngine* paintEngine() const override { return &FEngine; }

protected:
  int metric(PaintDeviceMetric Metric) const override {
    switch (Metric) {
    case PdmWidth:
      return FSize.width();
    case PdmHeight:
      return FSize.height();
    case PdmWidthMM:
      return FSize.width() * 254 / 960;
    case PdmHeightMM:
      return FSize.height() * 254 / 960;
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 96;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return int(devicePixelRatioFScale());
    }
    return 0;
  }

private:
  mutable TShapeRecorder FEngine;
  QSize FSize;
};

const TResourceString Transparency{"pixmark.style.transparency",
                                   "a transparent light colour is written in PNG and SVG only"};
const TResourceString LogoNoSvg{"pixmark.style.logo-no-svg",
                                "cannot read the logo \"%1\": not a readable SVG picture"};
const TResourceString LogoNoSize{"pixmark.style.logo-no-size",
                                 "cannot read the logo \"%1\": the SVG picture has no size"};
const TResourceString LogoFormat{
    "pixmark.style.logo-format",
    "cannot read the logo \"%1\": a logo is a PNG, JPEG or SVG picture"};
const TResourceString LogoTooLarge{
    "pixmark.style.logo-too-large",
    "the logo is too large for this symbol at level %1: at most %2 %"};
const TResourceString CaptionTooLong{
    "pixmark.style.caption-too-long",
    "the caption does not fit under the symbol at %1 pt, even on three lines: the picture "
    "needs to be at least %2 mm wide"};
const TResourceString NoRoomForLogo{
    "pixmark.style.no-room-for-logo",
    "this symbol at level %1 has no room for a logo; raise the level or shorten the text"};

// Qt Svg, in a module loaded with the first SVG logo (barcode/SvgLogoModule.h).
struct TSvgModule {
  TPixmarkSvgSize Size = nullptr;
  TPixmarkSvgRender Render = nullptr;
};
const TSvgModule& SvgModule() {
  static const TSvgModule Module{
      ModuleFunction<TPixmarkSvgSize>("pixmark_svglogo", PixmarkSvgSizeName),
      ModuleFunction<TPixmarkSvgRender>("pixmark_svglogo", PixmarkSvgRenderName)};
  return Module;
}

std::shared_ptr<TLogo> ReadLogo(const QString& File, TStyleProblem& Problem) {
  QByteArray Bytes;
  if ((Problem = ReadLogoBytes(File, Bytes)))
    return nullptr;
  auto Logo = std::make_shared<TLogo>();
  const bool Svg = File.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
                   File.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive) ||
                   Bytes.trimmed().startsWith('<');
  if (Svg) {
    if ((Problem = PrepareSvgLogo(File, Bytes)))
      return nullptr;
    const TSvgModule& Module = SvgModule();
    QSizeF Size;
    const int Sized = Module.Size ? Module.Size(&Bytes, &Size) : -1;
    if (Sized < 0 || !Module.Render) {
      Problem = {&LogoNoSvg, {File}};
      return nullptr;
    }
    if (Sized == 0) {
      Problem = {&LogoNoSize, {File}};
      return nullptr;
    }
    TShapeDevice Device(Logo->Shapes, Size.toSize().expandedTo(QSize(1, 1)));
    QPainter Painter(&Device);
    Module.Render(&Bytes, &Painter, &Size);
    Painter.end();
    Logo->Size = Size;
    return Logo;
  }
  QBuffer Memory;
  Memory.setData(Bytes);
  Memory.open(QIODevice::ReadOnly);
  QImageReader Reader(&Memory);
  Reader.setAutoTransform(true);
  const QByteArray Format = Reader.format();
  if (Format != "png" && Format != "jpeg") {
    Problem = {&LogoFormat, {File}};
    return nullptr;
  }
  const QImage Picture = Reader.read();
  if (Picture.isNull()) {
    Problem = UnreadableLogo(File, Reader.errorString());
    return nullptr;
  }
  Logo->Raster = Picture.convertToFormat(QImage::Format_ARGB32);
  Logo->Size = Logo->Raster.size();
  QBuffer Png(&Logo->RasterPng);
  Png.open(QIODevice::WriteOnly);
  QImageWriter(&Png, "png").write(Logo->Raster);
  return Logo;
}

QByteArray SvgColour(QRgb Colour) {
  QByteArray Text = "fill=\"" + QColor(Colour).name(QColor::HexRgb).toLatin1() + '"';
  if (qAlpha(Colour) < 255)
    Text += " fill-opacity=\"" + Num(qAlpha(Colour) / 255.0) + '"';
  return Text;
}

QByteArray SvgPath(const QPainterPath& Path, const QTransform& Place = {}) {
  QByteArray D;
  D.reserve(Path.elementCount() * 12);
  for (int I = 0; I < Path.elementCount(); ++I) {
    const QPainterPath::Element E = Path.elementAt(I);
    const QPointF P = Place.map(QPointF(E.x, E.y));
    if (E.isMoveTo()) {
      D += 'M' + Num(P.x()) + ' ' + Num(P.y());
    } else if (E.isLineTo()) {
      D += 'L' + Num(P.x()) + ' ' + Num(P.y());
    } else if (E.isCurveTo() && I + 2 < Path.elementCount()) {
      const QPainterPath::Element C2 = Path.elementAt(I + 1), End = Path.elementAt(I + 2);
      const QPointF Q2 = Place.map(QPointF(C2.x, C2.y)), Q3 = Place.map(QPointF(End.x, End.y));
      D += 'C' + Num(P.x()) + ' ' + Num(P.y()) + ' ' + Num(Q2.x()) + ' ' + Num(Q2.y()) + ' ' +
           Num(Q3.x()) + ' ' + Num(Q3.y());
      I += 2;
    }
  }
  return D;
}

// A path as PDF's or PostScript's operators ("m l c" or the names defined for them).
QByteArray OperatorPath(const QPainterPath& Path, const char* Move, const char* Line,
                        const char* Curve, const QTransform& Place = {}) {
  QByteArray Out;
  Out.reserve(Path.elementCount() * 14);
  const auto Point = [&Place](double X, double Y) {
    const QPointF P = Place.map(QPointF(X, Y));
    return Num(P.x()) + ' ' + Num(P.y()) + ' ';
  };
  for (int I = 0; I < Path.elementCount(); ++I) {
    const QPainterPath::Element E = Path.elementAt(I);
    if (E.isMoveTo()) {
      Out += Point(E.x, E.y) + Move + '\n';
    } else if (E.isLineTo()) {
      Out += Point(E.x, E.y) + Line + '\n';
    } else if (E.isCurveTo() && I + 2 < Path.elementCount()) {
      const QPainterPath::Element C2 = Path.elementAt(I + 1), End = Path.elementAt(I + 2);
      Out += Point(E.x, E.y) + Point(C2.x, C2.y) + Point(End.x, End.y) + Curve + '\n';
      I += 2;
    }
  }
  return Out;
}

QByteArray RgbNumbers(QRgb Colour) {
  return Num(qRed(Colour) / 255.0) + ' ' + Num(qGreen(Colour) / 255.0) + ' ' +
         Num(qBlue(Colour) / 255.0);
}

// The logo's shapes placed into its rectangle in module units.
QTransform LogoPlace(const TStyledScene& Scene) {
  QTransform Place;
  Place.translate(Scene.LogoRect.left(), Scene.LogoRect.top());
  Place.scale(Scene.LogoRect.width() / Scene.Logo->Size.width(),
              Scene.LogoRect.height() / Scene.Logo->Size.height());
  return Place;
}

// The raster logo over Background (PDF and EPS have no transparency here): RGB bytes.
QByteArray RgbBytes(const QImage& Raster, QRgb Background) {
  QImage Flat(Raster.size(), QImage::Format_RGB888);
  Flat.fill(QColor(Background));
  {
    QPainter Painter(&Flat);
    Painter.drawImage(0, 0, Raster);
  }
  QByteArray Bytes;
  Bytes.reserve(Flat.width() * Flat.height() * 3);
  for (int Y = 0; Y < Flat.height(); ++Y)
    Bytes.append(reinterpret_cast<const char*>(Flat.constScanLine(Y)), Flat.width() * 3);
  return Bytes;
}

} // namespace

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

double LogoShareFor(const QImage& Modules, const TSymbolStyle& Style) {
  const double Share = std::clamp(Style.LogoShare, MinLogoShare, MaxLogoShare);
  if (Style.LogoShareChosen || Modules.isNull())
    return Share;
  const double Largest = LargestLogoShare(Modules);
  return Largest > 0 ? std::min(Share, Largest) : Share;
}

std::shared_ptr<const TLogo> LoadLogo(const QString& File, TStyleProblem* Problem) {
  static std::mutex Lock;
  static std::map<QString, std::pair<QString, std::shared_ptr<const TLogo>>> Cache;
  const QFileInfo Info(File);
  const QString Key = Info.absoluteFilePath();
  const QString Stamp = QString::number(Info.size()) + QLatin1Char('@') +
                        QString::number(Info.lastModified().toMSecsSinceEpoch());
  std::lock_guard<std::mutex> Guard(Lock);
  if (const auto Found = Cache.find(Key); Found != Cache.end() && Found->second.first == Stamp)
    return Found->second.second;
  TStyleProblem Why;
  std::shared_ptr<const TLogo> Logo = ReadLogo(File, Why);
  if (!Logo) {
    if (Problem)
      *Problem = Why;
    return nullptr;
  }
  Cache[Key] = {Stamp, Logo};
  return Logo;
}

const std::vector<const TResourceString*>& AllStyleTexts() {
  static const std::vector<const TResourceString*> All = [] {
    std::vector<const TResourceString*> Texts = {&Transparency,  &LogoNoSvg,    &LogoNoSize,
                                                 &LogoFormat,    &LogoTooLarge, &NoRoomForLogo,
                                                 &CaptionTooLong};
    Texts.insert(Texts.begin() + 1, LogoFileTexts().begin(), LogoFileTexts().end());
    return Texts;
  }();
  return All;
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

TStyleProblem CaptionProblem(const TSymbolStyle& Style, int Across, double ModuleMm) {
  if (Style.Caption.isEmpty() || Across <= 1 || ModuleMm <= 0)
    return {};
  const TCaptionLines Lines = SceneCaption(Style, ModuleMm, Across);
  if (Lines.Fits() || Lines.Needed <= 0) // fits, or nothing to draw
    return {};
  // The band keeps one module of the picture's width; a wider picture has wider modules.
  const double NeededMm = std::ceil(Lines.Needed * ModuleMm * Across / (Across - 1) * 10) / 10;
  return {&CaptionTooLong, {QString::number(MinCaptionPoints), QString::number(NeededMm, 'f', 1)}};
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
    Ring.addPath(Shape(TFinderShape::Rounded, QRectF(1, 1, Framed, Framed), 1).toReversed());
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

void PaintScene(QImage& Picture, const TStyledScene& Scene, double Scale) {
  const bool Blends = Picture.format() == QImage::Format_RGB32 ||
                      Picture.format() == QImage::Format_ARGB32_Premultiplied;
  if (!Blends) {
    // The marks are blended on 32 bits only.
    QImage Wide = Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PaintScene(Wide, Scene, Scale);
    Picture = Wide.convertToFormat(Picture.format());
    return;
  }
  for (const TStyledScene::TLayer& Layer : Scene.Layers) {
    if (Layer.Marks.empty())
      FillLayer(Picture, Layer, Scale);
    else
      PaintMarks(Picture, Layer, Scale);
  }
  if (Scene.Logo) {
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.scale(Scale, Scale);
    if (!Scene.Logo->Raster.isNull()) {
      Painter.drawImage(Scene.LogoRect, Scene.Logo->Raster);
    } else {
      Painter.setTransform(LogoPlace(Scene), true);
      for (const TLogo::TShape& Shape : Scene.Logo->Shapes)
        Painter.fillPath(Shape.Path, QColor::fromRgba(Shape.Colour));
    }
  }
}

QByteArray SceneSvg(const TStyledScene& Scene, const QByteArray& Width, const QByteArray& Height) {
  QByteArray Svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                   "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" viewBox=\"0 0 " +
                   Num(Scene.Width) + ' ' + Num(Scene.Height) + "\" width=\"" + Width +
                   "\" height=\"" + Height + "\">\n";
  for (const TStyledScene::TLayer& Layer : Scene.Layers)
    if (!Layer.Path.isEmpty())
      Svg += "<path " + SvgColour(Layer.Colour) +
             (Layer.Path.fillRule() == Qt::OddEvenFill ? " fill-rule=\"evenodd\"" : "") + " d=\"" +
             SvgPath(Layer.Path) + "\"/>\n";
  if (Scene.Logo) {
    const QRectF& R = Scene.LogoRect;
    if (!Scene.Logo->Raster.isNull()) {
      const QByteArray Data = "data:image/png;base64," + Scene.Logo->RasterPng.toBase64();
      Svg += "<image x=\"" + Num(R.x()) + "\" y=\"" + Num(R.y()) + "\" width=\"" + Num(R.width()) +
             "\" height=\"" + Num(R.height()) + "\" preserveAspectRatio=\"none\" xlink:href=\"" +
             Data + "\"/>\n";
    } else {
      const QTransform Place = LogoPlace(Scene);
      for (const TLogo::TShape& Shape : Scene.Logo->Shapes)
        Svg += "<path " + SvgColour(Shape.Colour) +
               (Shape.Path.fillRule() == Qt::OddEvenFill ? " fill-rule=\"evenodd\"" : "") +
               " d=\"" + SvgPath(Shape.Path, Place) + "\"/>\n";
    }
  }
  return Svg + "</svg>\n";
}

QByteArray ScenePdfContent(const TStyledScene& Scene, double Points, double PointsHigh,
                           const QByteArray& LogoName) {
  const double Scale = Points / Scene.Width;
  // Module units with y down, as the scene is drawn.
  QByteArray Page = "q " + Num(Scale) + " 0 0 " + Num(-Scale) + " 0 " + Num(PointsHigh) + " cm\n";
  const auto Fill = [](Qt::FillRule Rule) { return Rule == Qt::OddEvenFill ? "f*\n" : "f\n"; };
  for (const TStyledScene::TLayer& Layer : Scene.Layers) {
    Page += RgbNumbers(Layer.Colour) + " rg\n" + OperatorPath(Layer.Path, "m", "l", "c") +
            Fill(Layer.Path.fillRule());
  }
  if (Scene.Logo) {
    const QRectF& R = Scene.LogoRect;
    if (!Scene.Logo->Raster.isNull()) {
      Page += "q " + Num(R.width()) + " 0 0 " + Num(-R.height()) + ' ' + Num(R.x()) + ' ' +
              Num(R.bottom()) + " cm /" + LogoName + " Do Q\n";
    } else {
      const QTransform Place = LogoPlace(Scene);
      for (const TLogo::TShape& Shape : Scene.Logo->Shapes) {
        Page += RgbNumbers(Shape.Colour) + " rg\n" +
                OperatorPath(Shape.Path, "m", "l", "c", Place) + Fill(Shape.Path.fillRule());
      }
    }
  }
  return Page + "Q\n";
}

QByteArray PdfLogoImage(const TLogo& Logo, QRgb Background) {
  if (Logo.Raster.isNull())
    return {};
  const QByteArray Data = qCompress(RgbBytes(Logo.Raster, Background)).mid(4);
  return "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(Logo.Raster.width()) +
         " /Height " + QByteArray::number(Logo.Raster.height()) +
         " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
         QByteArray::number(Data.size()) + " >>\nstream\n" + Data + "\nendstream";
}

QByteArray ScenePdf(const TStyledScene& Scene, double Points, double PointsHigh) {
  QByteArray Page = ScenePdfContent(Scene, Points, PointsHigh, "Logo");
  const QByteArray Image =
      Scene.Logo ? PdfLogoImage(*Scene.Logo,
                                Scene.Layers.empty() ? 0xFFFFFFFF : Scene.Layers.front().Colour)
                 : QByteArray();
  // The caption's glyphs are paths; its text goes over them for finding and copying.
  const int FontObject = Image.isEmpty() ? 6 : 7;
  QByteArray Fonts;
  if (!Scene.Caption.isEmpty()) {
    const double Scale = Points / Scene.Width;
    const QRectF& R = Scene.CaptionRect;
    Page += PdfHiddenText(Scene.Caption, R.left() * Scale, PointsHigh - R.bottom() * Scale,
                          std::max(R.width() * Scale, 1.0), std::max(R.height() * Scale, 1.0),
                          "Caption");
    Fonts = "/Font << /Caption " + QByteArray::number(FontObject) + " 0 R >> ";
  }
  const QByteArray Stream = qCompress(Page).mid(4);
  const QByteArray Size = Num(Points) + ' ' + Num(PointsHigh);
  std::vector<QByteArray> Objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Size + "] /Resources << " +
          (Image.isEmpty() ? QByteArray() : QByteArray("/XObject << /Logo 6 0 R >> ")) + Fonts +
          ">> /Contents 4 0 R >>",
      "<< /Length " + QByteArray::number(Stream.size()) + " /Filter /FlateDecode >>\nstream\n" +
          Stream + "\nendstream",
      "<< /Title (QR code) /Creator (Pixmark) >>",
  };
  if (!Image.isEmpty())
    Objects.push_back(Image);
  if (!Fonts.isEmpty()) {
    Objects.push_back(PdfHiddenFont(FontObject + 1));
    Objects.push_back(PdfHiddenGlyph());
  }
  return PdfFile(Objects);
}

QByteArray SceneEps(const TStyledScene& Scene, double Points, double PointsHigh) {
  const double Scale = Points / Scene.Width;
  QByteArray Eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Pixmark\n%%Title: QR code\n"
                   "%%BoundingBox: 0 0 " +
                   QByteArray::number(int(std::ceil(Points))) + ' ' +
                   QByteArray::number(int(std::ceil(PointsHigh))) + "\n%%HiResBoundingBox: 0 0 " +
                   Num(Points) + ' ' + Num(PointsHigh) +
                   "\n%%LanguageLevel: 2\n%%EndComments\n"
                   "save 6 dict begin /m /moveto load def /l /lineto load def "
                   "/c /curveto load def\n0 " +
                   Num(PointsHigh) + " translate " + Num(Scale) + ' ' + Num(-Scale) + " scale\n";
  const auto Fill = [](Qt::FillRule Rule) {
    return Rule == Qt::OddEvenFill ? "eofill\n" : "fill\n";
  };
  for (const TStyledScene::TLayer& Layer : Scene.Layers)
    Eps += RgbNumbers(Layer.Colour) + " setrgbcolor newpath\n" +
           OperatorPath(Layer.Path, "m", "l", "c") + Fill(Layer.Path.fillRule());
  if (Scene.Logo) {
    const QRectF& R = Scene.LogoRect;
    if (!Scene.Logo->Raster.isNull()) {
      const QImage& Raster = Scene.Logo->Raster;
      const QByteArray Hex =
          RgbBytes(Raster, Scene.Layers.empty() ? 0xFFFFFFFF : Scene.Layers.front().Colour).toHex();
      const QByteArray W = QByteArray::number(Raster.width()),
                       H = QByteArray::number(Raster.height());
      Eps += "gsave " + Num(R.x()) + ' ' + Num(R.y()) + " translate " + Num(R.width()) + ' ' +
             Num(R.height()) + " scale /DeviceRGB setcolorspace\n<< /ImageType 1 /Width " + W +
             " /Height " + H + " /BitsPerComponent 8 /Decode [0 1 0 1 0 1] /ImageMatrix [" + W +
             " 0 0 " + H + " 0 0] /DataSource currentfile /ASCIIHexDecode filter >> image\n";
      for (int At = 0; At < Hex.size(); At += 128)
        Eps += Hex.mid(At, 128) + '\n';
      Eps += ">\ngrestore\n";
    } else {
      const QTransform Place = LogoPlace(Scene);
      for (const TLogo::TShape& Shape : Scene.Logo->Shapes)
        Eps += RgbNumbers(Shape.Colour) + " setrgbcolor newpath\n" +
               OperatorPath(Shape.Path, "m", "l", "c", Place) + Fill(Shape.Path.fillRule());
    }
  }
  return Eps + "end restore showpage\n%%EOF\n";
}
