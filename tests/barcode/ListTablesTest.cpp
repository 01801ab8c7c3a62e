// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The lists that the user sees, one table each: a row for every value, in the enum's order,
// with a name and a text; the names and keys each once. A value without its row would be
// said as the first row's text.
#include "barcode/BarcodeQR.h"
#include "barcode/SymbolStyle.h"
#include "barcode/VerdictTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

template <typename TValue>
void ExpectComplete(const std::vector<TListEntry<TValue>>& List, int Count) {
  ASSERT_EQ(int(List.size()), Count) << "a row missing or too many";
  std::set<std::string> Names, Keys;
  for (int Index = 0; Index < Count; ++Index) {
    const TValue Value = static_cast<TValue>(Index);
    const TListEntry<TValue>& Entry = EntryOf(List, Value);
    SCOPED_TRACE(Index);
    EXPECT_EQ(Entry.Value, Value) << "no row";
    EXPECT_EQ(&List[std::size_t(Index)], &Entry) << "not in the enum's order";
    ASSERT_TRUE(Entry.Name && *Entry.Name);
    ASSERT_TRUE(Entry.Text && Entry.Text->Key && *Entry.Text->Key && Entry.Text->Text &&
                *Entry.Text->Text);
    EXPECT_TRUE(Names.insert(Entry.Name).second) << Entry.Name << " twice";
    EXPECT_TRUE(Keys.insert(Entry.Text->Key).second) << Entry.Text->Key << " twice";
    // A name read back, whatever its case, is the value again.
    EXPECT_EQ(ValueNamed(List, QString::fromLatin1(Entry.Name).toUpper()), Value);
  }
  EXPECT_EQ(ValueNamed(List, QStringLiteral("none such")), std::nullopt);
}

TEST(ListTables, EveryValueHasItsRow) {
  {
    SCOPED_TRACE("verdict reasons");
    ExpectComplete(VerdictReasons(), VerdictReasonCount);
  }
  {
    SCOPED_TRACE("read cases");
    ExpectComplete(ReadCases(), ReadCaseCount);
  }
  {
    SCOPED_TRACE("read hints");
    ExpectComplete(ReadHints(), ReadHintCount);
  }
  {
    SCOPED_TRACE("module shapes");
    ExpectComplete(ModuleShapes(), ModuleShapeCount);
  }
  {
    SCOPED_TRACE("finder shapes");
    ExpectComplete(FinderShapes(), FinderShapeCount);
  }
}

// The translators' template lists each text once: a key twice would be two entries of one
// sentence, or one key for two sentences.
TEST(ListTables, TemplateTextsEachOnce) {
  for (const auto* Texts : {&AllVerdictTexts(), &AllShapeTexts()}) {
    std::set<std::string> Keys;
    for (const TResourceString* Text : *Texts)
      EXPECT_TRUE(Keys.insert(Text->Key).second) << Text->Key << " twice";
  }
  // Each row's text is among them: a text only in a table would be missing from the template.
  const auto Listed = [](const std::vector<const TResourceString*>& Texts,
                         const TResourceString* Text) {
    return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
  };
  for (const auto& Entry : VerdictReasons())
    EXPECT_TRUE(Listed(AllVerdictTexts(), Entry.Text)) << Entry.Name;
  for (const auto& Entry : ReadCases())
    EXPECT_TRUE(Listed(AllVerdictTexts(), Entry.Text)) << Entry.Name;
  for (const auto& Entry : ReadHints())
    EXPECT_TRUE(Listed(AllVerdictTexts(), Entry.Text)) << Entry.Name;
  for (const auto& Entry : ModuleShapes())
    EXPECT_TRUE(Listed(AllShapeTexts(), Entry.Text)) << Entry.Name;
  for (const auto& Entry : FinderShapes())
    EXPECT_TRUE(Listed(AllShapeTexts(), Entry.Text)) << Entry.Name;
}

// The level's names, as the command line takes and writes them.
TEST(ListTables, ErrorCorrectionLevelNames) {
  const struct {
    const char* Name;
    TBarcodeQR_ECCLevel Level;
  } Rows[] = {{"auto", eBarcodeQR_ECCLevel_Auto},
              {"L", eBarcodeQR_ECCLevel_L},
              {"M", eBarcodeQR_ECCLevel_M},
              {"Q", eBarcodeQR_ECCLevel_Q},
              {"H", eBarcodeQR_ECCLevel_H}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    EXPECT_EQ(ECCLevelFacts(Row.Level).Level, Row.Level) << "no row";
    EXPECT_STREQ(ECCLevelFacts(Row.Level).Name, Row.Name);
    EXPECT_EQ(ECCLevelNamed(Row.Name), Row.Level);
    EXPECT_EQ(ECCLevelNamed(QString::fromLatin1(Row.Name).toLower().toStdString()), Row.Level);
  }
  for (const char* Other : {"", "X", "LL", "autox", "h "})
    EXPECT_EQ(ECCLevelNamed(Other), std::nullopt) << Other;
}

} // namespace
