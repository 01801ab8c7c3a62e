// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// "pixmark batch" fed files as Excel and LibreOffice write them: their encodings, "sep="
// lines, trailing separators, rows of empty cells and the names people give columns. Run as
// the built program; every code decoded.
#include "cli/BatchColumns.h"
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include "content/Kinds.h"
#include "support/Decode.h"
#include "support/KindPayload.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Text as UTF-16, as Excel's "Unicode text" writes it (little-endian, with a mark).
QByteArray Utf16(const QString& Text, bool BigEndian = false, bool Mark = true) {
  QByteArray Bytes;
  for (const QChar C : (Mark ? QString(QChar(0xFEFF)) : QString()) + Text) {
    const char High = char(C.unicode() >> 8), Low = char(C.unicode() & 0xFF);
    Bytes += BigEndian ? High : Low;
    Bytes += BigEndian ? Low : High;
  }
  return Bytes;
}

class BatchSheetsTest : public TFolderTest {
protected:
  QStringList Files() const { return QDir(Path("out")).entryList(QDir::Files, QDir::Name); }
};

TEST_F(BatchSheetsTest, ReadsFilesAsSpreadsheetsWriteThem) {
  struct TCase {
    const char* Why;
    QByteArray Csv;
    QStringList Options;
    std::vector<std::pair<QString, std::string>> Codes; // file in out/, its payload
    QStringList Said;
  };
  const std::string Cafe = PayloadOf("wifi", {{"ssid", "Café"}, {"password", "geheim123"}});
  const std::string Euro =
      PayloadOf("wifi", {{"ssid", "Bar"}, {"password", "5€ a night"}, {"security", "wpa"}});
  const TCase Cases[] = {
      {"Excel's CSV in Germany: sep=;, CR LF, Windows-1252, a deleted column's ';' and ';;;' "
       "rows, which are counted",
       "sep=;\r\nssid;password;security;\r\nCaf\xE9;geheim123;;\r\n;;;\r\n;;;\r\n",
       {"--encoding", "windows-1252"},
       {{"Café.png", Cafe}},
       {"1 code written, 0 failed", "2 empty rows skipped"}},
      {"LibreOffice's Text CSV in ISO-8859-15, whose euro is 0xA4, and an empty line",
       "ssid,password,security\nBar,5\xA4 a night,wpa\n\n",
       {"--encoding", "ISO-8859-15"},
       {{"Bar.png", Euro}},
       {"1 code written", "1 empty row skipped"}},
      {"Excel's Unicode text: UTF-16LE with its mark, tab separated, found without --encoding",
       Utf16("ssid\tpassword\tsecurity\r\nCafé\tgeheim123\t\r\nBar\t5€ a night\twpa\r\n"),
       {},
       {{"Bar.png", Euro}, {"Café.png", Cafe}},
       {"2 codes written, 0 failed"}},
      {"UTF-16BE by its mark, with a sep= line",
       Utf16("sep=,\nssid,password\nCafé,geheim123\n", true),
       {},
       {{"Café.png", Cafe}},
       {"1 code written"}},
      {"a UTF-8 mark wins over --encoding",
       "\xEF\xBB\xBFssid,password\nCaf\xC3\xA9,geheim123\n",
       {"--encoding", "latin1"},
       {{"Café.png", Cafe}},
       {"1 code written"}},
      {"column names as people write them, case and spaces aside",
       "Network; Password ;SECURITY\nCaf\xC3\xA9;geheim123;wpa\n",
       {},
       {{"Café.png", Cafe}},
       {"1 code written"}},
  };
  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    for (const QString& Name : Files())
      QFile::remove(Path("out/" + Name));
    Write("in.csv", Case.Csv);
    // The template names the column as the header does.
    const QString Column = Case.Csv.contains("Network") ? "Network" : "ssid";
    const TRun Run = RunPixmark(
        QStringList{"batch", "in.csv", "--kind", "wifi", "-o", "out/{" + Column + "}.png"} +
            Case.Options,
        Folder.path());
    EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
    for (const QString& Words : Case.Said)
      EXPECT_TRUE(QString::fromUtf8(Run.Err).contains(Words)) << Run.Err.constData();
    QStringList Names;
    for (const auto& Code : Case.Codes)
      Names << Code.first;
    EXPECT_EQ(Files(), Names);
    for (const auto& [Name, Payload] : Case.Codes)
      EXPECT_EQ(DecodeFile(Path("out/" + Name)), Payload) << Name.toStdString();
  }
}

