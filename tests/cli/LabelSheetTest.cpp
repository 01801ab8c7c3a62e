// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a label sheet's labels go (LayOutSheet) and the sizes that "pixmark batch" reads
// for --sheet, --label, --grid, --margin, --gap, --offset and --start, in millimetres. What the
// labels hold is proved through the program, on the drawn pages (BatchTest, LabelCaptionTest).
#include "cli/LabelSheet.h"
#include "cli/CommandTexts.h"
#include "cli/LabelStock.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Near = 1e-9;

std::string Shown(const std::optional<QSizeF>& Size) {
  return Size ? std::to_string(Size->width()) + " x " + std::to_string(Size->height()) : "none";
}

TEST(LabelSheetTest, LayOutSheetPlacesTheLabelsAsTheOptionsAsk) {
  const QSizeF A4(210, 297);
  const struct {
    const char* Why;
    TSheetRequest Request;
    int Columns, Rows;
    QSizeF Label;
    QPointF First;
    double Gap;
  } Cases[] = {
      {"no option: 3 x 8 inside 10 mm",
       {A4, {}, {}, {}, {}},
       3,
       8,
       {190.0 / 3, 277.0 / 8},
       {10, 10},
       0},
      {"a grid alone fills the page inside the default margin",
       {{100, 100}, QSize(2, 2), {}, {}, {}},
       2,
       2,
       {40, 40},
       {10, 10},
       0},
      {"a grid with margin 0 takes the whole page",
       {{100, 100}, QSize(2, 2), {}, 0.0, {}},
       2,
       2,
       {50, 50},
       {0, 0},
       0},
      {"the gap comes off the labels, not the margin",
       {A4, QSize(2, 3), {}, 10.0, QSizeF(5, 5)},
       2,
       3,
       {92.5, 89},
       {10, 10},
       5},
      {"a Letter page is no A4",
       {{215.9, 279.4}, {}, {}, {}, {}},
       3,
       8,
       {195.9 / 3, 259.4 / 8},
       {10, 10},
       0},
      {"a label alone: as many as fit, centred",
       {A4, {}, QSizeF(60, 30), {}, {}},
       3,
       9,
       {60, 30},
       {15, 13.5},
       0},
      {"a margin bounds how many fit, the grid is still centred",
       {A4, {}, QSizeF(60, 30), 20.0, {}},
       2,
       8,
       {60, 30},
       {45, 28.5},
       0},
      {"gaps count between labels, not after the last",
       {A4, {}, QSizeF(60, 30), {}, QSizeF(5, 5)},
       3,
       8,
       {60, 30},
       {10, 11},
       5},
      {"label and grid without a margin: centred",
       {A4, QSize(3, 8), QSizeF(70, 37), {}, {}},
       3,
       8,
       {70, 37},
       {0, 0.5},
       0},
      {"label, grid and margin: at the margin from the top-left corner",
       {A4, QSize(2, 2), QSizeF(50, 50), 15.0, {}},
       2,
       2,
       {50, 50},
       {15, 15},
       0},
      {"a label of exactly the smallest size",
       {{5, 5}, {}, QSizeF(5, 5), {}, {}},
       1,
       1,
       {5, 5},
       {0, 0},
       0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QString Error;
    const auto Layout = LayOutSheet(Case.Request, Error);
    ASSERT_TRUE(Layout) << Error.toStdString();
    EXPECT_EQ(Layout->Page, Case.Request.Page);
    EXPECT_EQ(Layout->Columns, Case.Columns);
    EXPECT_EQ(Layout->Rows, Case.Rows);
    EXPECT_NEAR(Layout->Label.width(), Case.Label.width(), Near);
    EXPECT_NEAR(Layout->Label.height(), Case.Label.height(), Near);
    EXPECT_NEAR(Layout->First.x(), Case.First.x(), Near);
    EXPECT_NEAR(Layout->First.y(), Case.First.y(), Near);
    EXPECT_NEAR(Layout->Gap.width(), Case.Gap, Near);
    EXPECT_NEAR(Layout->Gap.height(), Case.Gap, Near);
  }
}

// Margins and gaps that differ by side, as stock such as Avery 5160 has them.
TEST(LabelSheetTest, MarginsAndGapsMayDifferBySide) {
  const QSizeF A4(210, 297);
  const struct {
    const char* Why;
    TSheetRequest Request;
    int Columns, Rows;
    QSizeF Label;
    QPointF First;
    QSizeF Gap;
  } Cases[] = {
      {"a grid inside four margins",
       {{100, 100}, QSize(2, 2), {}, TMargins(10, 20, 30, 0), {}},
       2,
       2,
       {40, 30},
       {0, 10},
       {0, 0}},
      {"a grid with a gap across only",
       {{100, 100}, QSize(2, 2), {}, 0.0, QSizeF(10, 0)},
       2,
       2,
       {45, 50},
       {0, 0},
       {10, 0}},
      {"a label size centred between uneven margins",
       {A4, {}, QSizeF(60, 30), TMargins(0, 0, 30, 30), {}},
       3,
       8,
       {60, 30},
       {(210 - 180 + 30) / 2.0, (297 - 240 - 30) / 2.0},
       {0, 0}},
      {"gaps across and down count apart",
       {A4, {}, QSizeF(60, 30), {}, QSizeF(10, 0)},
       3,
       9,
       {60, 30},
       {5, 13.5},
       {10, 0}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QString Error;
    const auto Layout = LayOutSheet(Case.Request, Error);
    ASSERT_TRUE(Layout) << Error.toStdString();
    EXPECT_EQ(Layout->Columns, Case.Columns);
    EXPECT_EQ(Layout->Rows, Case.Rows);
    EXPECT_NEAR(Layout->Label.width(), Case.Label.width(), Near);
    EXPECT_NEAR(Layout->Label.height(), Case.Label.height(), Near);
    EXPECT_NEAR(Layout->First.x(), Case.First.x(), Near);
    EXPECT_NEAR(Layout->First.y(), Case.First.y(), Near);
    EXPECT_NEAR(Layout->Gap.width(), Case.Gap.width(), Near);
    EXPECT_NEAR(Layout->Gap.height(), Case.Gap.height(), Near);
  }
}

TEST(LabelSheetTest, MarginsGapsOffsetsAndStartsAreReadAsListed) {
  const auto Margins = [](const char* Text) {
    const auto M = ParseMargins(Text);
    return M ? std::to_string(M->Top) + " " + std::to_string(M->Right) + " " +
                   std::to_string(M->Bottom) + " " + std::to_string(M->Left)
             : "none";
  };
  const auto Pair = [](std::optional<QSizeF> Size) { return Shown(Size); };
  const auto Point = [](std::optional<QPointF> P) {
    return P ? Shown(QSizeF(P->x(), P->y())) : "none";
  };
  const auto Start = [](const char* Text) {
    const auto S = ParseStart(Text);
    return S ? std::to_string(S->Number) + " " + std::to_string(S->Row) + "," +
                   std::to_string(S->Column)
             : "none";
  };
  const auto Four = [](double T, double R, double B, double L) {
    return std::to_string(T) + " " + std::to_string(R) + " " + std::to_string(B) + " " +
           std::to_string(L);
  };
  const struct {
    const char* Why;
    std::string Got, Wanted;
  } Cases[] = {
      {"one margin for all sides", Margins("5"), Four(5, 5, 5, 5)},
      {"top and sides", Margins("12.7,4.8mm"), Four(12.7, 4.8, 12.7, 4.8)},
      {"the last unit is that of bare numbers", Margins("0.5,0.1875in"),
       Four(12.7, 4.7625, 12.7, 4.7625)},
      {"each its own unit", Margins("1in,0mm"), Four(25.4, 0, 25.4, 0)},
      {"four sides, clockwise from the top", Margins("1,2,3,4"), Four(1, 2, 3, 4)},
      {"three sides are not one of the forms", Margins("1,2,3"), "none"},
      {"a negative margin", Margins("-1,2"), "none"},
      {"an empty side", Margins("1,"), "none"},
      {"one gap for both ways", Pair(ParseGap("3mm")), Shown(QSizeF(3, 3))},
      {"across, then down", Pair(ParseGap("0.125,0in")), Shown(QSizeF(3.175, 0))},
      {"three gaps", Pair(ParseGap("1,2,3")), "none"},
      {"an offset may be negative", Point(ParseOffset("-0.5,1.25mm")), Shown(QSizeF(-0.5, 1.25))},
      {"an offset in inches", Point(ParseOffset("+0.1,-0.1in")), Shown(QSizeF(2.54, -2.54))},
      {"an offset is two numbers", Point(ParseOffset("1")), "none"},
      {"a start number", Start("5"), "5 0,0"},
      {"a start row and column", Start("2,3"), "0 2,3"},
      {"no label zero", Start("0"), "none"},
      {"no row zero", Start("0,1"), "none"},
      {"no sign", Start("-1"), "none"},
      {"no third number", Start("1,2,3"), "none"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(Case.Got, Case.Wanted);
  }
}

TEST(LabelSheetTest, LayOutSheetRefusesLabelsThatDoNotFitOrAreTooSmall) {
  const QSizeF A4(210, 297);
  const QString NoFit = QString::fromUtf8(CliText::SheetNoFit.Text);
  const QString TooSmall = QString::fromUtf8(CliText::SheetTooSmall.Text);
  const struct {
    const char* Why;
    TSheetRequest Request;
    QString Error;
  } Cases[] = {
      {"one row more than the page holds", {A4, QSize(3, 9), QSizeF(70, 37), {}, {}}, NoFit},
      {"a margin that pushes the grid past the right edge",
       {A4, QSize(3, 8), QSizeF(70, 37), 1.0, {}},
       NoFit},
      {"a label larger than the page", {A4, {}, QSizeF(300, 300), {}, {}}, NoFit},
      {"a label too large once the margin is off",
       {{100, 100}, {}, QSizeF(90, 90), 10.0, {}},
       NoFit},
      {"a given label narrower than 5 mm", {A4, {}, QSizeF(4.9, 10), {}, {}}, TooSmall},
      {"a given label lower than 5 mm", {A4, {}, QSizeF(10, 4.9), {}, {}}, TooSmall},
      {"a grid whose labels work out below 5 mm", {A4, QSize(50, 80), {}, {}, {}}, TooSmall},
      {"gaps that leave the labels nothing", {A4, QSize(3, 8), {}, {}, QSizeF(100, 100)}, TooSmall},
      {"margins wider than the page", {{100, 100}, QSize(1, 1), {}, 60.0, {}}, TooSmall},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QString Error;
    EXPECT_FALSE(LayOutSheet(Case.Request, Error));
    EXPECT_EQ(Error, Case.Error);
  }
}

TEST(LabelSheetTest, SizesAreReadInMillimetresOrInchesWithTheirUnit) {
  const struct {
    const char* Why;
    const char* Text;
    std::optional<QSizeF> Page, Label;
  } Cases[] = {
      {"a named page", "A4", QSizeF(210, 297), {}},
      {"names in any case", "a4", QSizeF(210, 297), {}},
      {"the other named pages", "A3", QSizeF(297, 420), {}},
      {"", "A5", QSizeF(148, 210), {}},
      {"US pages are in inches", "LETTER", QSizeF(215.9, 279.4), {}},
      {"", "legal", QSizeF(215.9, 355.6), {}},
      {"a name that is none", "A6", {}, {}},
      {"millimetres", "100x150mm", QSizeF(100, 150), QSizeF(100, 150)},
      {"a capital X", "70X37mm", QSizeF(70, 37), QSizeF(70, 37)},
      {"inches, both sides", "8.5x11in", QSizeF(215.9, 279.4), QSizeF(215.9, 279.4)},
      {"no unit is no size", "100x150", {}, {}},
      {"an unknown unit", "10x15cm", {}, {}},
      {"a unit on each side", "100mmx150mm", {}, {}},
      {"one side missing", "x150mm", {}, {}},
      {"a side of zero", "0x150mm", {}, {}},
      {"a negative side", "-5x150mm", {}, {}},
      {"not a number", "nanx150mm", {}, {}},
      {"larger than any printer", "20000x150mm", {}, {}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Why) + " " + Case.Text);
    const auto Page = ParsePageSize(Case.Text), Label = ParseLabelSize(Case.Text);
    EXPECT_EQ(Shown(Page), Shown(Case.Page));
    EXPECT_EQ(Shown(Label), Shown(Case.Label));
    if (Page && Case.Page) {
      EXPECT_NEAR(Page->width(), Case.Page->width(), Near);
      EXPECT_NEAR(Page->height(), Case.Page->height(), Near);
    }
  }
}

TEST(LabelSheetTest, GridsAreColumnsByRowsAndLengthsMayBeZero) {
  const struct {
    const char* Why;
    const char* Text;
    std::optional<QSize> Grid;
  } Grids[] = {
      {"columns first", "3x8", QSize(3, 8)},
      {"a capital X", "2X5", QSize(2, 5)},
      {"a leading zero", "3x08", QSize(3, 8)},
      {"the largest", "999x999", QSize(999, 999)},
      {"four digits", "1000x1", {}},
      {"no rows", "3x", {}},
      {"no columns", "x8", {}},
      {"zero columns", "0x8", {}},
      {"a sign", "-3x8", {}},
      {"a third number", "3x8x2", {}},
      {"a space", " 3x8", {}},
  };
  for (const auto& Case : Grids) {
    SCOPED_TRACE(std::string(Case.Why) + " " + Case.Text);
    EXPECT_EQ(ParseGrid(Case.Text), Case.Grid);
  }
  const struct {
    const char* Why;
    const char* Text;
    std::optional<double> Length;
  } Lengths[] = {
      {"a plain number is millimetres", "5", 5.0},
      {"millimetres", "2.5mm", 2.5},
      {"an inch", "1in", 25.4},
      {"no margin", "0", 0.0},
      {"no margin, with a unit", "0mm", 0.0},
      {"", "0in", 0.0},
      {"negative", "-1", {}},
      {"an unknown unit", "5cm", {}},
      {"a unit alone", "mm", {}},
      {"nothing", "", {}},
  };
  for (const auto& Case : Lengths) {
    SCOPED_TRACE(std::string(Case.Why) + " " + Case.Text);
    const auto Length = ParseLength(Case.Text);
    ASSERT_EQ(Length.has_value(), Case.Length.has_value());
    if (Length) {
      EXPECT_NEAR(*Length, *Case.Length, Near);
    }
  }
}

} // namespace

namespace {

// Where each label goes in the order of filling, and what of a round label holds the code.
TEST(LabelSheetTest, LabelsFillAcrossOrDownAndARoundOneHoldsItsCodeInsideItsCircle) {
  TSheetLayout Layout;
  Layout.Columns = 3;
  Layout.Rows = 2;
  Layout.Label = QSizeF(40, 40);
  Layout.First = QPointF(5, 10);
  Layout.Gap = QSizeF(2, 1);
  const QRectF Fifth = LabelBox(Layout, 4);
  EXPECT_EQ(Fifth, QRectF(5 + 42, 10 + 41, 40, 40)) << "across: row 2, column 2";
  Layout.DownFirst = true;
  EXPECT_EQ(LabelBox(Layout, 4), QRectF(5 + 2 * 42, 10, 40, 40)) << "down: row 1, column 3";
  EXPECT_EQ(LabelContent(Layout, Fifth), Fifth) << "a rectangle holds its code whole";
  Layout.Round = true;
  const QRectF Inside = LabelContent(Layout, Fifth);
  EXPECT_EQ(Inside.center(), Fifth.center());
  // The largest square inside the circle: its corners on it.
  for (const QPointF Corner : {Inside.topLeft(), Inside.bottomRight()})
    EXPECT_NEAR(QLineF(Corner, Fifth.center()).length(), 20, Near);
}

} // namespace

namespace {

// A slip in the stock table shows as a sheet whose labels do not add up to its page.
TEST(LabelSheetTest, EveryStockFillsItsPageEvenlyAcross) {
  for (const TLabelStock& Stock : LabelStocks()) {
    SCOPED_TRACE(Stock.Name);
    TSheetRequest Request;
    Request.Stock = &Stock;
    QString Error;
    const auto Layout = LayOutSheet(Request, Error);
    ASSERT_TRUE(Layout) << Error.toStdString();
    const QRectF Last = LabelBox(*Layout, Layout->Columns * Layout->Rows - 1);
    EXPECT_NEAR(Layout->Page.width() - Last.right(), Stock.LeftMm, 0.1) << "even sides";
    EXPECT_GE(Layout->Page.height() - Last.bottom(), 0);
    EXPECT_GE(Layout->Gap.width(), 0);
    EXPECT_GE(Layout->Gap.height(), 0);
    EXPECT_EQ(FindStock(Stock.Name), &Stock);
  }
  EXPECT_EQ(FindStock("l7160"), FindStock("L7160")) << "names in any case";
  EXPECT_EQ(FindStock("L9999"), nullptr);
}

} // namespace
