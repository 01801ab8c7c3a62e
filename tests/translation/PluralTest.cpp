// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Plural forms: the header's rule, read safely, and the forms that PO and MO catalogues
// hold.
#include "translation/CatalogueFiles.h"

#include "translation/CatalogueReaders.h"
#include "translation/PluralForms.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a count with the form it should get. In the Polish rule, 22 gives n%10 = 2 and
// n%100 = 22, which is at least 20, so it takes form 1. For 12, n%100 is 12, which is neither
// below 10 nor at least 20, so it takes form 2. The last header shows that other lines are skipped
// and that no spaces are needed around "=" or ";".
TEST(PluralRule, ChoosesTheFormAsGettextDoes) {
  struct TCase {
    const char* Why;
    const char* Header;
    std::vector<std::pair<unsigned long long, int>> Forms; // count, form
  };
  const TCase Cases[] = {
      {"English and German",
       "Plural-Forms: nplurals=2; plural=(n != 1);\n",
       {{0, 1}, {1, 0}, {2, 1}, {1000000, 1}}},
      {"French: zero is singular",
       "Plural-Forms: nplurals=2; plural=(n > 1);\n",
       {{0, 0}, {1, 0}, {2, 1}}},
      {"one form only (Japanese)", "Plural-Forms: nplurals=1; plural=0;\n", {{1, 0}, {7, 0}}},
      {"Polish: three forms, && || % and ?:",
       "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
       "n%100>=20) ? 1 : 2);\n",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}}},
      {"among other header lines, without spaces",
       "Language: de\nPlural-Forms:nplurals=2;plural=n!=1;\nX-Other: 1\n",
       {{1, 0}, {3, 1}}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const auto Rule = TPluralRule::FromHeader(Case.Header);
    ASSERT_TRUE(Rule);
    for (const auto& [Count, Form] : Case.Forms)
      EXPECT_EQ(Rule->FormFor(Count), Form) << Count;
  }
  // A default-constructed rule acts as English's n != 1: form 0 for one and form 1 for any other
  // count.
  EXPECT_EQ(TPluralRule().FormFor(1), 0) << "without a header: English";
  EXPECT_EQ(TPluralRule().FormFor(2), 1);
}

