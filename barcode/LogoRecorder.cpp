// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/LogoRecorder.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>

#include <climits>

namespace {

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

} // namespace

void RecordShapes(std::vector<TLogo::TShape>& Shapes, QSize Size,
                  const std::function<void(QPainter&)>& Draw) {
  TShapeDevice Device(Shapes, Size);
  QPainter Painter(&Device);
  Draw(Painter);
  Painter.end();
}
