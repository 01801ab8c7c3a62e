// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/LabelSheet.h"

#include "barcode/CaptionLayout.h"
#include "barcode/DarkRuns.h"
#include "barcode/DocumentSyntax.h"
#include "barcode/PdfGlyphFonts.h"
#include "barcode/PdfWriter.h"
#include "cli/CommandTexts.h"

#include <QFont>
#include <QIODevice>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerMm = 72 / MmPerInch;
// The caption is laid out unhinted at this many pixels to the em (positions in 1/64
// pixel); its glyphs are drawn in these units, scaled to the caption's size. Larger sizes
// cost FreeType more for no visible gain.
constexpr int LayoutPixels = 100;

} // namespace

// The PDF is written through TPdfWriter, object by object as pages fill, so that memory
// stays flat and every size is exact (QPdfWriter rounds page sizes to whole points and costs
// milliseconds a label). The caption's glyphs are outlines in Type 3 fonts (TPdfGlyphFonts), each
// glyph drawn once and reused, with a map back to the text for copying and searching.
struct TLabelSheet::TState {
  TState(QIODevice& D, const TSheetLayout& L, int Q, QRgb Dk, QRgb Lt, bool C)
      : Device(D), Layout(L), QuietZone(Q), Dark(Dk), Light(Lt), CutMarks(C) {}

  QIODevice& Device;
  TSheetLayout Layout;
  int QuietZone;
  QRgb Dark, Light;
  bool CutMarks;
  QFont Font;

  TPdfWriter Pdf{Device};
  bool Open = false;      // begun and not yet ended
  std::vector<int> Pages; // the page objects
  QByteArray Content;     // of the page being filled
  int Index = 0;          // of the next label on its page
  QByteArray DarkFill, LightFill;
  int LogoImage = 0; // the raster logo's object, written with the first label that shows it
  TPdfGlyphFonts Glyphs{Pdf, LayoutPixels};

  int NewObject() { return Pdf.NewObject(); }
  void WriteObject(int Number, const QByteArray& Body) { Pdf.WriteObject(Number, Body); }
  void WriteStream(int Number, const QByteArray& Data, bool Compress) {
    WriteObject(Number, Compress ? PdfStream(PdfDeflate(Data, 1), {}, " /Filter /FlateDecode")
                                 : PdfStream(Data));
  }

  double X(double Mm) const { return Mm * PointsPerMm; }
  double Y(double Mm) const { return (Layout.Page.height() - Mm) * PointsPerMm; }

  void FinishPage() {
    const int Page = NewObject(), Stream = NewObject();
    QByteArray Body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendNumbers(Body, X(Layout.Page.width()), Y(0));
    Body += "] /Resources 4 0 R /Contents " + QByteArray::number(Stream) + " 0 R >>";
    WriteObject(Page, Body);
    WriteStream(Stream, Content, true);
    Pages.push_back(Page);
    Content.clear();
    Index = 0;
  }

  // A plain symbol's dark runs over its light square.
  void DrawRuns(const TLabelSymbol& Symbol, const QRectF& Square) {
    Content += LightFill;
    AppendNumbers(Content, X(Square.left()), Y(Square.bottom()), Square.width() * PointsPerMm,
                  Square.height() * PointsPerMm);
    Content += " re f\n" + DarkFill + "q ";
    // Module units from the symbol's top-left module, rows downwards.
    const double Module = Square.width() * PointsPerMm / (Symbol.Modules + 2 * QuietZone);
    AppendNumbers(Content, Module, 0.0, 0.0, -Module, X(Square.left()) + QuietZone * Module,
                  Y(Square.top()) - QuietZone * Module);
    Content += " cm\n" + Symbol.Runs + "f Q\n";
  }

  // A styled symbol's scene, centred in its square.
  void DrawScene(const TLabelSymbol& Symbol, const QRectF& Square) {
    // One image for every label: the logo is the same file over the same light colour.
    if (Symbol.Logo && !LogoImage) {
      LogoImage = NewObject();
      WriteObject(LogoImage, PdfLogoImage(*Symbol.Logo, Light));
    }
    const QSizeF Size = Symbol.SizeMm;
    Content += "q 1 0 0 1 ";
    AppendNumbers(Content, X(Square.left() + (Square.width() - Size.width()) / 2),
                  Y(Square.bottom() - (Square.height() - Size.height()) / 2));
    Content += " cm\n" + Symbol.Scene + "Q\n";
  }

