// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/CatalogueReaders.h"
#include "translation/LoadTranslations.h"

#include "CatalogueFiles.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each case gives the arguments, LANG (nullptr for unset) and the code expected. The last of
// --lang, -l or --LANG wins, written either as "--lang x" or as "--lang=x", and other options are
// ignored. A "--lang" with no value falls back to LANG, which loses its charset after "." and its
// modifier after "@", so "fr_FR.ISO-8859-15@euro" gives "fr_FR". A code holding a path such as
// "../../etc" gives "".
TEST(LanguageCode, TheLastOptionWinsThenLangThenTheSystem) {
  const struct {
    QStringList Arguments;
    const char* Lang;
    QString Code;
  } Cases[] = {
      {{"pixmark", "--lang", "de"}, "fr_FR.UTF-8", "de"},
      {{"pixmark", "-l", "de", "--LANG", "it"}, nullptr, "it"},
      {{"pixmark", "--LANG", "it", "--lang=pt_BR"}, nullptr, "pt_BR"},
      {{"pixmark", "--unknown", "x", "-v"}, "de_DE.UTF-8", "de_DE"},
      {{"pixmark", "--lang"}, "fr_FR.ISO-8859-15@euro", "fr_FR"},
      {{"pixmark", "--lang", "../../etc"}, nullptr, ""},
      {{"pixmark"}, "sr_RS@latin", "sr_RS"},
      {{"pixmark"}, nullptr, QLocale::system().name()},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Arguments.join(' ').toStdString());
    // Each round sets or removes LANG and puts the old value back when the round ends.
    TScopedEnv Lang("LANG", Case.Lang);
    EXPECT_EQ(LanguageCode(Case.Arguments), Case.Code);
  }
}

TEST(FindCatalogue, SearchesEveryPlaceInTurn) {
  QTemporaryDir Dir;
  const QString D = Dir.path();
  // PO candidates come before MO ones, and within each the full code comes before the language
  // alone; every pass tries five places under the program folder, and only MO adds the two under
  // ../share/locale.
  const QStringList Expected = {
      D + "/pixmark.de_DE.po",
      D + "/languages/pixmark.de_DE.po",
      D + "/locale/pixmark.de_DE.po",
      D + "/locale/de_DE/pixmark.po",
      D + "/locale/de_DE/LC_MESSAGES/pixmark.po",
      D + "/pixmark.de.po",
      D + "/languages/pixmark.de.po",
      D + "/locale/pixmark.de.po",
      D + "/locale/de/pixmark.po",
      D + "/locale/de/LC_MESSAGES/pixmark.po",
      D + "/pixmark.de_DE.mo",
      D + "/languages/pixmark.de_DE.mo",
      D + "/locale/pixmark.de_DE.mo",
      D + "/locale/de_DE/pixmark.mo",
      D + "/locale/de_DE/LC_MESSAGES/pixmark.mo",
      D + "/pixmark.de.mo",
      D + "/languages/pixmark.de.mo",
      D + "/locale/pixmark.de.mo",
      D + "/locale/de/pixmark.mo",
      D + "/locale/de/LC_MESSAGES/pixmark.mo",
      D + "/../share/locale/de_DE/LC_MESSAGES/pixmark.mo",
      D + "/../share/locale/de/LC_MESSAGES/pixmark.mo",
  };
  EXPECT_EQ(CatalogueCandidates(D, "pixmark", "de_DE"), Expected);
  // Lay out all of the program folder's places, then take them away one by one.
  for (const QString& Place : Expected.mid(0, 20)) {
    QDir().mkpath(QFileInfo(Place).absolutePath());
    WriteFile(Place, "");
  }
  // Removing each found file uncovers the next one, so FindCatalogue must return the earliest
  // existing candidate every time.
  for (const QString& Place : Expected.mid(0, 20)) {
    EXPECT_EQ(FindCatalogue(D, "pixmark", "de_DE"), Place);
    QFile::remove(Place);
  }
  EXPECT_EQ(FindCatalogue(D, "pixmark", "de_DE"), "");
  // A code with only a language needs no second pass: 5 PO places, 5 MO places and 1 share place
  // make 11.
  EXPECT_EQ(CatalogueCandidates(D, "pixmark", "de").size(), 11) << "one code, no repeats";
}

TEST(PoCatalogue, FindsEntriesByKeyThenByTextAndSkipsUnusableOnes) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("de.po");
  // There is one entry keyed by msgctxt, one by a "#:" reference and one with only its text, plus
  // three that must not be used: a fuzzy one, one with an empty msgstr and an obsolete "#~" one.
  WriteFile(Name, QByteArray(PoHeader) +
                      "msgctxt \"key.context\"\nmsgid \"Shared\"\nmsgstr \"by context\"\n\n"
                      "#: key.reference\nmsgid \"Other\"\nmsgstr \"by reference\"\n\n"
                      "msgid \"Loose\"\nmsgstr \"by text\"\n\n"
                      "#, fuzzy\nmsgid \"Fuzzy\"\nmsgstr \"unsure\"\n\n"
                      "msgid \"Empty\"\nmsgstr \"\"\n\n"
                      "#~ msgid \"Gone\"\n#~ msgstr \"obsolete\"\n");
  const auto Catalogue = ReadPoCatalogue(Name.toStdString());
  ASSERT_TRUE(Catalogue);
  // The first argument is the key, and a key match wins even though the text "changed" matches
  // nothing.
  EXPECT_EQ(Catalogue->Translate("key.context", "changed"), "by context");
  EXPECT_EQ(Catalogue->Translate("key.reference", "changed"), "by reference");
  // With no key match the text is looked up, and "Shared" finds the entry that also carries a
  // context.
  EXPECT_EQ(Catalogue->Translate("no.key", "Shared"), "by context");
  EXPECT_EQ(Catalogue->Translate("no.key", "Loose"), "by text");
  // A skipped entry gives back the untranslated text.
  for (const char* Skipped : {"Fuzzy", "Empty", "Gone"})
    EXPECT_EQ(Catalogue->Translate("no.key", Skipped), Skipped);
}

