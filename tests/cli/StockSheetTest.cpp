// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Label sheets on a maker's stock (--stock), or described by hand, through the built
// program: each page rendered by pdftoppm, every code found by zxing-cpp, its centre
// compared with where the maker's published dimensions put the label.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include "support/Decode.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

constexpr double MmPerInch = 25.4;
constexpr int Dpi = 200;

// A sheet as its maker publishes it, in mm.
struct TPublished {
  double Top, Left, Width, Height, Across, Down; // Across and Down: the pitches
  int Columns, Rows;
};
constexpr TPublished L7160{15.15, 7.25, 63.5, 38.1, 66.0, 38.1, 3, 7};
constexpr TPublished Avery5160{0.5 * MmPerInch,
                               0.1875 * MmPerInch,
                               2.625 * MmPerInch,
                               1 * MmPerInch,
                               2.75 * MmPerInch,
                               1 * MmPerInch,
                               3,
                               10};

// The centre of the label at Row and Column (from 0).
QPointF Centre(const TPublished& Sheet, int Row, int Column) {
  return {Sheet.Left + Column * Sheet.Across + Sheet.Width / 2,
          Sheet.Top + Row * Sheet.Down + Sheet.Height / 2};
}

class StockSheetTest : public TFolderTest {
protected:
  // Rows "L1" to "L<Count>", one a label, with no caption: each code centred on its label.
  void WriteRows(int Count) {
    QByteArray Csv = "text\n";
    for (int I = 1; I <= Count; ++I)
      Csv += "L" + QByteArray::number(I) + "\n";
    Write("rows.csv", Csv);
  }
  TRun Batch(const QStringList& Options) {
    return RunPixmark(
        QStringList{"batch", "rows.csv", "--kind", "text", "-o", "labels.pdf", "--caption", ""} +
            Options,
        Folder.path());
  }
  // Each page's codes, payload to centre in mm from the page's top-left corner. zxing-cpp
  // pairs the finder patterns of symbols in a grid wrongly, so each label is read on its
  // own, from its place on the sheet with a few mm around it.
  std::vector<std::map<std::string, QPointF>> Pages(const TPublished& Sheet) {
    QTemporaryDir Rendered;
    EXPECT_EQ(QProcess::execute(
                  QStringLiteral(PIXMARK_PDFTOPPM),
                  {"-r", QString::number(Dpi), "-png", Path("labels.pdf"), Rendered.filePath("p")}),
              0);
    const double Pixels = Dpi / MmPerInch, Around = 3;
    std::vector<std::map<std::string, QPointF>> Result;
    for (const QString& Name :
         QDir(Rendered.path()).entryList({"p*.png"}, QDir::Files, QDir::Name)) {
      const QImage Page(Rendered.filePath(Name));
      std::map<std::string, QPointF> Codes;
      for (int Row = 0; Row < Sheet.Rows; ++Row)
        for (int Column = 0; Column < Sheet.Columns; ++Column) {
          const QPointF Middle = Centre(Sheet, Row, Column);
          const QRect Cell =
              QRectF((Middle.x() - Sheet.Width / 2 - Around) * Pixels,
                     (Middle.y() - Sheet.Height / 2 - Around) * Pixels,
                     (Sheet.Width + 2 * Around) * Pixels, (Sheet.Height + 2 * Around) * Pixels)
                  .toAlignedRect()
                  .intersected(Page.rect());
          for (const TFoundQR& Code : FindQRs(Page.copy(Cell)))
            Codes[Code.Payload] = (Code.Centre + Cell.topLeft()) / Pixels;
        }
      Result.push_back(Codes);
    }
    return Result;
  }
};

