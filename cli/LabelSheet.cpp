// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/LabelSheet.h"

#include "barcode/CaptionLayout.h"
#include "barcode/PdfSheet.h"
#include "barcode/PdfWriter.h"
#include "cli/CommandTexts.h"

#include <QIODevice>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerMm = 72 / MmPerInch;

} // namespace

// The sheet's layout on pages of TPdfSheet, which writes them page by page so that memory
// stays flat and every size is exact (QPdfWriter rounds page sizes to whole points and costs
// milliseconds a label).
struct TLabelSheet::TState {
  TState(QIODevice& D, const TSheetLayout& L, int Q, QRgb Dk, QRgb Lt, bool C)
      : Device(D), Layout(L), QuietZone(Q), Dark(Dk), Light(Lt), CutMarks(C),
        Pdf(D, L.Page, Dk, Lt) {}

  QIODevice& Device;
  TSheetLayout Layout;
  int QuietZone;
  QRgb Dark, Light;
  bool CutMarks;
  TPdfSheet Pdf;
  int Index = 0; // of the next label on its page

  // Short lines in the margins, in line with the labels' edges.
  void DrawCutMarks() {
    const double Room = 1, Length = 5;
    const QSizeF Page = Layout.Page;
    const double Top = Layout.First.y(), Left = Layout.First.x();
    const double Bottom =
        Top + Layout.Rows * Layout.Label.height() + (Layout.Rows - 1) * Layout.Gap.height();
    const double Right =
        Left + Layout.Columns * Layout.Label.width() + (Layout.Columns - 1) * Layout.Gap.width();
    std::vector<QLineF> Lines;
    const auto Line = [&Lines](double X1, double Y1, double X2, double Y2) {
      Lines.emplace_back(X1, Y1, X2, Y2);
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
    Pdf.DrawLines(Lines);
  }

  // Over the labels, so that no code's light square hides an edge.
  void FinishPage() {
    if (!Layout.Outline)
      return;
    std::vector<QRectF> Boxes;
    Boxes.reserve(std::size_t(Layout.Columns * Layout.Rows));
    for (int I = 0; I < Layout.Columns * Layout.Rows; ++I)
      Boxes.push_back(LabelBox(Layout, I));
    Pdf.DrawOutlines(Boxes, Layout.CornerMm, Layout.Round);
  }
};

TLabelSheet::TLabelSheet(QIODevice& Device, const TSheetLayout& Layout, int QuietZone, QRgb Dark,
                         QRgb Light, bool CutMarks)
    : F(std::make_unique<TState>(Device, Layout, QuietZone, Dark, Light, CutMarks)) {}

TLabelSheet::~TLabelSheet() = default;

QString TLabelSheet::Begin() {
  const QSizeF Page = F->Layout.Page;
  // PDF viewers take pages up to 200 inches.
  if (!(Page.width() > 0 && Page.height() > 0 && Page.width() <= 200 * MmPerInch &&
        Page.height() <= 200 * MmPerInch))
    return QString::fromUtf8(CliText::SheetPageSize.Text);
  if (!F->Device.isWritable())
    return F->Device.errorString();
  F->Pdf.Begin();
  if (F->CutMarks)
    F->DrawCutMarks();
  // The labels before the first free one on a sheet already partly used stay empty.
  F->Index = F->Layout.Start;
  return {};
}

double TLabelSheet::SymbolSideMm(const TLabelCaption& Caption) const {
  const QSizeF Label = LabelContent(F->Layout, LabelBox(F->Layout, 0)).size();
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
  Symbol.Runs = PdfRuns(Modules);
  return Symbol;
}

void TLabelSheet::Add(const TLabelSymbol& Symbol, const TLabelCaption& Caption) {
  const int PerPage = F->Layout.Columns * F->Layout.Rows;
  if (F->Index == PerPage) {
    F->FinishPage();
    F->Pdf.NextPage();
    F->Index = 0;
    if (F->CutMarks)
      F->DrawCutMarks();
  }
  const QRectF Box = LabelContent(F->Layout, LabelBox(F->Layout, F->Index++));
  const double SideMm = SymbolSideMm(Caption);
  const double BlockMm = SideMm + Caption.RoomMm();
  const QRectF Square(Box.left() + (Box.width() - SideMm) / 2,
                      Box.top() + (Box.height() - BlockMm) / 2, SideMm, SideMm);
  if (Symbol.Scene.isEmpty())
    F->Pdf.DrawRuns(Symbol.Runs, Symbol.Modules, F->QuietZone, Square);
  else
    F->Pdf.DrawScene(Symbol.Scene, Symbol.SizeMm, Symbol.Logo, Square);
  if (!Caption.Lines.isEmpty())
    F->Pdf.DrawText(Caption.Text, Caption.Lines, Caption.FontMm,
                    QRectF(Box.left() + CaptionEdgeMm, Square.bottom(),
                           Box.width() - 2 * CaptionEdgeMm, Caption.BandMm));
}

void TLabelSheet::End() {
  if (F->Pdf.Open())
    F->FinishPage();
  F->Pdf.End();
}
