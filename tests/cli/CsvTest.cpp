// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Csv.h"
#include "cli/NameTemplate.h"
#include "support/CsvPieces.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TCsvRead ReadCsv(const std::string& Text, std::size_t Piece = 3, std::size_t MaxField = 64) {
  return ReadCsvInPieces(Text, Piece, MaxField);
}

using TFields = std::vector<std::string>;

TEST(CsvReader, ReadsWhatSpreadsheetsWrite) {
  struct TCase {
    const char* Why;
    std::string Text;
    std::vector<TFields> Records;
    std::vector<std::size_t> Lines;
  };
  const TCase Cases[] = {
      {"plain, LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"CR LF and no final line break", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"a byte-order mark is no part of the first name",
       "\xEF\xBB\xBF"
       "a,b\n1,2\n",
       {{"a", "b"}, {"1", "2"}},
       {1, 2}},
      {"';' found from the header, ',' then is text",
       "a;b\n1,5;2\n",
       {{"a", "b"}, {"1,5", "2"}},
       {1, 2}},
      {"a quoted ';' in the header does not count",
       "\"x;y\",b\n1,2\n",
       {{"x;y", "b"}, {"1", "2"}},
       {1, 2}},
      {"the same after a byte-order mark, whatever the reads' size",
       "\xEF\xBB\xBF\"x;;y\"\"z;\",b\n1,2\n",
       {{"x;;y\"z;", "b"}, {"1", "2"}},
       {1, 2}},
      {"quotes hold delimiters, doubled quotes and line breaks",
       "a,b\n\"1,\"\"one\"\"\",\"two\r\nlines\"\n3,4\n",
       {{"a", "b"}, {"1,\"one\"", "two\r\nlines"}, {"3", "4"}},
       {1, 2, 4}},
      {"empty fields and empty lines", "a,b,c\n\n,,\n\n", {{"a", "b", "c"}, {"", "", ""}}, {1, 3}},
      {"a lone CR ends a record", "a\r1\r", {{"a"}, {"1"}}, {1, 2}},
      {"tabs, as Excel's Unicode text has them, where they outnumber commas",
       "a\tb\tc,d\n1\t2\t3\n",
       {{"a", "b", "c,d"}, {"1", "2", "3"}},
       {1, 2}},
      {"Excel's sep= line names the delimiter and is no record; lines count it",
       "sep=,\r\na;b,c\r\n1;2,3\r\n",
       {{"a;b", "c"}, {"1;2", "3"}},
       {2, 3}},
      {"a sep= line padded with its delimiter, after a mark",
       "\xEF\xBB\xBFSEP=;;;\na;b\n",
       {{"a", "b"}},
       {2}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    for (std::size_t Piece : {std::size_t(1), std::size_t(3), std::size_t(4096)}) {
      const TCsvRead Read = ReadCsv(Case.Text, Piece);
      EXPECT_EQ(Read.Error, "");
      ASSERT_EQ(Read.Records.size(), Case.Records.size());
      for (std::size_t I = 0; I < Read.Records.size(); ++I) {
        EXPECT_EQ(Read.Records[I].Fields, Case.Records[I]);
        EXPECT_EQ(Read.Records[I].Line, Case.Lines[I]);
        EXPECT_EQ(Read.Records[I].Problem, "");
      }
    }
  }
}

TEST(CsvReader, NamesWhatIsBrokenAndWhere) {
  struct TCase {
    const char* Why;
    std::string Text;
    std::size_t Record;  // the record that has the problem
    std::string Problem; // or the error that ends the input
    std::size_t Line;
  };
  const TCase Cases[] = {
      {"a quote never closed swallows the rest: the line where it opened",
       "a,b\n1,2\n3,\"four\n5,6\n", 0, "a quoted field is not closed", 3},
      {"a sep= line with two different characters", "sep=;,\na;b\n", 0,
       "the first line 'sep=' names no known separator (a comma, a semicolon, a tab or '|')", 1},
      {"a quote inside an unquoted field", "a,b\n1,x\"y\n", 1,
       "a quote inside a field that does not start with one", 2},
      {"text after a closing quote", "a,b\n\"1\"x,2\n", 1, "text after a closing quote", 2},
      {"invalid UTF-8, named by its line inside a quoted field", "a,b\n1,\"ok\nstill\xFF\"\n", 1,
       "not valid UTF-8", 3},
      {"an overlong form is no UTF-8", "a\n\xC0\xAF\n", 1, "not valid UTF-8", 2},
      {"a surrogate is no UTF-8", "a\n\xED\xA0\x80\n", 1, "not valid UTF-8", 2},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TCsvRead Read = ReadCsv(Case.Text);
    if (Case.Record == 0) {
      EXPECT_EQ(Read.Error, Case.Problem);
      EXPECT_EQ(Read.ErrorLine, Case.Line);
      continue;
    }
    ASSERT_GT(Read.Records.size(), Case.Record);
    EXPECT_EQ(Read.Records[Case.Record].Problem, Case.Problem);
    EXPECT_EQ(Read.Records[Case.Record].ProblemLine, Case.Line);
  }
}

TEST(CsvReader, KeepsNoMoreOfAHugeFieldThanItsSize) {
  const std::string Huge(100000, 'x');
  const TCsvRead Read = ReadCsv("a,b\n1,\"" + Huge + "\"\n2,3\n", 4096, 64);
  ASSERT_EQ(Read.Records.size(), 3u);
  ASSERT_EQ(Read.Records[1].Oversized.size(), 1u);
  EXPECT_EQ(Read.Records[1].Oversized[0], (std::pair<std::size_t, std::size_t>(1, 100000)));
  EXPECT_EQ(Read.Records[1].Fields[1], "");
  EXPECT_EQ(Read.Records[2].Fields, (TFields{"2", "3"}));
  // Too many fields are counted, not kept.
  const TCsvRead Wide = ReadCsv("a\n" + std::string(5000, ','), 4096);
  ASSERT_EQ(Wide.Records.size(), 2u);
  EXPECT_EQ(Wide.Records[1].Fields.size(), TCsvReader::MaxFields);
  EXPECT_NE(Wide.Records[1].Problem, "");
}

TEST(NameTemplate, FillsPlacesAndRefusesNamesThatLeaveTheFolder) {
  std::string Error;
  const auto Template = TNameTemplate::Parse("cards/{ssid}-{{x}}-{row}.png", Error);
  ASSERT_TRUE(Template) << Error;
  EXPECT_EQ(Template->Names(), (std::vector<std::string>{"ssid", "row"}));
  EXPECT_EQ(Template->FixedStart(), "cards/");
  EXPECT_EQ(Template->Expand([](const std::string& N) { return N == "row" ? "7" : "Guest"; }),
            "cards/Guest-{x}-7.png");
  for (const char* Broken : {"a{b", "a}b", "{}"}) {
    SCOPED_TRACE(Broken);
    EXPECT_FALSE(TNameTemplate::Parse(Broken, Error));
  }
  struct TCase {
    const char* Why;
    const char* Name;
    bool Fine;
  };
  const TCase Cases[] = {
      {"a plain name", "cards/Guest.png", true},
      {"a subfolder from a column", "cards/floor1/Guest.png", true},
      {"'..' that stays inside", "cards/a/../b.png", true},
      {"'..' that climbs out", "cards/../b.png", false},
      {"'..' deeper down that climbs out", "cards/a/../../b.png", false},
      {"an absolute path from a column", "cards//etc/passwd", false},
      {"an empty name", "cards/", false},
      {"dots that are part of a name", "cards/..png", true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(NameProblem("cards/", Case.Name).empty(), Case.Fine);
  }
  EXPECT_NE(NameProblem("", "/etc/passwd"), "");
}

} // namespace