TEST(PoCatalogue, ConvertsItsCharsetOrRefusesIt) {
  QTemporaryDir Dir;
  const QString Latin = Dir.filePath("latin.po"), Unknown = Dir.filePath("unknown.po");
  // The literal is split so that "e" is not taken as part of the \xDF escape; in ISO-8859-1 the
  // bytes FC and DF are ü and ß.
  const QByteArray Body = "msgid \"Hello\"\nmsgstr \"Gr\xFC\xDF"
                          "e\"\n";
  WriteFile(Latin,
            "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n" +
                Body);
  WriteFile(Unknown,
            "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=X-NONE\\n\"\n\n" + Body);
  const auto Catalogue = ReadPoCatalogue(Latin.toStdString());
  ASSERT_TRUE(Catalogue);
  EXPECT_EQ(Catalogue->Translate("k", "Hello"), QString::fromUtf8("Grüße"));
  // An unknown charset makes the reader refuse the whole file instead of passing its bytes
  // through.
  EXPECT_FALSE(ReadPoCatalogue(Unknown.toStdString()));
}

// The random bytes carry their length, 16, because the literal holds a NUL; two entries with one
// msgid refuse the file rather than keeping either.
TEST(PoCatalogue, RefusesBrokenFiles) {
  QTemporaryDir Dir;
  const struct {
    const char* Why;
    QByteArray Data;
  } Cases[] = {
      {"unterminated string", QByteArray(PoHeader) + "msgid \"a\nmsgstr \"b\"\n"},
      {"missing msgstr", QByteArray(PoHeader) + "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n"},
      {"random bytes", QByteArray("\x01\xFF\x00garbage\x7F msgid", 16)},
      {"duplicate entries",
       QByteArray(PoHeader) + "msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const QString Name = Dir.filePath("broken.po");
    WriteFile(Name, Case.Data);
    EXPECT_FALSE(ReadPoCatalogue(Name.toStdString()));
  }
  // A file that does not exist is refused in the same way.
  EXPECT_FALSE(ReadPoCatalogue(Dir.filePath("missing.po").toStdString()));
}

// The third entry is a plural, and its singular "File" looked up alone gives the first form,
// "Datei".
TEST(MoCatalogue, ReadsContextsAndPluralsAndChecksEveryOffset) {
  const QByteArray Mo =
      MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"},
              {"key.one\x04One", "Eins"},
              {"Two", "Zwei"},
              {std::string("File\0Files", 10), std::string("Datei\0Dateien", 13)}});
  const auto Catalogue = ReadMoCatalogue({Mo.constData(), std::size_t(Mo.size())});
  ASSERT_TRUE(Catalogue);
  EXPECT_EQ(Catalogue->Translate("key.one", "changed"), "Eins");
  EXPECT_EQ(Catalogue->Translate("x", "Two"), "Zwei");
  EXPECT_EQ(Catalogue->Translate("x", "File"), "Datei");

  // The cut lengths are nothing, 27 bytes (one short of the 28-byte header), half the file and one
  // byte short, and each must be refused.
  for (qsizetype Length : {qsizetype(0), qsizetype(27), Mo.size() / 2, Mo.size() - 1}) {
    SCOPED_TRACE(Length);
    EXPECT_FALSE(ReadMoCatalogue({Mo.constData(), std::size_t(Length)}));
  }
  QByteArray PastTheEnd = Mo;
  // The tables start at 28 with 8 bytes per entry (length, then offset), and byte 7 of entry 1 is
  // the top byte of its little-endian offset, so 0x7F makes that offset at least 0x7F000000.
  PastTheEnd[28 + 8 + 7] = char(0x7F); // the second original's offset, far past the end
  EXPECT_FALSE(ReadMoCatalogue({PastTheEnd.constData(), std::size_t(PastTheEnd.size())}));
  QByteArray HugeCount = Mo;
  // Bytes 8 to 11 hold the entry count, and all 0xFF make it 4,294,967,295, whose tables could
  // never fit in the file.
  HugeCount[8] = HugeCount[9] = HugeCount[10] = HugeCount[11] = char(0xFF);
  EXPECT_FALSE(ReadMoCatalogue({HugeCount.constData(), std::size_t(HugeCount.size())}));
  QByteArray BadMagic = Mo;
  // A file whose header begins with a changed first byte must be refused.
  BadMagic[0] = 'X';
  EXPECT_FALSE(ReadMoCatalogue({BadMagic.constData(), std::size_t(BadMagic.size())}));
}

} // namespace
