// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PdfSheet.h"

#include "barcode/CaptionLayout.h"
#include "barcode/DarkRuns.h"
#include "barcode/DocumentSyntax.h"
#include "barcode/PdfGlyphFonts.h"
#include "barcode/PdfWriter.h"

#include <QFont>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr double PointsPerMm = 72 / 25.4;
// Captions are laid out unhinted at this many pixels to the em (positions in 1/64 pixel);
// their glyphs are drawn in these units, scaled to the caption's size. Larger sizes cost
// FreeType more for no visible gain.
constexpr int LayoutPixels = 100;

} // namespace

QByteArray PdfRuns(const QImage& Modules) {
  QByteArray Out;
  Out.reserve(Modules.width() * Modules.height() * 2);
  ForEachDarkRun(Modules, [&Out](int X, int Y, int Length) {
    AppendNumbers(Out, X, Y, Length);
    Out += " 1 re\n";
  });
  return Out;
}

// Objects 1 to 4 are the catalogue, the page tree, the information and the resources that
// every page shares; the pages, glyphs and fonts follow as they come.
struct TPdfSheet::TState {
  TState(QIODevice& Device, QSizeF Page, QRgb Dk, QRgb Lt)
      : PageMm(Page), Dark(Dk), Light(Lt), Pdf(Device) {}

  QSizeF PageMm;
  QRgb Dark, Light;
  QFont Font;
  TPdfWriter Pdf;
  TPdfGlyphFonts Glyphs{Pdf, LayoutPixels};
  bool Open = false;      // begun and not yet ended
  std::vector<int> Pages; // the page objects
  QByteArray Content;     // of the page being filled
  QByteArray DarkFill, LightFill;
  int LogoImage = 0; // the raster logo's object, written with the first label that shows it

  double X(double Mm) const { return Mm * PointsPerMm; }
  double Y(double Mm) const { return (PageMm.height() - Mm) * PointsPerMm; }

  void FinishPage() {
    const int Page = Pdf.NewObject(), Stream = Pdf.NewObject();
    QByteArray Body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendNumbers(Body, X(PageMm.width()), Y(0));
    Body += "] /Resources 4 0 R /Contents " + QByteArray::number(Stream) + " 0 R >>";
    Pdf.WriteObject(Page, Body);
    Pdf.WriteObject(Stream, PdfStream(PdfDeflate(Content, 1), {}, " /Filter /FlateDecode"));
    Pages.push_back(Page);
    Content.clear();
  }

  // Text in one line at FontMm, centred in Box (mm); narrowed to its width should the
  // outlines' metrics run wider than the caption's layout.
  void DrawLine(const QString& Text, double FontMm, const QRectF& Box) {
    QTextLayout Layout(Text, Font);
    Layout.beginLayout();
    QTextLine Line = Layout.createLine();
    if (Line.isValid())
      Line.setNumColumns(int(Text.size()));
    Layout.endLayout();
    if (!Line.isValid())
      return;
    const double Scale = std::min(FontMm * PointsPerMm, Box.width() * PointsPerMm * LayoutPixels /
                                                            Line.naturalTextWidth()) /
                         LayoutPixels; // points a pixel
    const double Left =
        X(Box.left()) + (Box.width() * PointsPerMm - Line.naturalTextWidth() * Scale) / 2;
    const double Top = Y(Box.top()) - (Box.height() * PointsPerMm - Line.height() * Scale) / 2;
    Glyphs.Show(Content, Layout.glyphRuns(), Text, Left, Top, Scale);
  }
};

TPdfSheet::TPdfSheet(QIODevice& Device, QSizeF PageMm, QRgb Dark, QRgb Light)
    : F(std::make_unique<TState>(Device, PageMm, Dark, Light)) {
  // The caption's font, as its lines were laid out (LabelCaption), at LayoutPixels.
  F->Font = CaptionFont(false);
  F->Font.setHintingPreference(QFont::PreferNoHinting);
  F->DarkFill = RgbText(Dark) + " rg\n";
  F->LightFill = RgbText(Light) + " rg\n";
}

TPdfSheet::~TPdfSheet() = default;

void TPdfSheet::Begin() {
  for (int I = 0; I < 4; ++I)
    F->Pdf.NewObject();
  F->Open = true;
  F->Pdf.WriteObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  F->Pdf.WriteObject(3, "<< /Title (QR code labels) /Creator (Pixmark) >>");
}

bool TPdfSheet::Open() const {
  return F->Open;
}

void TPdfSheet::NextPage() {
  F->FinishPage();
}

void TPdfSheet::End() {
  if (!F->Open)
    return;
  F->FinishPage();
  QByteArray Resources = "<< /Font <<" + F->Glyphs.Finish();
  if (F->LogoImage)
    Resources += " >> /XObject << /Logo " + QByteArray::number(F->LogoImage) + " 0 R";
  F->Pdf.WriteObject(4, Resources + " >> >>");
  QByteArray Kids;
  for (const int Page : F->Pages)
    Kids += QByteArray::number(Page) + " 0 R ";
  F->Pdf.WriteObject(2, "<< /Type /Pages /Kids [" + Kids + "] /Count " +
                            QByteArray::number(int(F->Pages.size())) + " >>");
  F->Pdf.Finish(1, 3);
  F->Open = false;
}

