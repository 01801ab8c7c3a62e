// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SymbolStyle.h"

#include "barcode/PdfFile.h"

#include <QColor>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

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
      const QTransform Place = Scene.LogoPlace();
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
      const QTransform Place = Scene.LogoPlace();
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
      const QTransform Place = Scene.LogoPlace();
      for (const TLogo::TShape& Shape : Scene.Logo->Shapes)
        Eps += RgbNumbers(Shape.Colour) + " setrgbcolor newpath\n" +
               OperatorPath(Shape.Path, "m", "l", "c", Place) + Fill(Shape.Path.fillRule());
    }
  }
  return Eps + "end restore showpage\n%%EOF\n";
}
