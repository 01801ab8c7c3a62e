// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The one UTF-8 check and the conversions into UTF-8 that the catalogues, the batch's CSV,
// vCards and the reader share. Their users' refusals are proved through them
// (HostileCatalogueTest, CsvTest, BizCardReadTest).
#include "translation/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8TextTest, OnlyWellFormedUtf8Passes) {
  constexpr std::size_t Valid = std::string::npos;
  const struct {
    const char* Why;
    std::string Text;
    std::size_t FirstBad;
  } Cases[] = {
      {"nothing", "", Valid},
      {"ASCII, NUL included", std::string("a\0b", 3), Valid},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", Valid},
      {"the last code point, U+10FFFF", "\xF4\x8F\xBF\xBF", Valid},
      {"the first after the surrogates, U+E000", "\xEE\x80\x80", Valid},
      {"a lone continuation byte", "ab\x80", 2},
      {"a two-byte overlong form of '/'", "\xC0\xAF", 0},
      {"C1 is overlong too", "x\xC1\xBF", 1},
      {"a three-byte overlong form", "\xE0\x9F\xBF", 0},
      {"a surrogate, U+D800", "\xED\xA0\x80", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"a four-byte overlong form", "\xF0\x8F\xBF\xBF", 0},
      {"no lead byte above F4", "\xF5\x80\x80\x80", 0},
      {"cut short at the end", "ok\xE2\x82", 2},
      {"a lead byte alone at the end", "ok\xF0", 2},
      {"ASCII where a continuation belongs", "\xC3(", 0},
      {"a bad third byte", "\xE2\x82(", 0},
      {"a Latin-1 byte after good text",
       "Gr\xC3\xBC\xDF"
       "e",
       4},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(FirstInvalidUtf8(Case.Text), Case.FirstBad);
    EXPECT_EQ(IsUtf8(Case.Text), Case.FirstBad == Valid);
  }
}

TEST(Utf8TextTest, Windows1252BytesBecomeTheirCharacters) {
  const struct {
    const char* Why;
    std::string Bytes, Utf8;
  } Cases[] = {
      {"ASCII stays", "Outlook", "Outlook"},
      {"Latin-1 letters", "M\xFCller \xE9t\xE9", "M\xC3\xBCller \xC3\xA9t\xC3\xA9"},
      {"the euro sign at 0x80", "5 \x80", "5 \xE2\x82\xAC"},
      {"typographic quotes and dashes", "\x93\x96\x94", "\xE2\x80\x9C\xE2\x80\x93\xE2\x80\x9D"},
      {"the last of the block, 0x9F", "\x9F", "\xC5\xB8"},
      {"unassigned bytes stay C1 controls, as browsers take them", "\x81\x8D\x8F\x90\x9D",
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"the first byte after the block", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(FromWindows1252(Case.Bytes), Case.Utf8);
    EXPECT_TRUE(IsUtf8(FromWindows1252(Case.Bytes)));
  }
}

TEST(Utf8TextTest, IconvConvertsWholeTextsOrNothing) {
  const struct {
    const char* Why;
    std::string Bytes, Charset;
    std::optional<std::string> Utf8;
  } Cases[] = {
      {"Latin-1",
       "Gr\xFC\xDF"
       "e",
       "ISO-8859-1",
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"a charset name in any case", "\xE9", "iso-8859-15", "\xC3\xA9"},
      {"Shift_JIS", "\x93\xFA\x96\x7B", "SHIFT_JIS", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"a charset that shifts in and out", "\x1B$B;z\x1B(B", "ISO-2022-JP", "\xE5\xAD\x97"},
      {"a charset iconv does not know", "abc", "NO-SUCH-CHARSET", std::nullopt},
      {"a byte that is no character of the charset", "ok\xFF", "ASCII", std::nullopt},
      {"a sequence cut short", "ok\x93", "SHIFT_JIS", std::nullopt},
      {"UTF-8 that is not", "\xC3(", "UTF-8", std::nullopt},
      {"nothing is nothing", "", "ISO-8859-1", std::string()},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(IconvToUtf8(Case.Bytes, Case.Charset), Case.Utf8);
  }
}

} // namespace
