// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SvgWriter.h"

#include "barcode/DarkRuns.h"
#include "barcode/DocumentSyntax.h"

#include <QImage>

namespace {

const char* const Prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" ";

QByteArray SvgColour(QRgb Colour) {
  QByteArray Text = "fill=\"" + HexColour(Colour) + '"';
  if (qAlpha(Colour) < 255)
    Text += " fill-opacity=\"" + NumberText(qAlpha(Colour) / 255.0) + '"';
  return Text;
}

// Path (placed by Place) as SVG path data.
QByteArray SvgPath(const QPainterPath& Path, const QTransform& Place = {}) {
  QByteArray D;
  D.reserve(Path.elementCount() * 12);
  for (int I = 0; I < Path.elementCount(); ++I) {
    const QPainterPath::Element E = Path.elementAt(I);
    const QPointF P = Place.map(QPointF(E.x, E.y));
    if (E.isMoveTo()) {
      D += 'M';
      AppendNumbers(D, P.x(), P.y());
    } else if (E.isLineTo()) {
      D += 'L';
      AppendNumbers(D, P.x(), P.y());
    } else if (E.isCurveTo() && I + 2 < Path.elementCount()) {
      const QPainterPath::Element C2 = Path.elementAt(I + 1), End = Path.elementAt(I + 2);
      const QPointF Q2 = Place.map(QPointF(C2.x, C2.y)), Q3 = Place.map(QPointF(End.x, End.y));
      D += 'C';
      AppendNumbers(D, P.x(), P.y(), Q2.x(), Q2.y(), Q3.x(), Q3.y());
      I += 2;
    }
  }
  return D;
}

} // namespace

QByteArray SymbolSvg(const QImage& Modules, int QuietZone, QRgb Dark, QRgb Light,
                     const QByteArray& Width) {
  const QByteArray Side = QByteArray::number(Modules.width() + 2 * QuietZone);
  const QByteArray Shown = Width.isEmpty() ? Side : Width;
  // Numbers written straight into one buffer: a batch writes thousands of these paths.
  QByteArray Path;
  Path.reserve(qsizetype(Modules.width()) * Modules.height() * 4);
  ForEachDarkRun(Modules, [&](int X, int Y, int Length) {
    Path += 'M';
    AppendNumbers(Path, X + QuietZone, Y + QuietZone);
    Path += 'h';
    AppendNumber(Path, Length);
    Path += "v1h-";
    AppendNumber(Path, Length);
    Path += 'z';
  });
  return QByteArray(Prolog) + "version=\"1.1\" viewBox=\"0 0 " + Side + ' ' + Side + "\" width=\"" +
         Shown + "\" height=\"" + Shown + "\" shape-rendering=\"crispEdges\">\n<rect width=\"" +
         Side + "\" height=\"" + Side + "\" fill=\"" + HexColour(Light) + "\"/>\n<path fill=\"" +
         HexColour(Dark) + "\" d=\"" + Path + "\"/>\n</svg>\n";
}

QByteArray SceneSvg(const TStyledScene& Scene, const QByteArray& Width, const QByteArray& Height) {
  QByteArray Svg = QByteArray(Prolog) +
                   "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" viewBox=\"0 0 ";
  AppendNumbers(Svg, Scene.Width, Scene.Height);
  Svg += "\" width=\"" + Width + "\" height=\"" + Height + "\">\n";
  for (const TStyledScene::TLayer& Layer : Scene.Layers)
    if (!Layer.Path.isEmpty())
      Svg += "<path " + SvgColour(Layer.Colour) +
             (Layer.Path.fillRule() == Qt::OddEvenFill ? " fill-rule=\"evenodd\"" : "") + " d=\"" +
             SvgPath(Layer.Path) + "\"/>\n";
  if (Scene.Logo) {
    const QRectF& R = Scene.LogoRect;
    if (!Scene.Logo->Raster.isNull()) {
      const QByteArray Data = "data:image/png;base64," + Scene.Logo->RasterPng.toBase64();
      Svg += "<image x=\"" + NumberText(R.x()) + "\" y=\"" + NumberText(R.y()) + "\" width=\"" +
             NumberText(R.width()) + "\" height=\"" + NumberText(R.height()) +
             "\" preserveAspectRatio=\"none\" xlink:href=\"" + Data + "\"/>\n";
    } else {
      const QTransform Place = Scene.LogoPlace();
      for (const TLogo::TShape& Shape : Scene.Logo->Shapes)
        Svg += "<path " + SvgColour(Shape.Colour) +
               (Shape.Path.fillRule() == Qt::OddEvenFill ? " fill-rule=\"evenodd\"" : "") +
               " d=\"" + SvgPath(Shape.Path, Place) + "\"/>\n";
    }
  }
  return Svg + "</svg>\n";
}

QByteArray SvgDocument(const TSymbolScene& Scene, const QByteArray& Width,
                       const QByteArray& Height) {
  if (const auto* Plain = std::get_if<TPlainScene>(&Scene))
    return SymbolSvg(Plain->Modules, Plain->QuietZone, Plain->Dark, Plain->Light, Width);
  return SceneSvg(std::get<TStyledScene>(Scene), Width, Height);
}