// Mixed rows find each kind's fields by the names people use: "tel" is the message's phone,
// "title" the event's summary, "link" the website's address.
TEST_F(BatchSheetsTest, MixedRowsFindTheirFieldsByOtherNames) {
  Write("in.csv", "Kind;Tel;Message;Title;Start;Link\r\n"
                  "sms;+49301234;Hello;;;\r\n"
                  "event;;;Summer party;2026-07-01T18:00;\r\n"
                  "url;;;;;example.org\r\n");
  const TRun Run = RunPixmark({"batch", "in.csv", "-o", "{row}.png"}, Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  EXPECT_EQ(DecodeFile(Path("1.png")),
            PayloadOf("sms", {{"phone", "+49301234"}, {"message", "Hello"}}));
  EXPECT_EQ(DecodeFile(Path("2.png")),
            PayloadOf("event", {{"summary", "Summer party"}, {"start", "2026-07-01T18:00"}}));
  EXPECT_EQ(DecodeFile(Path("3.png")), PayloadOf("url", {{"address", "example.org"}}));
}

TEST_F(BatchSheetsTest, BadSheetsAreRefusedWithTheirLineAndWhatWouldReadThem) {
  struct TCase {
    const char* Why;
    QByteArray Csv;
    QStringList Options;
    int Status;
    QStringList Said;
  };
  const TCase Cases[] = {
      {"a sep= line that names no separator read",
       "sep=:\nssid:password\nA:longenough\n",
       {},
       1,
       {"in.csv:1: the first line 'sep=' names no known separator"}},
      {"an empty sep= line", "sep=\nssid,password\n", {}, 1, {"in.csv:1: the first line 'sep='"}},
      {"an encoding not known",
       "ssid,password\nA,longenough\n",
       {"--encoding", "klingon"},
       2,
       {"--encoding klingon: utf-8, windows-1252"}},
      {"Windows-1252 given as UTF-8: the line, the byte and the option",
       "ssid,password\nA,longenough\nCaf\xE9,longenough\n",
       {},
       1,
       {"in.csv:3: not valid UTF-8: byte 4 of the line is 0xE9", "--encoding windows-1252"}},
      {"past the first MiB, a two-byte letter astride where the check cuts its pieces is no "
       "error, and the bad byte's line is still the file's",
       "ssid,password\r\n" +
           QByteArray("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9,longenough\n")
               .repeated(60000) +
           "\xFF,longenough\n",
       {},
       1,
       {"in.csv:60002: not valid UTF-8: byte 1 of the line is 0xFF"}},
      {"UTF-16LE without a mark",
       Utf16("ssid,password\nA,longenough\n", false, false),
       {},
       1,
       {"in.csv: UTF-16 without a byte-order mark", "--encoding utf-16le"}},
      {"UTF-16BE without a mark",
       Utf16("ssid,password\nA,longenough\n", true, false),
       {},
       1,
       {"--encoding utf-16be"}},
      {"--encoding utf-16 whose order neither a mark nor NUL bytes show",
       Utf16("āāāā", false, false),
       {"--encoding", "utf-16"},
       1,
       {"give --encoding utf-16le or --encoding utf-16be"}},
      {"a lone surrogate in UTF-16, named by its line",
       Utf16("ssid,password\nA,longenough\nB") + QByteArray("\x00\xD8", 2) +
           Utf16(",longenough\n", false, false),
       {},
       1,
       {"in.csv:3: not valid UTF-16LE"}},
      {"line numbers stay the file's after a sep= line and in UTF-16",
       Utf16("sep=;\r\nssid;password\r\nA;short\r\n"),
       {},
       1,
       {"in.csv:3: password:"}},
      {"two columns that name one field, one by another name",
       "ssid;password;Network\nA;longenough;B\n",
       {},
       2,
       {"in.csv:1: columns 'ssid' and 'Network' both name the field ssid of wifi"}},
      {"two other names of one field",
       "url;link\nA;B\n",
       {"--kind", "url"},
       2,
       {"columns 'url' and 'link' both name the field address of url"}},
      {"mixed rows: the row of the kind whose field two columns name fails",
       "kind,phone,number\nsms,+4930,\ncall,,+4930\n",
       {"--kind", "sms"},
       1,
       {"in.csv:3: columns 'phone' and 'number' both name the field number of call"}},
      {"a value under a trailing column without a name",
       "ssid;password;\nA;longenough;x\n",
       {},
       1,
       {"in.csv:2: a value in column 3, which has no name in the header"}},
      {"an empty name between names is still refused",
       "ssid;;password\nA;;longenough\n",
       {},
       2,
       {"in.csv:1: column 2 has no name"}},
  };
  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    Write("in.csv", Case.Csv);
    QStringList Arguments{"batch", "in.csv", "-o", "out/{row}.png"};
    Arguments << (Case.Options.contains("--kind") ? QStringList() : QStringList{"--kind", "wifi"})
              << Case.Options;
    const TRun Run = RunPixmark(Arguments, Folder.path());
    EXPECT_EQ(Run.Status, Case.Status);
    for (const QString& Words : Case.Said)
      EXPECT_TRUE(QString::fromUtf8(Run.Err).contains(Words)) << Run.Err.constData();
    EXPECT_EQ(Files(), QStringList());
  }
}

// Every name a kind's fields go by finds that field: no other name is another field's key
// or another name, so which of two fields a column is never depends on their order.
TEST(BatchColumns, EveryNameFindsItsOwnField) {
  for (const TKindDescription& Kind : Kinds())
    for (const TFieldDescription& Field : Kind.Fields) {
      SCOPED_TRACE(std::string(Kind.Id) + " " + Field.Key);
      EXPECT_EQ(FieldOfColumn(Kind, Field.Key), &Field);
      for (const char* Other : Field.OtherNames)
        EXPECT_EQ(FieldOfColumn(Kind, Other), &Field) << Other;
    }
}

} // namespace
