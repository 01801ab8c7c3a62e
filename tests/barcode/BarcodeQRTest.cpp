// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/BarcodeQR.h"

#include "support/Decode.h"
#include "support/LibraryCalls.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QRgb Untouched = qRgb(255, 0, 0);

std::string Letters(std::size_t Count, char Letter = 'a') {
  return std::string(Count, Letter);
}

// The symbol as saved at one pixel per module; a null image when nothing was written.
QImage SavedSymbol(TBarcodeQR& Barcode) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("symbol.png"));
  Barcode.SaveToFile(Name.toStdString());
  return QImage(Name);
}

class BarcodeQRTest : public ::testing::Test {
protected:
  void SetUp() override { LibraryCalls() = {}; }
  void TearDown() override {
    EXPECT_EQ(LibraryCalls().Live, 0) << "a symbol was not freed";
    EXPECT_EQ(LibraryCalls().LiveInputs, 0) << "an input was not freed";
  }
};

struct TClimbCase {
  const char* Why;
  std::string Text;
  TBarcodeQR_ECCLevel Level;
  TBarcodeQR_ECCLevel Used;
  int Width; // 0: no symbol
  int Encodes;
  int Probes; // sizes learnt without encoding
};

TEST_F(BarcodeQRTest, ChoosesTheLevelByClimbingWhileTheSymbolDoesNotGrow) {
  const TClimbCase Cases[] = {
      {"one letter fits every level at 21", "A", eBarcodeQR_ECCLevel_Auto, eBarcodeQR_ECCLevel_H,
       21, 1, 4},
      {"Q grows 24 letters to 29", Letters(24), eBarcodeQR_ECCLevel_Auto, eBarcodeQR_ECCLevel_M, 25,
       1, 3},
      {"a fixed level is one call", Letters(24), eBarcodeQR_ECCLevel_M, eBarcodeQR_ECCLevel_Auto,
       25, 1, 0},
      {"fixed H", Letters(24), eBarcodeQR_ECCLevel_H, eBarcodeQR_ECCLevel_Auto, 29, 1, 0},
      {"M holds no symbol: L is kept", Letters(2400), eBarcodeQR_ECCLevel_Auto,
       eBarcodeQR_ECCLevel_L, 161, 1, 2},
      {"the largest symbol", Letters(2953), eBarcodeQR_ECCLevel_Auto, eBarcodeQR_ECCLevel_L, 177, 1,
       2},
      {"empty text asks nothing", "", eBarcodeQR_ECCLevel_Auto, eBarcodeQR_ECCLevel_Auto, 0, 0, 0},
      {"too long for any symbol", Letters(7090, '1'), eBarcodeQR_ECCLevel_Auto,
       eBarcodeQR_ECCLevel_L, 0, 0, 0},
      {"L holds no symbol", Letters(2954), eBarcodeQR_ECCLevel_Auto, eBarcodeQR_ECCLevel_L, 0, 0,
       1},
      {"too long at a fixed level", Letters(3000), eBarcodeQR_ECCLevel_L, eBarcodeQR_ECCLevel_Auto,
       0, 1, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    LibraryCalls() = {};
    TBarcodeQR Barcode;
    Barcode.SetText(Case.Text);
    Barcode.SetECCLevel(Case.Level);
    EXPECT_EQ(LibraryCalls().Encodes, 0) << "setting must not encode";
    const QImage Symbol = SavedSymbol(Barcode);
    EXPECT_EQ(LibraryCalls().Encodes, Case.Encodes);
    EXPECT_EQ(LibraryCalls().Probes, Case.Probes);
    EXPECT_EQ(LibraryCalls().Live, 0);
    EXPECT_EQ(Barcode.GetUsedECCLevel(), Case.Used);
    EXPECT_EQ(Symbol.isNull() ? 0 : Symbol.width(), Case.Width);
    if (Case.Width > 0) {
      EXPECT_EQ(DecodeQR(Symbol, true), Case.Text);
    }
  }
}

// The climb learns sizes without encoding; what it keeps must be exactly the symbol that
// encoding at every level and keeping the last one that did not grow gives.
TEST_F(BarcodeQRTest, TheClimbKeepsTheSymbolThatEncodingEveryLevelKeeps) {
  const std::string Texts[] = {"https://example.org/item/000123?ref=batch",
                               "WIFI:T:WPA;S:Café;P:p\\;a\\:s\"s;;",
                               std::string("a\0b", 3),
                               "0123456789012345678901234567890123456789",
                               "HELLO WORLD 1234 hello",
                               std::string(271, 'x') + "ü"};
  for (const std::string& Text : Texts) {
    SCOPED_TRACE(Text);
    TBarcodeQR Barcode;
    Barcode.SetText(Text);
    QImage Kept;
    TBarcodeQR_ECCLevel KeptLevel = eBarcodeQR_ECCLevel_L;
    for (auto Level : {eBarcodeQR_ECCLevel_L, eBarcodeQR_ECCLevel_M, eBarcodeQR_ECCLevel_Q,
                       eBarcodeQR_ECCLevel_H}) {
      Barcode.SetECCLevel(Level);
      const QImage Candidate = Barcode.GetModules();
      if (!Kept.isNull() && (Candidate.isNull() || Candidate.width() > Kept.width()))
        break;
      Kept = Candidate;
      KeptLevel = Level;
    }
    Barcode.SetECCLevel(eBarcodeQR_ECCLevel_Auto);
    EXPECT_EQ(Barcode.GetModules(), Kept);
    EXPECT_EQ(Barcode.GetUsedECCLevel(), KeptLevel);
  }
}

TEST_F(BarcodeQRTest, KeepsLetterCaseAndBytes) {
  for (const std::string Text : {"abcXYZ", "Grüße\r\nあ", "100% & more"}) {
    TBarcodeQR Barcode;
    Barcode.SetText(Text);
    EXPECT_EQ(DecodeQR(SavedSymbol(Barcode), true), Text);
  }
}

TEST_F(BarcodeQRTest, MarksUTF8AndCountsEveryByteOnlyWhereThePayloadNeedsIt) {
  const struct {
    std::string Text;
    TBarcodeQR_ECCLevel Level;
    int ECIHeaders, InputEncodes, Encodes;
    const char* Why;
  } Cases[] = {
      {"Grüße aus Köln", eBarcodeQR_ECCLevel_Auto, 5, 1, 1, "UTF-8 header at every climb step"},
      {"Müller", eBarcodeQR_ECCLevel_Q, 1, 1, 1, "one header at a fixed level"},
      {std::string("abc\0def", 7), eBarcodeQR_ECCLevel_M, 0, 1, 1, "NUL: ASCII, by length"},
      {std::string("ä\0", 3), eBarcodeQR_ECCLevel_M, 1, 1, 1, "both at once"},
      {"plain ASCII", eBarcodeQR_ECCLevel_Auto, 0, 0, 1, "as before: the string call"},
      {"", eBarcodeQR_ECCLevel_Auto, 0, 0, 0, "empty asks nothing"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    LibraryCalls() = {};
    TBarcodeQR Barcode;
    Barcode.SetText(Case.Text);
    Barcode.SetECCLevel(Case.Level);
    const QImage Symbol = SavedSymbol(Barcode);
    EXPECT_EQ(LibraryCalls().ECIHeaders, Case.ECIHeaders);
    if (Case.ECIHeaders > 0) {
      EXPECT_EQ(LibraryCalls().LastECI, 26u);
    }
    EXPECT_EQ(LibraryCalls().InputEncodes, Case.InputEncodes);
    EXPECT_EQ(LibraryCalls().Encodes, Case.Encodes);
    EXPECT_EQ(LibraryCalls().LiveInputs, 0);
    if (!Case.Text.empty()) {
      EXPECT_EQ(DecodeQR(Symbol, true), Case.Text);
    }
  }
  // The header costs room: 2,953 bytes fill version 40 at L, so 2,953 UTF-8 bytes do not.
  TBarcodeQR Barcode;
  Barcode.SetText(std::string(2951, 'a') + "ä");
  EXPECT_EQ(Barcode.GetModules().width(), 0);
  Barcode.SetText(std::string(2949, 'a') + "ä");
  EXPECT_EQ(Barcode.GetModules().width(), 177);
}

struct TDrawCase {
  const char* Why;
  std::string Text;
  TRect Rect;
  int ModuleSize; // 0: nothing drawn
};

TEST_F(BarcodeQRTest, DrawsAtTheLargestWholeModuleSizeInTheTopLeftCorner) {
  const TDrawCase Cases[] = {
      {"wide rectangle", "A", {10, 20, 210, 170}, 7}, {"exact fit", "A", {0, 0, 63, 63}, 3},
      {"tall rectangle", "A", {5, 5, 47, 400}, 2},    {"too narrow", "A", {0, 0, 20, 500}, 0},
      {"inverted", "A", {100, 0, 50, 100}, 0},        {"empty text", "", {0, 0, 200, 200}, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    TBarcodeQR Barcode;
    Barcode.SetText(Case.Text);
    QImage Canvas(300, 400, QImage::Format_RGB32);
    Canvas.fill(Untouched);
    {
      QPainter Painter(&Canvas);
      Barcode.Draw(Painter, Case.Rect);
    }
    EXPECT_EQ(LibraryCalls().Live, 0);
    const int Side = 21 * Case.ModuleSize;
    const QRect Symbol(Case.Rect.Left, Case.Rect.Top, Side, Side);
    int Changed = 0;
    for (int Y = 0; Y < Canvas.height(); ++Y)
      for (int X = 0; X < Canvas.width(); ++X)
        if (!Symbol.contains(X, Y) && Canvas.pixel(X, Y) != Untouched)
          ++Changed;
    EXPECT_EQ(Changed, 0) << "pixels outside the symbol were painted";
    if (Case.ModuleSize == 0)
      continue;
    const QImage Drawn = Canvas.copy(Symbol);
    EXPECT_EQ(Drawn.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(Drawn.pixel(Side - 1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(Drawn.pixel(0, Side - 1), qRgb(0, 0, 0));
    EXPECT_EQ(DecodeQR(Drawn, true), Case.Text);
    // Every pixel of a module has its module's colour.
    const QImage Modules = Drawn.scaled(21, 21);
    EXPECT_EQ(Drawn, Modules.scaled(Side, Side));
  }
}

TEST_F(BarcodeQRTest, DrawsTheLargestSymbolIntoThePaintBoxArea) {
  TBarcodeQR Barcode;
  Barcode.SetText(Letters(2953));
  QImage Canvas(446, 409, QImage::Format_RGB32);
  Canvas.fill(Qt::white);
  QPainter Painter(&Canvas);
  Barcode.Draw(Painter, {20, 20, 426, 389});
  Painter.end();
  EXPECT_EQ(DecodeQR(Canvas.copy(20, 20, 354, 354), true), Letters(2953));
}

TEST_F(BarcodeQRTest, EveryEncodingIsReleasedEvenWhenTheSaveFails) {
  TBarcodeQR Barcode;
  Barcode.SetText("A");
  QTemporaryDir Dir;
  EXPECT_THROW(Barcode.SaveToFile(Dir.filePath("symbol.gif").toStdString()), std::runtime_error);
  EXPECT_THROW(Barcode.SaveToFile(Dir.filePath("missing/symbol.png").toStdString()),
               std::runtime_error);
  EXPECT_EQ(LibraryCalls().Encodes, 2);
}

} // namespace