  void DrawCutMarks() {
    const double Room = 1, Length = 5;
    const QSizeF Page = Layout.Page;
    const double Top = Layout.First.y(), Left = Layout.First.x();
    const double Bottom =
        Top + Layout.Rows * Layout.Label.height() + (Layout.Rows - 1) * Layout.Gap.height();
    const double Right =
        Left + Layout.Columns * Layout.Label.width() + (Layout.Columns - 1) * Layout.Gap.width();
    Content += RgbText(Dark) + " RG ";
    AppendNumbers(Content, 0.1 * PointsPerMm);
    Content += " w\n";
    const auto Line = [this](double X1, double Y1, double X2, double Y2) {
      AppendNumbers(Content, X(X1), Y(Y1));
      Content += " m ";
      AppendNumbers(Content, X(X2), Y(Y2));
      Content += " l S\n";
    };
    for (int C = 0; C < Layout.Columns; ++C) {
      const double Start = Left + C * (Layout.Label.width() + Layout.Gap.width());
      for (double Edge : {Start, Start + Layout.Label.width()}) {
        if (Top - Room > 0)
          Line(Edge, std::max(0.0, Top - Room - Length), Edge, Top - Room);
        if (Bottom + Room < Page.height())
          Line(Edge, Bottom + Room, Edge, std::min(Page.height(), Bottom + Room + Length));
      }
    }
    for (int R = 0; R < Layout.Rows; ++R) {
      const double Start = Top + R * (Layout.Label.height() + Layout.Gap.height());
      for (double Edge : {Start, Start + Layout.Label.height()}) {
        if (Left - Room > 0)
          Line(std::max(0.0, Left - Room - Length), Edge, Left - Room, Edge);
        if (Right + Room < Page.width())
          Line(Right + Room, Edge, std::min(Page.width(), Right + Room + Length), Edge);
      }
    }
  }

