// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's counts take the plural form that the catalogue's rule chooses.
#include "../translation/CatalogueFiles.h"

#include "app/ReadResultsDialog.h"
#include "translation/LoadTranslations.h"
#include "translation/Translation.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PluralWindow, TheListOfCodesCountsInTheCataloguesForms) {
  // A language with a form of its own for two (as Slovenian has), so English's "codes" for
  // every count above one would be wrong.
  QTemporaryDir Folder;
  const QString Po = Folder.filePath(QStringLiteral("dual.po"));
  WriteFile(Po, "msgid \"\"\nmsgstr \"\"\n"
                "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                "\"Plural-Forms: nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;\\n\"\n\n"
                "msgctxt \"pixmark.read.results.count\"\n"
                "msgid \"%1 code in this picture. Choose it to open it on its page.\"\n"
                "msgid_plural \"%1 codes in this picture. Choose one to open it on its page.\"\n"
                "msgstr[0] \"one: %1\"\nmsgstr[1] \"two: %1\"\nmsgstr[2] \"many: %1\"\n");
  ASSERT_TRUE(InstallCatalogueFile(Po));
  TReadResultsDialog Dialog(nullptr);
  auto* Label = Dialog.findChild<QLabel*>();
  ASSERT_NE(Label, nullptr);
  const auto Codes = [](int Count) {
    return std::vector<TReadCode>(std::size_t(Count),
                                  TReadCode{"QRCode", "hello", "hello", false, {}});
  };
  Dialog.SetCodes(Codes(2), [](const TReadCode&) {});
  EXPECT_EQ(Label->text(), QStringLiteral("two: 2"));
  Dialog.SetCodes(Codes(5), [](const TReadCode&) {});
  EXPECT_EQ(Label->text(), QStringLiteral("many: 5"));
  InstallCatalogue({});
  Dialog.SetCodes(Codes(2), [](const TReadCode&) {});
  EXPECT_EQ(Label->text(),
            QStringLiteral("2 codes in this picture. Choose one to open it on its page."));
}

} // namespace
