// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The small text helpers that payloads, readers and catalogues share: ASCII alone, whatever
// the locale, and other bytes as they are.
#include "content/AsciiText.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiTextTest, CaseAndHexDigitsKnowAsciiAlone) {
  EXPECT_EQ(LowerAscii("WIFI:T:WPA;Ü"), "wifi:t:wpa;Ü") << "UTF-8 bytes stay";
  EXPECT_EQ(LowerChar('\xC4'), '\xC4');
  const struct {
    char C;
    int Value;
  } Digits[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'F', 15}, {'g', -1},   {'G', -1},
                {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {'\xB9', -1}};
  for (const auto& Case : Digits) {
    SCOPED_TRACE(Case.C);
    EXPECT_EQ(HexDigit(Case.C), Case.Value);
  }
}

TEST(AsciiTextTest, TrimmingJoiningAndReadingDigits) {
  const struct {
    const char* Why;
    std::string Text;
    const char* Drop;
    std::string Trimmed;
  } Trims[] = {
      {"both ends", " \tgeo \t", " \t", "geo"},
      {"inside stays", " a b ", " ", "a b"},
      {"nothing but what is dropped", " \t ", " \t", ""},
      {"nothing at all", "", " ", ""},
      {"other bytes stay", "\xC2\xA0x\xC2\xA0", " ", "\xC2\xA0x\xC2\xA0"},
  };
  for (const auto& Case : Trims) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(TrimmedOf(Case.Text, Case.Drop), Case.Trimmed);
  }
  EXPECT_EQ(Joined("Ada", " ", "Lovelace"), "Ada Lovelace");
  EXPECT_EQ(Joined("", ", ", "13.40"), "13.40") << "no separator beside an empty side";
  EXPECT_EQ(Joined("52.52", ", ", ""), "52.52");

  const struct {
    const char* Why;
    std::string Text;
    std::size_t At, Count;
    bool Ok;
    int Value;
    std::size_t After;
  } Reads[] = {
      {"a year", "20260329", 0, 4, true, 2026, 4},
      {"a month further in", "20260329", 4, 2, true, 3, 6},
      {"fewer left than asked for", "2026", 2, 3, false, 0, 2},
      {"a sign is no digit", "-1", 0, 2, false, 0, 0},
      {"a letter among them", "12a4", 0, 4, false, 0, 2},
  };
  for (const auto& Case : Reads) {
    SCOPED_TRACE(Case.Why);
    std::size_t I = Case.At;
    int Value = -1;
    EXPECT_EQ(Digits(Case.Text, I, Case.Count, Value), Case.Ok);
    if (Case.Ok) {
      EXPECT_EQ(Value, Case.Value);
      EXPECT_EQ(I, Case.After);
    }
  }
}

} // namespace
