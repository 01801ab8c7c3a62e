// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What people paste and leave empty, through "pixmark make", "batch" and "read" run as the
// built program: addresses with spaces around them, empty required fields, network names
// no access point has, short e-mail addresses and old business cards.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include "content/Kinds.h"
#include "support/CodePictures.h"
#include "support/Decode.h"
#include "support/KindPayload.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString NoBreakSpace = QString(QChar(0x00A0));
// 32 bytes in UTF-8: sixteen letters of two bytes each.
const QString SSID32 = QString::fromUtf8("ÄäÖöÜüÉéÈèÀàÇçÑñ");

class FieldInputTest : public TFolderTest {
protected:
  QStringList Files() const { return QDir(Folder.path()).entryList(QDir::Files, QDir::Name); }
  TRun Make(const QStringList& Arguments, const QByteArray& Input = {}) const {
    return RunPixmark(QStringList{QStringLiteral("make")} + Arguments, Folder.path(), Input);
  }
};

TEST_F(FieldInputTest, MakeTrimsTheSpacesAroundAPastedAddress) {
  const struct {
    const char* Why;
    QStringList Arguments;
    QByteArray Input;
    std::string Payload;
  } Cases[] = {
      {"spaces around an address with its scheme",
       {"url", "  https://example.org  "},
       {},
       "https://example.org"},
      {"a no-break space and a tab, as web pages paste them",
       {"url", NoBreakSpace + "https://example.org/a\t"},
       {},
       "https://example.org/a"},
      {"line breaks around, a space inside that stays encoded",
       {"url", "\r\nexample.org/a b\n "},
       {},
       "http://example.org/a%20b"},
      {"the store row",
       {"url", "--store", " org.example.app\t"},
       {},
       "market://details?id=org.example.app"},
      {"standard input", {"url", "-"}, "  https://example.org/x  \n", "https://example.org/x"},
      {"a contact's web address",
       {"contact", "Ann", "--url", NoBreakSpace + " https://ann.example "},
       {},
       PayloadOf("contact", {{"first-name", "Ann"}, {"url", "https://ann.example"}})},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = Make(Case.Arguments + QStringList{"-o", "code.png"}, Case.Input);
    ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_EQ(DecodeFile(Path("code.png")), Case.Payload);
  }
}

TEST_F(FieldInputTest, MakeRefusesEmptyRequiredFieldsNamingThem) {
  Write("keep.png", "old contents");
  const struct {
    const char* Why;
    QStringList Arguments;
    QByteArray Input; // on standard input, which is no terminal here
    QString Said;
  } Cases[] = {
      {"an empty web address",
       {"url", ""},
       {},
       "url: address: Please enter the website's address or a Google Play app!"},
      {"a web address of spaces alone", {"url", " \t "}, {}, "url: address:"},
      {"an empty text", {"text", ""}, {}, "text: text: Please enter the text!"},
      {"no text on standard input", {"text"}, "", "text: text: Please enter the text!"},
      {"no e-mail address", {"email", "--subject", "Hi"}, {}, "email: to:"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = Make(Case.Arguments + QStringList{"-o", "keep.png"}, Case.Input);
    EXPECT_EQ(Run.Status, 1);
    EXPECT_TRUE(QString::fromUtf8(Run.Err).contains(Case.Said)) << Run.Err.constData();
    EXPECT_FALSE(Run.Err.contains("do not fit")) << Run.Err.constData();
    QFile Kept(Path("keep.png"));
    ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(Kept.readAll(), "old contents");
  }
}

TEST_F(FieldInputTest, NetworkNamesCountTheirBytesUpTo32) {
  const QString Long = SSID32 + "x";
  const QString Bytes = "A network name has at most 32 bytes";
  const struct {
    const char* Why;
    QString SSID;
    bool Written;
  } Cases[] = {
      {"32 bytes in 16 letters", SSID32, true},
      {"33 bytes in 17 letters", Long, false},
      {"33 bytes of ASCII", QString(33, 'n'), false},
      {"an emoji takes four", QString(7, 'n') + QString::fromUtf8("😀😀😀😀😀😀😀"), false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QFile::remove(Path("wifi.png"));
    const TRun Run =
        Make({"wifi", "--ssid", Case.SSID, "--password", "longenough", "-o", "wifi.png"});
    EXPECT_EQ(Run.Status, Case.Written ? 0 : 1) << Run.Err.constData();
    if (Case.Written) {
      EXPECT_EQ(DecodeFile(Path("wifi.png")),
                PayloadOf("wifi", {{"ssid", Case.SSID.toStdString()}, {"password", "longenough"}}));
    } else {
      EXPECT_TRUE(QString::fromUtf8(Run.Err).contains("wifi: ssid: " + Bytes))
          << Run.Err.constData();
      EXPECT_FALSE(QFile::exists(Path("wifi.png")));
    }
  }
}

TEST_F(FieldInputTest, BatchTakesCellsAsLibreOfficeWritesThem) {
  // LibreOffice quotes a cell only for a delimiter, a quote or a line break: a leading
  // space stays bare. The rows of empty cells below are what spreadsheets export after
  // the last filled one.
  Write("menu.csv", "table,address\r\n"
                    "1, https://example.org/menu\r\n"
                    "2,\" example.org/a b \"\r\n"
                    "3,\xC2\xA0https://example.org/drinks\xC2\xA0\r\n"
                    ",\r\n,\r\n");
  const TRun Run =
      RunPixmark({"batch", "menu.csv", "--kind", "url", "-o", "{table}.png"}, Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  EXPECT_TRUE(Run.Err.contains("3 codes written, 0 failed")) << Run.Err.constData();
  EXPECT_EQ(DecodeFile(Path("1.png")), "https://example.org/menu");
  EXPECT_EQ(DecodeFile(Path("2.png")), "http://example.org/a%20b");
  EXPECT_EQ(DecodeFile(Path("3.png")), "https://example.org/drinks");

  Write("contacts.csv", "first-name;url\nAnn; https://ann.example \n");
  const TRun Contacts = RunPixmark(
      {"batch", "contacts.csv", "--kind", "contact", "-o", "{first-name}.png"}, Folder.path());
  ASSERT_EQ(Contacts.Status, 0) << Contacts.Err.constData();
  EXPECT_EQ(DecodeFile(Path("Ann.png")),
            PayloadOf("contact", {{"first-name", "Ann"}, {"url", "https://ann.example"}}));
}

TEST_F(FieldInputTest, BatchRefusesEmptyAddressesAndLongNetworkNamesByRow) {
  const struct {
    const char* Why;
    const char* Kind;
    QByteArray Csv;
    QStringList Said;
  } Cases[] = {
      {"an empty address cell, and one of spaces (the kind column keeps the rows from being blank)",
       "url",
       "kind,address\nurl,https://example.org\nurl,\nurl,   \n",
       {"in.csv:3: address: Please enter the website's address",
        "in.csv:4: address:", "2 of 3 rows failed"}},
      {"an empty store cell beside an empty address",
       "url",
       "kind,address,store\nurl,,\n",
       {"in.csv:2: address:"}},
      {"an empty text cell in a row of another column",
       "text",
       "kind,text\ntext,\n",
       {"in.csv:2: text: Please enter the text!"}},
      {"a network name of 33 bytes",
       "wifi",
       "ssid,password\n" + (SSID32 + "x").toUtf8() + ",longenough\n",
       {"in.csv:2: ssid: A network name has at most 32 bytes"}},
  };
  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    Write("in.csv", Case.Csv);
    const TRun Run =
        RunPixmark({"batch", "in.csv", "--kind", Case.Kind, "-o", "out/{row}.png"}, Folder.path());
    EXPECT_EQ(Run.Status, 1);
    for (const QString& Words : Case.Said)
      EXPECT_TRUE(QString::fromUtf8(Run.Err).contains(Words)) << Run.Err.constData();
    EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files), QStringList()) << "nothing written";
  }
}

