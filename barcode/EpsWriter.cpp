// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/EpsWriter.h"

#include "barcode/DarkRuns.h"
#include "barcode/DocumentSyntax.h"

#include <cmath>

namespace {

// The comments that place the picture, then a dictionary of Entries for the drawing.
QByteArray Prolog(double Points, double PointsHigh, TDecimals Decimals, const char* Entries) {
  return "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Pixmark\n%%Title: QR code\n"
         "%%BoundingBox: 0 0 " +
         QByteArray::number(int(std::ceil(Points))) + ' ' +
         QByteArray::number(int(std::ceil(PointsHigh))) + "\n%%HiResBoundingBox: 0 0 " +
         NumberText(Points, Decimals) + ' ' + NumberText(PointsHigh, Decimals) +
         "\n%%LanguageLevel: 2\n%%EndComments\nsave " + Entries;
}

const char* const Epilog = "end restore showpage\n%%EOF\n";

QByteArray PlainEps(const TPlainScene& Scene, double Points) {
  constexpr TDecimals Four = TDecimals::Four;
  const int Side = Scene.Side();
  QByteArray Eps = Prolog(Points, Points, Four, "4 dict begin /r { 1 rectfill } bind def\n") +
                   NumberText(Points / Side, Four) + " dup scale\n" + RgbText(Scene.Light, Four) +
                   " setrgbcolor 0 0 " + QByteArray::number(Side) + " dup rectfill\n" +
                   RgbText(Scene.Dark, Four) + " setrgbcolor\n";
  // PostScript counts rows from the bottom.
  const int Top = Side - Scene.QuietZone - 1;
  ForEachDarkRun(Scene.Modules, [&](int X, int Y, int Length) {
    AppendNumbers(Eps, X + Scene.QuietZone, Top - Y, Length);
    Eps += " r\n";
  });
  return Eps + Epilog;
}

} // namespace

QByteArray SceneEps(const TStyledScene& Scene, double Points, double PointsHigh) {
  const double Scale = Points / Scene.Width;
  QByteArray Eps = Prolog(Points, PointsHigh, TDecimals::UpToThree,
                          "6 dict begin /m /moveto load def /l /lineto load def "
                          "/c /curveto load def\n0 ");
  AppendNumber(Eps, PointsHigh);
  Eps += " translate ";
  AppendNumbers(Eps, Scale, -Scale);
  Eps += " scale\n";
  const auto Fill = [](Qt::FillRule Rule) {
    return Rule == Qt::OddEvenFill ? "eofill\n" : "fill\n";
  };
  for (const TStyledScene::TLayer& Layer : Scene.Layers)
    Eps += RgbText(Layer.Colour) + " setrgbcolor newpath\n" +
           OperatorPath(Layer.Path, "m", "l", "c") + Fill(Layer.Path.fillRule());
  if (Scene.Logo) {
    const QRectF& R = Scene.LogoRect;
    if (!Scene.Logo->Raster.isNull()) {
      const QImage& Raster = Scene.Logo->Raster;
      const QByteArray Hex =
          RgbBytes(Raster, Scene.Layers.empty() ? 0xFFFFFFFF : Scene.Layers.front().Colour).toHex();
      const QByteArray W = QByteArray::number(Raster.width()),
                       H = QByteArray::number(Raster.height());
      Eps += "gsave ";
      AppendNumbers(Eps, R.x(), R.y());
      Eps += " translate ";
      AppendNumbers(Eps, R.width(), R.height());
      Eps += " scale /DeviceRGB setcolorspace\n<< /ImageType 1 /Width " + W + " /Height " + H +
             " /BitsPerComponent 8 /Decode [0 1 0 1 0 1] /ImageMatrix [" + W + " 0 0 " + H +
             " 0 0] /DataSource currentfile /ASCIIHexDecode filter >> image\n";
      for (int At = 0; At < Hex.size(); At += 128)
        Eps += Hex.mid(At, 128) + '\n';
      Eps += ">\ngrestore\n";
    } else {
      const QTransform Place = Scene.LogoPlace();
      for (const TLogo::TShape& Shape : Scene.Logo->Shapes)
        Eps += RgbText(Shape.Colour) + " setrgbcolor newpath\n" +
               OperatorPath(Shape.Path, "m", "l", "c", Place) + Fill(Shape.Path.fillRule());
    }
  }
  return Eps + Epilog;
}

QByteArray EpsDocument(const TSymbolScene& Scene, double Points, double PointsHigh) {
  if (const auto* Plain = std::get_if<TPlainScene>(&Scene))
    return PlainEps(*Plain, Points);
  return SceneEps(std::get<TStyledScene>(Scene), Points, PointsHigh);
}
