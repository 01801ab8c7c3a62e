// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/DocumentSyntax.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

TEST(DocumentSyntaxTest, NumbersAreWrittenAsEveryFormatReadsThem) {
  constexpr auto Three = TDecimals::UpToThree;
  constexpr auto Four = TDecimals::Four;
  const struct {
    double Value;
    TDecimals Decimals;
    const char* Written;
    const char* Why;
  } Cases[] = {
      {0.5, Three, "0.5", "trailing zeros dropped"},
      {12, Three, "12", "a whole number has no point"},
      {120, Three, "120", "zeros before the point stay"},
      {-0.0, Three, "0", "negative zero is zero"},
      {-1e-7, Three, "0", "rounds to zero: no \"-0\""},
      {1e-7, Three, "0", "no exponent"},
      {-2.5, Three, "-2.5", "negative"},
      {0.0625, Three, "0.063", "an exact half rounds away from zero"},
      {-0.0625, Three, "-0.063", "on both sides of zero"},
      {1.0005, Three, "1", "1.0005 is stored a little below the half"},
      {0.9995, Three, "1", "stored a little above: carried into the units"},
      {123456789.0625, Three, "123456789.063", "a large value keeps its decimals"},
      {1e12, Three, "1000000000000", "larger than a 32-bit count of thousandths"},
      {5e9 + 0.25, Three, "5000000000.25", "beyond the quick path's range"},
      {std::numeric_limits<double>::quiet_NaN(), Three, "0", "never a word in a file"},
      {0.5, Four, "0.5000", "four decimals always"},
      {-1e-7, Four, "-0.0000", "as Qt writes it"},
      {-0.0, Four, "0.0000", "as Qt writes it"},
      {0.03125, Four, "0.0313", "an exact half at four decimals"},
      {141.73228346456693, Four, "141.7323", "50 mm in points"},
  };
  QLocale::setDefault(QLocale(QLocale::German)); // a comma there: never written
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(NumberText(Case.Value, Case.Decimals), QByteArray(Case.Written));
    QByteArray Appended = "x ";
    AppendNumber(Appended, Case.Value, Case.Decimals);
    EXPECT_EQ(Appended, "x " + QByteArray(Case.Written));
  }
  QLocale::setDefault(QLocale::c());
}

TEST(DocumentSyntaxTest, ColoursAreChannelsOver255OrHex) {
  EXPECT_EQ(RgbText(0xFF336699), "0.2 0.4 0.6");
  EXPECT_EQ(RgbText(0x80336699, TDecimals::Four), "0.2000 0.4000 0.6000"); // alpha left out
  EXPECT_EQ(RgbText(0xFF010203), "0.004 0.008 0.012");
  EXPECT_EQ(HexColour(0x800A0BFF), "#0a0bff");
  QByteArray Mixed;
  AppendNumbers(Mixed, 3, 0.25, -1);
  EXPECT_EQ(Mixed, "3 0.25 -1");
}
