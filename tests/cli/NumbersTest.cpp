// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// "pixmark batch --numbers": numbered codes without a spreadsheet, run as the built
// program; files and label sheets read back, bad ranges and templates refused.
#include "cli/FolderTest.h"
#include "cli/NameTemplate.h"
#include "cli/RunProgram.h"

#include "content/Kinds.h"
#include "support/Decode.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class NumbersTest : public TFolderTest {
protected:
  QStringList Files(const QString& Sub = QStringLiteral(".")) const {
    return QDir(Path(Sub)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
};

TEST(NumberTemplate, PadsWithZerosToTheWidthAfterTheColon) {
  const struct {
    const char* Template;
    const char* Value;
    const char* Filled;
    const char* Why;
  } Rows[] = {
      {"ASN{n:05}", "17", "ASN00017", "zeros up to the width"},
      {"{n:03}", "123456", "123456", "a longer value stays whole"},
      {"{n:04}", "-5", "-005", "the sign stays in front"},
      {"{n:010}-{n}", "42", "0000000042-42", "a two-digit width, and the same name unpadded"},
      {"{time:start}", "42", "42", "a colon before anything but digits is part of the name"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    std::string Error;
    const auto Template = TNameTemplate::Parse(Row.Template, Error);
    ASSERT_TRUE(Template) << Error;
    EXPECT_EQ(Template->Expand([&](const std::string&) { return std::string(Row.Value); }),
              Row.Filled);
  }
  std::string Error;
  const auto Named = TNameTemplate::Parse("{time:start}/{n:05}", Error);
  ASSERT_TRUE(Named);
  EXPECT_EQ(Named->Names(), (std::vector<std::string>{"time:start", "n"}));
  for (const char* Broken : {"{n:5}", "{n:00}", "{n:065}", "{n:0001}", "{:05}"}) {
    SCOPED_TRACE(Broken);
    std::string Error;
    EXPECT_FALSE(TNameTemplate::Parse(Broken, Error));
    EXPECT_FALSE(Error.empty());
  }
}

TEST_F(NumbersTest, ARangeMakesOneFilePerNumberNamedByItsTemplate) {
  const struct {
    QStringList Range;
    std::vector<int> Numbers;
    const char* Why;
  } Rows[] = {
      {{"--numbers", "8-12"}, {8, 9, 10, 11, 12}, "every number, both ends included"},
      {{"--numbers", "1-10", "--step", "4"}, {1, 5, 9}, "a step that does not reach the end"},
      {{"--numbers", "10-1", "--step", "3"}, {10, 7, 4, 1}, "a range that counts down"},
      {{"--numbers", "7-7"}, {7}, "one number"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    QDir(Path("codes")).removeRecursively();
    ASSERT_TRUE(QDir(Folder.path()).mkdir("codes"));
    const TRun Run = RunPixmark(QStringList{"batch", "--kind", "text", "--template", "ASN{n:05}",
                                            "-o", "codes/{row}-{n:05}.png", "--size", "4"} +
                                    Row.Range,
                                Folder.path());
    ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_TRUE(Run.Err.contains("written, 0 failed")) << Run.Err.constData();
    QStringList Expected;
    for (std::size_t I = 0; I < Row.Numbers.size(); ++I)
      Expected << QStringLiteral("%1-%2.png").arg(I + 1).arg(Row.Numbers[I], 5, 10, QChar('0'));
    ASSERT_EQ(Files("codes"), Expected);
    for (std::size_t I = 0; I < Row.Numbers.size(); ++I)
      EXPECT_EQ(DecodeFile(Path("codes/" + Expected[int(I)])),
                QStringLiteral("ASN%1").arg(Row.Numbers[I], 5, 10, QChar('0')).toStdString());
  }
}

// Numbered labels on the sheet of 65 (A4, 5 × 13 labels of 38.1 × 21.2 mm), each captioned
// with its value in order, unless --caption says otherwise.
TEST_F(NumbersTest, LabelsOnASheetCarryTheirValuesInOrder) {
  const QStringList Sheet = {"--sheet", "A4", "--grid", "5x13", "--label", "38.1x21.2mm"};
  const TRun Run = RunPixmark(QStringList{"batch", "--numbers", "1-70", "--kind", "text",
                                          "--template", "ASN{n:05}", "-o", "asn.pdf"} +
                                  Sheet,
                              Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  EXPECT_TRUE(Run.Err.contains("70 codes written, 0 failed")) << Run.Err.constData();
  QString Expected;
  for (int N = 1; N <= 70; ++N)
    Expected += QStringLiteral("ASN%1 ").arg(N, 5, 10, QChar('0'));
  EXPECT_EQ(PdfText(Path("asn.pdf")), Expected.trimmed());

  // One label a page, to read each code back in order.
  const TRun Captioned =
      RunPixmark({"batch", "--numbers", "3-1", "--kind", "url", "--template",
                  "https://example.org/asset/{n}", "-o", "assets.pdf", "--caption", "Asset {n:03}",
                  "--sheet", "40x30mm", "--grid", "1x1", "--margin", "0"},
                 Folder.path());
  ASSERT_EQ(Captioned.Status, 0) << Captioned.Err.constData();
  EXPECT_EQ(PdfText(Path("assets.pdf")), "Asset 003 Asset 002 Asset 001");
  QTemporaryDir Pages;
  ASSERT_EQ(QProcess::execute(QStringLiteral(PIXMARK_PDFTOPPM),
                              {"-r", "200", "-png", Path("assets.pdf"), Pages.filePath("p")}),
            0);
  const QStringList Rendered = QDir(Pages.path()).entryList({"p*.png"}, QDir::Files, QDir::Name);
  ASSERT_EQ(Rendered.size(), 3);
  for (int I = 0; I < 3; ++I)
    EXPECT_EQ(DecodeQR(QImage(Pages.filePath(Rendered[I])), false),
              "https://example.org/asset/" + std::to_string(3 - I));
}

// --field fills the other fields, each its own template; one without {n} is the same for
// every code.
TEST_F(NumbersTest, FieldsTakeTemplatesOfTheirOwn) {
  const TRun Run =
      RunPixmark({"batch", "--numbers", "41-42", "--kind", "wifi", "--field", "ssid=Office",
                  "--field", "password=guest-{n:04}-pass", "-o", "{ssid}-{n}.png"},
                 Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  ASSERT_EQ(Files(), (QStringList{"Office-41.png", "Office-42.png"}));
  for (const char* N : {"41", "42"}) {
    SCOPED_TRACE(N);
    const TComposed Composed =
        Compose(*FindKind("wifi"),
                {{"ssid", "Office"}, {"password", std::string("guest-00") + N + "-pass"}});
    ASSERT_TRUE(Composed.Ok());
    EXPECT_EQ(DecodeFile(Path(QStringLiteral("Office-%1.png").arg(N))), Composed.Payload);
  }
  // On labels the caption is the kind's own, never the password that a field made.
  const TRun Labels =
      RunPixmark({"batch", "--numbers", "1-2", "--kind", "wifi", "--field", "ssid=Office {n}",
                  "--field", "password=secret-{n:04}", "-o", "wifi.pdf"},
                 Folder.path());
  ASSERT_EQ(Labels.Status, 0) << Labels.Err.constData();
  const QString Words = PdfText(Path("wifi.pdf"));
  EXPECT_TRUE(Words.contains("Office 1") && Words.contains("Office 2")) << Words.toStdString();
  EXPECT_FALSE(Words.contains("secret")) << Words.toStdString();
}

// A row that fails is named by its number, as a CSV row is by its line.
TEST_F(NumbersTest, ARowThatFailsIsNamedByItsNumber) {
  // WPA passwords take 8 characters at least: 9999998 and 9999999 have 7.
  const QStringList Batch = {"batch",        "--numbers", "9999998-10000000", "--kind",
                             "wifi",         "--field",   "ssid=Office",      "--field",
                             "password={n}", "-o",        "{n}.png"};
  const TRun Run = RunPixmark(Batch, Folder.path());
  EXPECT_EQ(Run.Status, 1) << Run.Err.constData();
  EXPECT_TRUE(Run.Err.contains("number 9999998: password: ")) << Run.Err.constData();
  EXPECT_TRUE(Run.Err.contains("number 9999999: password: ")) << Run.Err.constData();
  EXPECT_TRUE(Run.Err.contains("2 of 3 rows failed")) << Run.Err.constData();
  EXPECT_TRUE(Files().isEmpty());
  const TRun Skipped = RunPixmark(Batch + QStringList{"--skip-bad"}, Folder.path());
  EXPECT_EQ(Skipped.Status, 1) << Skipped.Err.constData();
  EXPECT_EQ(Files(), QStringList{"10000000.png"});
}

TEST_F(NumbersTest, BadRangesAndTemplatesAreRefusedBeforeAnythingIsWritten) {
  Write("in.csv", "text\nhello\n");
  const QStringList Text = {"--kind", "text", "--template", "ASN{n:05}", "-o", "{n}.png"};
  const struct {
    QStringList Options;
    const char* Said;
    const char* Why;
  } Rows[] = {
      {QStringList{"--numbers", ""} + Text, "--numbers : a range of whole numbers",
       "an empty range"},
      {QStringList{"--numbers", "5-"} + Text, "--numbers 5-: a range", "a range without its end"},
      {QStringList{"--numbers", "1-x"} + Text, "--numbers 1-x: a range", "no number at the end"},
      {QStringList{"--numbers", "-5"} + Text, "--numbers -5: a range", "no negative numbers"},
      {QStringList{"--numbers", "1-1000001"} + Text, "1,000,001 numbers; at most 1,000,000",
       "over a million rows"},
      {QStringList{"--numbers", "0-3000000", "--step", "2"} + Text, "1,500,001 numbers",
       "over a million rows with a step"},
      {QStringList{"--numbers", "1-5", "--step", "0"} + Text, "--step 0: a whole number from 1",
       "a step of 0"},
      {QStringList{"--numbers", "1-5", "--step", "-2"} + Text, "--step -2: a whole number from 1",
       "a negative step"},
      {{"--numbers", "1-5", "--kind", "text", "--template", "ASN", "-o", "{n}.png"},
       "--template 'ASN': no {n} in it",
       "a template without {n}"},
      {{"--numbers", "1-5", "--kind", "text", "--template", "A{row}", "-o", "{n}.png"},
       "no {n} in it",
       "{row} alone numbers nothing"},
      {{"--numbers", "1-5", "--kind", "text", "--template", "A{x}{n}", "-o", "{n}.png"},
       "{x} is not known here",
       "a template names only n and row"},
      {{"--numbers", "1-5", "--kind", "text", "--template", "A{n:5}", "-o", "{n}.png"},
       "a width after ':'",
       "a width without its zero"},
      {{"--numbers", "1-5", "--kind", "text", "-o", "{n}.png"},
       "--numbers needs --template",
       "nothing to put in the codes"},
      {{"--numbers", "1-5", "--kind", "wifi", "--field", "ssid=Office", "-o", "{n}.png"},
       "no {n} in any template",
       "every code the same"},
      {{"--numbers", "1-5", "--template", "A{n}", "-o", "{n}.png"},
       "--numbers needs --kind",
       "no kind"},
      {QStringList{"--numbers", "1-5", "in.csv"} + Text, "--numbers 1-5 and the file 'in.csv'",
       "numbers and a CSV file"},
      {QStringList{"in.csv", "--step", "2"} + QStringList{"--kind", "text", "-o", "{row}.png"},
       "--step goes with --numbers", "a step without numbers"},
      {QStringList{"--numbers", "1-5", "--field", "nosuch=x{n}"} + Text,
       "--field nosuch: no field of text", "a field the kind does not have"},
      {QStringList{"--numbers", "1-5", "--field", "text=x{n}"} + Text, "--field text: filled twice",
       "the main field is --template's"},
      {QStringList{"--numbers", "1-5", "--field", "password"} + Text, "KEY=TEMPLATE",
       "a field without a template"},
      {{"--numbers", "1-5", "--kind", "text", "--template", "A{n}", "-o", "{x}.png"},
       "-o '{x}.png': no column 'x'; columns: n, text, row",
       "-o names only the numbers' columns"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    const TRun Run = RunPixmark(QStringList{"batch"} + Row.Options, Folder.path());
    EXPECT_EQ(Run.Status, 2) << Run.Err.constData();
    EXPECT_TRUE(Run.Err.contains(Row.Said)) << Run.Err.constData();
    EXPECT_EQ(Files(), QStringList{"in.csv"});
  }
}

} // namespace