TEST_F(FieldInputTest, ShortAddressesMakeMailCodes) {
  for (const char* Address : {"a@example.org", "info@t.co", "me@x.com"}) {
    SCOPED_TRACE(Address);
    const TRun Run = Make({"email", Address, "-o", "mail.png"});
    ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_EQ(DecodeFile(Path("mail.png")), std::string("mailto:") + Address);
    const TRun Card = Make({"contact", "Ann", "--email", Address, "-o", "card.png"});
    ASSERT_EQ(Card.Status, 0) << Card.Err.constData();
    EXPECT_EQ(DecodeFile(Path("card.png")),
              PayloadOf("contact", {{"first-name", "Ann"}, {"email", Address}}));
  }
  const TRun Bad = Make({"email", "_@example.org", "-o", "mail.png"});
  EXPECT_EQ(Bad.Status, 1) << "one character that is no letter or digit still fails";
}

TEST_F(FieldInputTest, ReadNamesABizCardAsAContactAndALongNetworkName) {
  const QString BizCard = Path("bizcard.png");
  ASSERT_TRUE(QRPicture("BIZCARD:N:Sean;X:Owen;T:Engineer;C:Google;B:+12125551212;"
                        "E:srowen@example.org;;")
                  .save(BizCard));
  const QString Long = Path("long.png");
  const std::string LongName = (SSID32 + "x").toStdString();
  ASSERT_TRUE(QRPicture("WIFI:T:WPA;S:" + LongName + ";P:longenough;;").save(Long));
  const TRun Run = RunPixmark({"read", "--json", BizCard, Long}, Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  const QList<QByteArray> Lines = Run.Out.trimmed().split('\n');
  ASSERT_EQ(Lines.size(), 2) << Run.Out.constData();

  const QJsonObject Card = QJsonDocument::fromJson(Lines[0]).object();
  EXPECT_EQ(Card["kind"].toString(), "contact");
  const QJsonObject Fields = Card["fields"].toObject();
  EXPECT_EQ(Fields["first-name"].toString(), "Sean");
  EXPECT_EQ(Fields["last-name"].toString(), "Owen");
  EXPECT_EQ(Fields["organization"].toString(), "Google");
  EXPECT_EQ(Fields["phone"].toString(), "+12125551212");
  EXPECT_EQ(Fields["email"].toString(), "srowen@example.org");
  EXPECT_EQ(Card["not-kept"].toArray(), QJsonArray{"BIZCARD field T"});

  const QJsonObject WiFi = QJsonDocument::fromJson(Lines[1]).object();
  EXPECT_EQ(WiFi["kind"].toString(), "wifi");
  EXPECT_EQ(WiFi["fields"].toObject()["ssid"].toString().toStdString(), LongName)
      << "the name as the code holds it";
  EXPECT_EQ(WiFi["not-kept"].toArray(), QJsonArray{"network name over 32 bytes"});
}

} // namespace