void TPdfSheet::DrawRuns(const QByteArray& Runs, int Modules, int QuietZone, const QRectF& Square) {
  QByteArray& Content = F->Content;
  Content += F->LightFill;
  AppendNumbers(Content, F->X(Square.left()), F->Y(Square.bottom()), Square.width() * PointsPerMm,
                Square.height() * PointsPerMm);
  Content += " re f\n" + F->DarkFill + "q ";
  // Module units from the symbol's top-left module, rows downwards.
  const double Module = Square.width() * PointsPerMm / (Modules + 2 * QuietZone);
  AppendNumbers(Content, Module, 0.0, 0.0, -Module, F->X(Square.left()) + QuietZone * Module,
                F->Y(Square.top()) - QuietZone * Module);
  Content += " cm\n" + Runs + "f Q\n";
}

void TPdfSheet::DrawScene(const QByteArray& Scene, QSizeF SizeMm,
                          const std::shared_ptr<const TLogo>& RasterLogo, const QRectF& Square) {
  // One image for every label: the logo is the same file over the same light colour.
  if (RasterLogo && !F->LogoImage)
    F->LogoImage = F->Pdf.WriteObject(PdfLogoImage(*RasterLogo, F->Light));
  QByteArray& Content = F->Content;
  Content += "q 1 0 0 1 ";
  AppendNumbers(Content, F->X(Square.left() + (Square.width() - SizeMm.width()) / 2),
                F->Y(Square.bottom() - (Square.height() - SizeMm.height()) / 2));
  Content += " cm\n" + Scene + "Q\n";
}

void TPdfSheet::DrawLines(const std::vector<QLineF>& Lines) {
  QByteArray& Content = F->Content;
  Content += RgbText(F->Dark) + " RG ";
  AppendNumbers(Content, 0.1 * PointsPerMm);
  Content += " w\n";
  for (const QLineF& Line : Lines) {
    AppendNumbers(Content, F->X(Line.x1()), F->Y(Line.y1()));
    Content += " m ";
    AppendNumbers(Content, F->X(Line.x2()), F->Y(Line.y2()));
    Content += " l S\n";
  }
}

void TPdfSheet::DrawOutlines(const std::vector<QRectF>& Boxes, double RadiusMm, bool Round) {
  QByteArray& Content = F->Content;
  Content += "q " + RgbText(F->Dark) + " RG 0.1 w\n";
  // A quarter circle as one Bézier curve: its control points this far along the tangents.
  constexpr double Kappa = 0.5522847498;
  for (const QRectF& Box : Boxes) {
    const double R = Round ? std::min(Box.width(), Box.height()) / 2
                           : std::clamp(RadiusMm, 0.0, std::min(Box.width(), Box.height()) / 2);
    const double L = F->X(Box.left()), T = F->Y(Box.top()), Rt = F->X(Box.right()),
                 B = F->Y(Box.bottom()), P = R * PointsPerMm, K = P * (1 - Kappa);
    if (P <= 0) {
      AppendNumbers(Content, L, B, Rt - L, T - B);
      Content += " re S\n";
      continue;
    }
    const auto Point = [&Content](double X, double Y, const char* Op) {
      AppendNumbers(Content, X, Y);
      Content += Op;
    };
    const auto Curve = [&Content](double X1, double Y1, double X2, double Y2, double X3,
                                  double Y3) {
      AppendNumbers(Content, X1, Y1, X2, Y2);
      Content += ' ';
      AppendNumbers(Content, X3, Y3);
      Content += " c\n";
    };
    Point(L + P, T, " m\n");
    Point(Rt - P, T, " l\n");
    Curve(Rt - K, T, Rt, T - K, Rt, T - P);
    Point(Rt, B + P, " l\n");
    Curve(Rt, B + K, Rt - K, B, Rt - P, B);
    Point(L + P, B, " l\n");
    Curve(L + K, B, L, B + K, L, B + P);
    Point(L, T - P, " l\n");
    Curve(L, T - K, L + K, T, L + P, T);
    Content += "S\n";
  }
  Content += "Q\n";
}

void TPdfSheet::DrawText(const QString& ActualText, const QStringList& Lines, double FontMm,
                         const QRectF& Box) {
  F->Content += TPdfGlyphFonts::BeginText(ActualText);
  const double Step = Box.height() / Lines.size();
  for (int I = 0; I < Lines.size(); ++I)
    F->DrawLine(Lines[I], FontMm, QRectF(Box.left(), Box.top() + I * Step, Box.width(), Step));
  F->Content += TPdfGlyphFonts::EndText();
}
