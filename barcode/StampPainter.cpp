// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/MarkShapes.h"
#include "barcode/SymbolStyle.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

// How a styled scene becomes pixels: its marks from small antialiased stamps, its other
// layers through Qt's rasteriser or the coverage kept from the last time, the logo last.

namespace {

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

} // namespace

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
      Painter.setTransform(Scene.LogoPlace(), true);
      for (const TLogo::TShape& Shape : Scene.Logo->Shapes)
        Painter.fillPath(Shape.Path, QColor::fromRgba(Shape.Colour));
    }
  }
}
