// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PdfWriter.h"

#include "barcode/DarkRuns.h"
#include "barcode/DocumentSyntax.h"

#include <QIODevice>

#include <algorithm>

#include <zlib.h>

TPdfWriter::TPdfWriter(QIODevice& Device) : FDevice(&Device) {}

TPdfWriter::TPdfWriter(QByteArray& Bytes) : FBytes(&Bytes) {}

void TPdfWriter::Write(const QByteArray& Bytes) {
  // The comment's bytes above 127 tell file transfers that the file is binary.
  if (FOffset == 0) {
    const QByteArray Header = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    FOffset = Header.size();
    if (FDevice)
      FDevice->write(Header);
    else
      FBytes->append(Header);
  }
  if (FDevice)
    FDevice->write(Bytes);
  else
    FBytes->append(Bytes);
  FOffset += Bytes.size();
}

int TPdfWriter::NewObject() {
  FObjects.push_back(0);
  return int(FObjects.size());
}

void TPdfWriter::WriteObject(int Number, const QByteArray& Body) {
  Write({}); // the header first, so that the offset is past it
  FObjects[std::size_t(Number - 1)] = FOffset;
  Write(QByteArray::number(Number) + " 0 obj\n" + Body + "\nendobj\n");
}

int TPdfWriter::WriteObject(const QByteArray& Body) {
  const int Number = NewObject();
  WriteObject(Number, Body);
  return Number;
}

void TPdfWriter::Finish(int Root, int Info) {
  Write({});
  const qint64 Start = FOffset;
  const QByteArray Count = QByteArray::number(int(FObjects.size()) + 1);
  QByteArray Table = "xref\n0 " + Count + "\n0000000000 65535 f \n";
  for (const qint64 Offset : FObjects)
    Table += QByteArray::number(Offset).rightJustified(10, '0') + " 00000 n \n";
  Write(Table + "trailer\n<< /Size " + Count + " /Root " + QByteArray::number(Root) +
        " 0 R /Info " + QByteArray::number(Info) + " 0 R >>\nstartxref\n" +
        QByteArray::number(Start) + "\n%%EOF\n");
}

QByteArray PdfFile(const std::vector<QByteArray>& Objects) {
  QByteArray Pdf;
  TPdfWriter Writer(Pdf);
  for (const QByteArray& Object : Objects)
    Writer.WriteObject(Object);
  Writer.Finish(1, 5);
  return Pdf;
}

QByteArray PdfStream(const QByteArray& Data, const QByteArray& Before, const QByteArray& After) {
  return "<< " + Before + "/Length " + QByteArray::number(Data.size()) + After + " >>\nstream\n" +
         Data + "\nendstream";
}

QByteArray PdfDeflate(const QByteArray& Data, int Level) {
  // qCompress puts the length in front of a zlib stream, which is what FlateDecode reads;
  // for no data it gives no stream at all, where FlateDecode wants an empty one.
  if (Data.isEmpty()) {
    QByteArray Out(16, '\0');
    uLongf Size = uLongf(Out.size());
    compress2(reinterpret_cast<Bytef*>(Out.data()), &Size, nullptr, 0, Level);
    Out.truncate(qsizetype(Size));
    return Out;
  }
  return qCompress(Data, Level).mid(4);
}

QByteArray PdfUtf16(const QString& Text) {
  QByteArray Hex;
  Hex.reserve(4 * Text.size());
  for (const QChar Unit : Text)
    Hex += QByteArray::number(Unit.unicode(), 16).rightJustified(4, '0').toUpper();
  return Hex;
}

QByteArray PdfHiddenText(const QString& Text, double Left, double Bottom, double Width,
                         double Height, const QByteArray& FontName) {
  // Render mode 3: neither filled nor stroked. The glyph is one unit wide, the text matrix
  // stretches it over the box.
  QByteArray Out =
      "/Span << /ActualText <FEFF" + PdfUtf16(Text) + "> >> BDC\nBT 3 Tr /" + FontName + " 1 Tf ";
  AppendNumbers(Out, Width, 0, 0, Height, Left, Bottom);
  return Out + " Tm <01> Tj ET\nEMC\n";
}

QByteArray PdfHiddenFont(int ProcObject) {
  return "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] "
         "/CharProcs << /g " +
         QByteArray::number(ProcObject) +
         " 0 R >> /Encoding << /Type /Encoding /Differences [1 /g] >> /FirstChar 1 /LastChar 1 "
         "/Widths [1] /Resources << >> >>";
}