TEST_F(StockSheetTest, EachCodeSitsWhereTheMakersDimensionsPutItsLabel) {
  struct TPlace {
    int Page, Row, Column;
  };
  const struct {
    const char* Why;
    QStringList Options;
    TPublished Sheet;
    int Labels;
    std::vector<TPlace> Places; // of the labels in row order; empty: the whole sheet across
  } Cases[] = {
      {"an A4 stock, filled across", {"--stock", "L7160"}, L7160, 21, {}},
      {"US Letter with a gap across and none down", {"--stock", "5160"}, Avery5160, 30, {}},
      {"the same stock described by hand",
       {"--sheet", "Letter", "--label", "2.625x1in", "--grid", "3x10", "--margin", "0.5,0.1875in",
        "--gap", "0.125,0in"},
       Avery5160,
       30,
       {}},
      {"the thin outlines of a test print leave the codes readable",
       {"--stock", "l7160", "--outline"},
       L7160,
       21,
       {}},
      {"a partly used sheet: the first four labels stay empty",
       {"--stock", "L7160", "--start", "5"},
       L7160,
       3,
       {{0, 1, 1}, {0, 1, 2}, {0, 2, 0}}},
      {"the start as row and column",
       {"--stock", "5160", "--start", "2,3"},
       Avery5160,
       2,
       {{0, 1, 2}, {0, 2, 0}}},
      {"only the first sheet starts late",
       {"--stock", "L7160", "--start", "20"},
       L7160,
       4,
       {{0, 6, 1}, {0, 6, 2}, {1, 0, 0}, {1, 0, 1}}},
      {"columns first, as some stock is cut",
       {"--stock", "L7160", "--order", "down"},
       L7160,
       9,
       {{0, 0, 0},
        {0, 1, 0},
        {0, 2, 0},
        {0, 3, 0},
        {0, 4, 0},
        {0, 5, 0},
        {0, 6, 0},
        {0, 0, 1},
        {0, 1, 1}}},
      {"columns first from row 6 of the second column",
       {"--stock", "L7160", "--order", "down", "--start", "6,2"},
       L7160,
       3,
       {{0, 5, 1}, {0, 6, 1}, {0, 0, 2}}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    WriteRows(Case.Labels);
    const TRun Run = Batch(Case.Options);
    ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
    const auto Found = Pages(Case.Sheet);
    std::vector<TPlace> Places = Case.Places;
    for (int I = 0; Places.empty() || int(Places.size()) < Case.Labels; ++I)
      Places.push_back({0, I / Case.Sheet.Columns, I % Case.Sheet.Columns});
    ASSERT_EQ(int(Found.size()), Places.back().Page + 1);
    for (int I = 0; I < Case.Labels; ++I) {
      const std::string Payload = "L" + std::to_string(I + 1);
      SCOPED_TRACE(Payload);
      const TPlace& Place = Places[I];
      const auto Code = Found[Place.Page].find(Payload);
      ASSERT_NE(Code, Found[Place.Page].end()) << "the code is on its page";
      const QPointF Wanted = Centre(Case.Sheet, Place.Row, Place.Column);
      EXPECT_NEAR(Code->second.x(), Wanted.x(), 0.5);
      EXPECT_NEAR(Code->second.y(), Wanted.y(), 0.5);
    }
    std::size_t Codes = 0;
    for (const auto& Page : Found)
      Codes += Page.size();
    EXPECT_EQ(Codes, std::size_t(Case.Labels)) << "the labels before the start stay empty";
  }
}

// A printer's drift, found by a test print, moves every label by the same amount.
TEST_F(StockSheetTest, AnOffsetMovesEveryLabel) {
  WriteRows(30);
  const TRun Run = Batch({"--stock", "5160", "--offset", "1.5,-2mm"});
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  const auto Found = Pages(Avery5160);
  ASSERT_EQ(Found.size(), 1u);
  ASSERT_EQ(Found[0].size(), 30u);
  for (int I = 0; I < 30; ++I) {
    SCOPED_TRACE(I);
    const QPointF Wanted = Centre(Avery5160, I / 3, I % 3) + QPointF(1.5, -2);
    const QPointF Code = Found[0].at("L" + std::to_string(I + 1));
    EXPECT_NEAR(Code.x(), Wanted.x(), 0.5);
    EXPECT_NEAR(Code.y(), Wanted.y(), 0.5);
  }
}

// --outline draws each label's edge, and only with it.
TEST_F(StockSheetTest, TheOutlineDrawsTheLabelsEdges) {
  WriteRows(1);
  for (const bool Outline : {false, true}) {
    SCOPED_TRACE(Outline);
    QStringList Options{"--stock", "L7160"};
    if (Outline)
      Options << "--outline";
    ASSERT_EQ(Batch(Options).Status, 0);
    QTemporaryDir Rendered;
    ASSERT_EQ(QProcess::execute(QStringLiteral(PIXMARK_PDFTOPPM),
                                {"-r", QString::number(Dpi), "-png", "-singlefile",
                                 Path("labels.pdf"), Rendered.filePath("p")}),
              0);
    const QImage Page(Rendered.filePath("p.png"));
    // The lowest label's bottom edge, in the middle of the empty last column.
    const QPointF Edge = Centre(L7160, 6, 2) + QPointF(0, L7160.Height / 2);
    int Darkest = 255;
    for (int Dy = -3; Dy <= 3; ++Dy)
      Darkest = std::min(Darkest, qGray(Page.pixel(int(Edge.x() / MmPerInch * Dpi),
                                                   int(Edge.y() / MmPerInch * Dpi) + Dy)));
    if (Outline)
      EXPECT_LT(Darkest, 200);
    else
      EXPECT_EQ(Darkest, 255);
  }
}

// Bad stock, start and offset are refused with why, and nothing is written.
TEST_F(StockSheetTest, RefusesWhatTheSheetCannotTake) {
  WriteRows(3);
  const struct {
    const char* Why;
    QStringList Options;
    const char* Error;
  } Cases[] = {
      {"a stock that does not exist lists those that do",
       {"--stock", "L9999"},
       "unknown stock 'L9999'; stocks: L7160,"},
      {"a stock and a grid of its own",
       {"--stock", "L7160", "--grid", "2x2"},
       "--stock and --grid"},
      {"a stock and a label size",
       {"--label", "70x37mm", "--stock", "5160"},
       "--stock and --label"},
      {"a start beyond the sheet",
       {"--stock", "L7160", "--start", "22"},
       "--start 22 is beyond the sheet, which holds 21 labels"},
      {"a start below the last row",
       {"--stock", "L7160", "--start", "8,1"},
       "--start 8,1 is beyond the sheet, which has 7 rows and 3 columns"},
      {"a start right of the last column",
       {"--stock", "5160", "--start", "1,4"},
       "--start 1,4 is beyond the sheet, which has 10 rows and 3 columns"},
      {"a start of nothing", {"--stock", "5160", "--start", "0"}, "--start 0:"},
      {"an offset that pushes labels off the page",
       {"--stock", "L7160", "--offset", "8,0"},
       "--offset moves labels 0.75 mm off the page"},
      {"an offset off the top",
       {"--grid", "2x2", "--margin", "5", "--offset", "0,-6mm"},
       "--offset moves labels 1.00 mm off the page"},
      {"an offset with one number", {"--stock", "L7160", "--offset", "1"}, "--offset 1:"},
      {"three margins", {"--margin", "1,2,3"}, "--margin 1,2,3:"},
      {"three gaps", {"--gap", "1,2,3"}, "--gap 1,2,3:"},
      {"an order that is none", {"--order", "diagonal"}, "--order diagonal:"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = Batch(Case.Options);
    EXPECT_EQ(Run.Status, 2) << Run.Err.constData();
    EXPECT_TRUE(Run.Err.contains(Case.Error)) << Run.Err.constData();
    EXPECT_FALSE(QFile::exists(Path("labels.pdf")));
  }
}

TEST_F(StockSheetTest, SheetOptionsWithOneFileARowAreRefused) {
  WriteRows(3);
  for (const char* Option : {"--stock=L7160", "--grid=2x2", "--start=5", "--outline"}) {
    SCOPED_TRACE(Option);
    const TRun Run = RunPixmark({"batch", "rows.csv", "--kind", "text", "-o", "codes/{row}.png",
                                 QString::fromLatin1(Option)},
                                Folder.path());
    EXPECT_EQ(Run.Status, 2) << Run.Err.constData();
    EXPECT_TRUE(Run.Err.contains("lays out label sheets, but -o 'codes/{row}.png' writes one file"))
        << Run.Err.constData();
    EXPECT_FALSE(QFile::exists(Path("codes")));
  }
}

TEST_F(StockSheetTest, StockListPrintsEveryStock) {
  const TRun Run = RunPixmark({"batch", "--stock", "list"}, Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  for (const char* Line : {"L7160    Avery  A4     3x7   21 63.5 x 38.1 mm",
                           "5160     Avery  Letter 3x10  30 66.7 x 25.4 mm"})
    EXPECT_TRUE(Run.Out.contains(Line)) << Run.Out.constData();
}

} // namespace