  // Caption's lines centred in Box (mm), one under the other, as one text for copying and
  // finding whatever its glyphs are.
  void DrawCaption(const TLabelCaption& Caption, const QRectF& Box) {
    Content += TPdfGlyphFonts::BeginText(Caption.Text);
    const double Step = Box.height() / Caption.Lines.size();
    for (int I = 0; I < Caption.Lines.size(); ++I)
      DrawLine(Caption.Lines[I], Caption.FontMm,
               QRectF(Box.left(), Box.top() + I * Step, Box.width(), Step));
    Content += TPdfGlyphFonts::EndText();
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

  void WriteFonts() {
    QByteArray Resources = "<< /Font <<" + Glyphs.Finish();
    if (LogoImage)
      Resources += " >> /XObject << /Logo " + QByteArray::number(LogoImage) + " 0 R";
    WriteObject(4, Resources + " >> >>");
  }
};

TLabelSheet::TLabelSheet(QIODevice& Device, const TSheetLayout& Layout, int QuietZone, QRgb Dark,
                         QRgb Light, bool CutMarks)
    : F(std::make_unique<TState>(Device, Layout, QuietZone, Dark, Light, CutMarks)) {
  // The caption's font, as its lines were laid out (LabelCaption), at LayoutPixels.
  F->Font = CaptionFont(false);
  F->Font.setHintingPreference(QFont::PreferNoHinting);
  F->DarkFill = RgbText(Dark) + " rg\n";
  F->LightFill = RgbText(Light) + " rg\n";
}

TLabelSheet::~TLabelSheet() = default;

QString TLabelSheet::Begin() {
  const QSizeF Page = F->Layout.Page;
  // PDF viewers take pages up to 200 inches.
  if (!(Page.width() > 0 && Page.height() > 0 && Page.width() <= 200 * MmPerInch &&
        Page.height() <= 200 * MmPerInch))
    return QString::fromUtf8(CliText::SheetPageSize.Text);
  if (!F->Device.isWritable())
    return F->Device.errorString();
  for (int I = 0; I < 4; ++I)
    F->NewObject(); // catalog, page tree, information, resources
  F->Open = true;
  F->WriteObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  F->WriteObject(3, "<< /Title (QR code labels) /Creator (Pixmark) >>");
  if (F->CutMarks)
    F->DrawCutMarks();
  return {};
}

double TLabelSheet::SymbolSideMm(const TLabelCaption& Caption) const {
  const QSizeF Label = F->Layout.Label;
  return std::min(Label.width(), Label.height() - Caption.RoomMm());
}

TLabelSymbol TLabelSheet::StyledSymbol(const QImage& Modules, TSymbolStyle Style,
                                       const TLabelCaption& Caption) const {
  Style.Caption.clear();
  const double Box = SymbolSideMm(Caption);
  const int Framed = Modules.width() + 2 * F->QuietZone;
  double ModuleMm = Box / (Framed + StyleBands(Style, 1).Across());
  // A frame's text band has more modules as they shrink: a few rounds settle the size.
  for (int Round = 0; Round < 8; ++Round) {
    const int Down = Framed + StyleBands(Style, ModuleMm).Down();
    if (Down * ModuleMm <= Box * (1 + 1e-9))
      break;
    ModuleMm = Box / Down;
  }
  const TStyledScene Scene = StyledScene(Modules, F->QuietZone, Style, F->Dark, F->Light, ModuleMm);
  TLabelSymbol Symbol;
  Symbol.Modules = Modules.width();
  Symbol.SizeMm = QSizeF(Scene.Width, Scene.Height) * ModuleMm;
  Symbol.Scene = ScenePdfContent(Scene, Symbol.SizeMm.width() * PointsPerMm,
                                 Symbol.SizeMm.height() * PointsPerMm, "Logo");
  if (Scene.Logo && !Scene.Logo->Raster.isNull())
    Symbol.Logo = Scene.Logo;
  return Symbol;
}

TLabelSymbol LabelSymbol(const QImage& Modules) {
  TLabelSymbol Symbol;
  Symbol.Modules = Modules.width();
  Symbol.Runs.reserve(Modules.width() * Modules.height() * 2);
  QByteArray& Out = Symbol.Runs;
  ForEachDarkRun(Modules, [&Out](int X, int Y, int Length) {
    AppendNumbers(Out, X);
    Out += ' ';
    AppendNumbers(Out, Y);
    Out += ' ';
    AppendNumbers(Out, Length);
    Out += " 1 re\n";
  });
  return Symbol;
}

void TLabelSheet::Add(const TLabelSymbol& Symbol, const TLabelCaption& Caption) {
  const int PerPage = F->Layout.Columns * F->Layout.Rows;
  if (F->Index == PerPage) {
    F->FinishPage();
    if (F->CutMarks)
      F->DrawCutMarks();
  }
  const int Column = F->Index % F->Layout.Columns, Row = F->Index / F->Layout.Columns;
  ++F->Index;
  const TSheetLayout& L = F->Layout;
  const double LeftMm = L.First.x() + Column * (L.Label.width() + L.Gap.width());
  const double TopMm = L.First.y() + Row * (L.Label.height() + L.Gap.height());
  const double SideMm = SymbolSideMm(Caption);
  const double BlockMm = SideMm + Caption.RoomMm();
  const QRectF Square(LeftMm + (L.Label.width() - SideMm) / 2,
                      TopMm + (L.Label.height() - BlockMm) / 2, SideMm, SideMm);
  if (Symbol.Scene.isEmpty())
    F->DrawRuns(Symbol, Square);
  else
    F->DrawScene(Symbol, Square);
  if (!Caption.Lines.isEmpty())
    F->DrawCaption(Caption, QRectF(LeftMm + CaptionEdgeMm, Square.bottom(),
                                   L.Label.width() - 2 * CaptionEdgeMm, Caption.BandMm));
}

void TLabelSheet::End() {
  if (!F->Open)
    return;
  F->FinishPage();
  F->WriteFonts();
  QByteArray Kids;
  for (const int Page : F->Pages)
    Kids += QByteArray::number(Page) + " 0 R ";
  F->WriteObject(2, "<< /Type /Pages /Kids [" + Kids + "] /Count " +
                        QByteArray::number(int(F->Pages.size())) + " >>");
  F->Pdf.Finish(1, 3);
  F->Open = false;
}