QByteArray PdfHiddenGlyph() {
  const QByteArray Proc = "1 0 0 0 1 1 d1\n";
  return "<< /Length " + QByteArray::number(Proc.size()) + " >>\nstream\n" + Proc + "endstream";
}

namespace {

// The page and its neighbours of a one-page file; Resources and the page's content as given.
std::vector<QByteArray> OnePage(double Points, double PointsHigh, TDecimals Decimals,
                                const QByteArray& Resources, const QByteArray& Content) {
  const QByteArray Stream = PdfDeflate(Content);
  return {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + NumberText(Points, Decimals) + ' ' +
          NumberText(PointsHigh, Decimals) + "] /Resources << " + Resources +
          ">> /Contents 4 0 R >>",
      PdfStream(Stream, {}, " /Filter /FlateDecode"),
      "<< /Title (QR code) /Creator (Pixmark) >>",
  };
}

QByteArray PlainPdf(const TPlainScene& Scene, double Points) {
  constexpr TDecimals Four = TDecimals::Four;
  const int Side = Scene.Side();
  const QByteArray Scale = NumberText(Points / Side, Four);
  const QByteArray Count = QByteArray::number(Side);
  // Module units, rows from the bottom as in PostScript.
  QByteArray Page = "q " + Scale + " 0 0 " + Scale + " 0 0 cm\n" + RgbText(Scene.Light, Four) +
                    " rg 0 0 " + Count + ' ' + Count + " re f\n" + RgbText(Scene.Dark, Four) +
                    " rg\n";
  const int Top = Side - Scene.QuietZone - 1;
  ForEachDarkRun(Scene.Modules, [&](int X, int Y, int Length) {
    AppendNumbers(Page, X + Scene.QuietZone, Top - Y, Length);
    Page += " 1 re\n";
  });
  Page += "f Q\n";
  return PdfFile(OnePage(Points, Points, Four, {}, Page));
}

} // namespace

QByteArray ScenePdfContent(const TStyledScene& Scene, double Points, double PointsHigh,
                           const QByteArray& LogoName) {
  const double Scale = Points / Scene.Width;
  // Module units with y down, as the scene is drawn.
  QByteArray Page = "q ";
  AppendNumbers(Page, Scale, 0, 0, -Scale, 0, PointsHigh);
  Page += " cm\n";
  const auto Fill = [](Qt::FillRule Rule) { return Rule == Qt::OddEvenFill ? "f*\n" : "f\n"; };
  for (const TStyledScene::TLayer& Layer : Scene.Layers) {
    Page += RgbText(Layer.Colour) + " rg\n" + OperatorPath(Layer.Path, "m", "l", "c") +
            Fill(Layer.Path.fillRule());
  }
  if (Scene.Logo) {
    const QRectF& R = Scene.LogoRect;
    if (!Scene.Logo->Raster.isNull()) {
      Page += "q ";
      AppendNumbers(Page, R.width(), 0, 0, -R.height(), R.x(), R.bottom());
      Page += " cm /" + LogoName + " Do Q\n";
    } else {
      const QTransform Place = Scene.LogoPlace();
      for (const TLogo::TShape& Shape : Scene.Logo->Shapes) {
        Page += RgbText(Shape.Colour) + " rg\n" + OperatorPath(Shape.Path, "m", "l", "c", Place) +
                Fill(Shape.Path.fillRule());
      }
    }
  }
  return Page + "Q\n";
}

QByteArray PdfLogoImage(const TLogo& Logo, QRgb Background) {
  if (Logo.Raster.isNull())
    return {};
  return PdfStream(PdfDeflate(RgbBytes(Logo.Raster, Background)),
                   "/Type /XObject /Subtype /Image /Width " +
                       QByteArray::number(Logo.Raster.width()) + " /Height " +
                       QByteArray::number(Logo.Raster.height()) +
                       " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode ");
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
  std::vector<QByteArray> Objects = OnePage(
      Points, PointsHigh, TDecimals::UpToThree,
      (Image.isEmpty() ? QByteArray() : QByteArray("/XObject << /Logo 6 0 R >> ")) + Fonts, Page);
  if (!Image.isEmpty())
    Objects.push_back(Image);
  if (!Fonts.isEmpty()) {
    Objects.push_back(PdfHiddenFont(FontObject + 1));
    Objects.push_back(PdfHiddenGlyph());
  }
  return PdfFile(Objects);
}

QByteArray PdfDocument(const TSymbolScene& Scene, double Points, double PointsHigh) {
  if (const auto* Plain = std::get_if<TPlainScene>(&Scene))
    return PlainPdf(*Plain, Points);
  return ScenePdf(std::get<TStyledScene>(Scene), Points, PointsHigh);
}