TEST(PluralRule, RefusesWhatAHostileCatalogueCouldWrite) {
  // Thirty nested parentheses around n make a well-formed expression that must still be refused
  // for its depth.
  const std::string Deep = std::string(30, '(') + "n" + std::string(30, ')');
  struct TCase {
    const char* Why;
    std::string Header;
  };
  // Each header must be refused outright. "plural=n" can yield any number while only forms 0 and 1
  // exist. The twenty-digit number is larger than 18,446,744,073,709,551,615, the largest unsigned
  // 64-bit value.
  const TCase Cases[] = {
      {"no rule", "Language: de\n"},
      {"no count of forms", "Plural-Forms: plural=(n != 1);\n"},
      {"a form it does not have", "Plural-Forms: nplurals=2; plural=n;\n"},
      {"no forms", "Plural-Forms: nplurals=0; plural=0;\n"},
      {"more forms than any language", "Plural-Forms: nplurals=1000; plural=n%1000;\n"},
      {"unbalanced", "Plural-Forms: nplurals=2; plural=(n != 1;\n"},
      {"trailing garbage", "Plural-Forms: nplurals=2; plural=n != 1 x;\n"},
      {"a ?: without :", "Plural-Forms: nplurals=2; plural=n ? 1;\n"},
      {"a function call", "Plural-Forms: nplurals=2; plural=abs(n);\n"},
      {"nested past any real rule", "Plural-Forms: nplurals=2; plural=" + Deep + ";\n"},
      {"too long", "Plural-Forms: nplurals=2; plural=" + std::string(300, ' ') + "n!=1;\n"},
      {"a number that overflows", "Plural-Forms: nplurals=2; plural=n>99999999999999999999;\n"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_FALSE(TPluralRule::FromHeader(Case.Header));
  }
  // Division by zero is no fault: gettext's rules never divide by n, but a hostile one may.
  const auto ByZero = TPluralRule::FromHeader("Plural-Forms: nplurals=2; plural=(1/(n-n)) != 0;\n");
  ASSERT_TRUE(ByZero);
  // n - n is zero for every count, yet the rule still gives form 0 here instead of stopping the
  // program.
  EXPECT_EQ(ByZero->FormFor(5), 0);
}

TEST(PluralCatalogue, PoAndMoHoldEveryFormAndTheirRule) {
  const QByteArray Po = "msgid \"\"\nmsgstr \"\"\n"
                        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                        "\"Plural-Forms: nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;\\n\"\n\n"
                        "msgctxt \"files\"\nmsgid \"%1 file\"\nmsgid_plural \"%1 files\"\n"
                        "msgstr[0] \"%1 one\"\nmsgstr[1] \"%1 two\"\nmsgstr[2] \"%1 many\"\n";
  // MO stores a plural entry as one original made of the context, \x04, the singular, a NUL and
  // the plural, and as one translation of NUL-separated forms; the explicit lengths (5 + 1 + 7 + 1
  // + 8 = 22 and 6 + 1 + 6 + 1 + 7 = 21) keep the embedded NULs, where a C string would stop.
  const QByteArray Mo = MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"
                                     "Plural-Forms: nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;\n"},
                                {std::string("files\x04%1 file\0%1 files", 22),
                                 std::string("%1 one\0%1 two\0%1 many", 21)}});
  const auto FromPo = ReadPoCatalogueText({Po.constData(), std::size_t(Po.size())});
  const auto FromMo = ReadMoCatalogue({Mo.constData(), std::size_t(Mo.size())});
  // Both readers must give the same answers from the same rule and forms.
  for (const auto* Catalogue : {&FromPo, &FromMo}) {
    SCOPED_TRACE(Catalogue == &FromPo ? "PO" : "MO");
    ASSERT_TRUE(*Catalogue);
    const TCatalogue& Read = **Catalogue;
    EXPECT_EQ(Read.TranslatePlural("files", "%1 file", "%1 files", 1), "%1 one");
    EXPECT_EQ(Read.TranslatePlural("files", "%1 file", "%1 files", 2), "%1 two");
    EXPECT_EQ(Read.TranslatePlural("files", "%1 file", "%1 files", 7), "%1 many");
    // Translate on a plural entry returns its form 0.
    EXPECT_EQ(Read.Translate("files", "%1 file"), "%1 one") << "the singular, as before";
    // A text the catalogue lacks takes English's forms.
    EXPECT_EQ(Read.TranslatePlural("rows", "%1 row", "%1 rows", 1), "%1 row");
    EXPECT_EQ(Read.TranslatePlural("rows", "%1 row", "%1 rows", 3), "%1 rows");
  }
}

TEST(PluralCatalogue, AMissingFormOrABrokenRuleFallsBackSafely) {
  // Two forms where the rule wants three, and a rule that cannot be read: the forms that
  // exist are used, English for the rest, and nothing reads past the forms.
  const QByteArray Short =
      MoFile({{"", "Plural-Forms: nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;\n"},
              {std::string("k\x04%1 file\0%1 files", 18), std::string("%1 eins\0%1 zwei", 15)}});
  // The lengths are 1 + 1 + 7 + 1 + 8 = 18 and 7 + 1 + 7 = 15. A count of 2 picks form 1, which
  // exists; a count of 9 picks form 2, which the entry lacks, so English's plural "%1 files" comes
  // back.
  const auto FromShort = ReadMoCatalogue({Short.constData(), std::size_t(Short.size())});
  ASSERT_TRUE(FromShort);
  EXPECT_EQ(FromShort->TranslatePlural("k", "%1 file", "%1 files", 2), "%1 zwei");
  EXPECT_EQ(FromShort->TranslatePlural("k", "%1 file", "%1 files", 9), "%1 files");

  const QByteArray Broken = "msgid \"\"\nmsgstr \"\"\n"
                            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                            "\"Plural-Forms: nplurals=2; plural=((((n;\\n\"\n\n"
                            "msgid \"%1 file\"\nmsgid_plural \"%1 files\"\n"
                            "msgstr[0] \"%1 Datei\"\nmsgstr[1] \"%1 Dateien\"\n";
  // The rule "((((n" is unbalanced, yet the catalogue is still accepted, and English's rule
  // chooses among its two forms: 1 takes form 0 and 4 takes form 1.
  const auto FromBroken = ReadPoCatalogueText({Broken.constData(), std::size_t(Broken.size())});
  ASSERT_TRUE(FromBroken);
  // An empty context matches the entry that has no msgctxt.
  EXPECT_EQ(FromBroken->TranslatePlural("", "%1 file", "%1 files", 1), "%1 Datei");
  EXPECT_EQ(FromBroken->TranslatePlural("", "%1 file", "%1 files", 4), "%1 Dateien");
}

} // namespace
