// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's texts: each once in its table, and each in the shipped German
// catalogue with the same placeholders and option names.
#include "cli/CommandTexts.h"
#include "barcode/SymbolStyle.h"
#include "barcode/VerdictTexts.h"
#include "content/ReadPayload.h"

#include "translation/CatalogueReaders.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// What a translation must keep literally: "%1"..., "--size", "-o".
std::set<std::string> Literals(const QString& Text) {
  static const QRegularExpression Pattern(QStringLiteral("%\\d|(?<![\\w-])--?[a-z][a-z-]*"));
  std::set<std::string> Found;
  for (const QRegularExpressionMatch& Match : Pattern.globalMatch(Text))
    Found.insert(Match.captured().toStdString());
  return Found;
}

// Text has a German translation under its key, with the same placeholders and options.
template <typename TCatalogue>
void ExpectGerman(const TCatalogue& German, const TResourceString& Text) {
  // An empty original is in no catalogue: only the key can find a translation.
  const QString Translation = German.Translate(Text.Key, "");
  ASSERT_FALSE(Translation.isEmpty()) << "not translated";
  EXPECT_EQ(Literals(Translation), Literals(QString::fromUtf8(Text.Text)))
      << Translation.toStdString();
}

TEST(CommandTexts, EachOnceAndTranslatedInTheGermanCatalogue) {
  const auto German = ReadPoCatalogue(PIXMARK_GERMAN_CATALOGUE);
  ASSERT_TRUE(German);
  std::set<std::string> Keys;
  for (const TResourceString* Text : CliText::AllCommandTexts()) {
    SCOPED_TRACE(Text->Key);
    EXPECT_TRUE(Keys.insert(Text->Key).second) << "listed twice";
    EXPECT_EQ(std::string(Text->Key).rfind("cli-", 0), 0u);
    // Problems are translated by their English, so no two texts share it.
    EXPECT_EQ(CliText::FindCommandText(Text->Text), Text);
    ExpectGerman(*German, *Text);
  }
  EXPECT_EQ(CliText::FindCommandText("no such text"), nullptr);
}

// The styles' sentences and the export check's, which the window and the command line both
// say, and the shapes' captions.
TEST(StyleTexts, EachTranslatedInTheGermanCatalogue) {
  const auto German = ReadPoCatalogue(PIXMARK_GERMAN_CATALOGUE);
  ASSERT_TRUE(German);
  for (const auto* Texts : {&AllStyleTexts(), &AllVerdictTexts(), &AllShapeTexts()})
    for (const TResourceString* Text : *Texts) {
      SCOPED_TRACE(Text->Key);
      ExpectGerman(*German, *Text);
    }
}

TEST(NotKeptWords, EachOnceAndTranslatedInTheGermanCatalogue) {
  const auto German = ReadPoCatalogue(PIXMARK_GERMAN_CATALOGUE);
  ASSERT_TRUE(German);
  std::set<std::string> Words;
  for (const TResourceString& Word : NotKeptWords()) {
    SCOPED_TRACE(Word.Key);
    EXPECT_TRUE(Words.insert(Word.Text).second) << "listed twice";
    EXPECT_FALSE(German->Translate(Word.Key, "").isEmpty()) << "not translated";
  }
}

} // namespace
