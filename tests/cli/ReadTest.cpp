// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// "pixmark read", run as the built program without a display, on pictures made here.
#include "cli/RunProgram.h"

#include "support/CodePictures.h"
#include "support/ForeignCodes.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ReadTest : public ::testing::Test {
protected:
  QTemporaryDir Folder;
  QString Save(const char* Name, const QImage& Picture) const {
    const QString Path = Folder.filePath(QString::fromLatin1(Name));
    EXPECT_TRUE(Picture.save(Path)) << Name;
    return Path;
  }
  QString Write(const char* Name, const QByteArray& Bytes) const {
    const QString Path = Folder.filePath(QString::fromLatin1(Name));
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size()) << Name;
    return Path;
  }
  TRun Read(const QStringList& Arguments, const QByteArray& Input = {}) const {
    return RunPixmark(QStringList{QStringLiteral("read")} + Arguments, Folder.path(), Input);
  }
};

std::vector<QJsonObject> JsonLines(const QByteArray& Out) {
  std::vector<QJsonObject> Objects;
  for (const QByteArray& Line : Out.split('\n'))
    if (!Line.isEmpty())
      Objects.push_back(QJsonDocument::fromJson(Line).object());
  return Objects;
}

QImage Inverted(QImage Picture) {
  Picture.invertPixels();
  return Picture;
}

TEST_F(ReadTest, PrintsEveryCodeInReadingOrder) {
  struct TCase {
    const char* Why;
    QImage Picture;
    QByteArray Out;
  };
  const TCase Cases[] = {
      {"two codes in a row and one below: rows first, left to right in a row, blank lines "
       "between",
       Page(900, 700,
            {{QRPicture("second", 5), {650, 190}, 0},
             {QRPicture("first", 5), {200, 200}, 0},
             {QRPicture("third", 5), {420, 520}, 0}}),
       "first\n\nsecond\n\nthird\n"},
      {"turned and upside down, a screenshot's codes need not stand upright",
       Page(900, 500,
            {{QRPicture("turned", 5), {220, 250}, 33},
             {QRPicture("upside down", 5), {650, 250}, 180}}),
       "turned\n\nupside down\n"},
      {"light on dark, as apps in dark mode show them",
       Inverted(Page(400, 400, {{QRPicture("dark mode", 6), {200, 200}, 0}})), "dark mode\n"},
      {"other symbologies beside a QR code (zxing-cpp 1.4 finds a Data Matrix only in the "
       "middle)",
       Page(1000, 700,
            {{WrittenPicture("EAN-13", "9780201379624", 300, 120), {200, 100}, 0},
             {WrittenPicture("DataMatrix", "Data Matrix 42", 160, 160), {500, 350}, 0},
             {QRPicture("Grüße", 5), {800, 560}, 0}}),
       "9780201379624\n\nData Matrix 42\n\nGrüße\n"},
      {"small codes side by side seen at an angle, whose finder patterns zxing-cpp 1.4 pairs "
       "across codes",
       Perspective(Page(1280, 800,
                        {{QRPicture("https://example.org/69/0?k=74613", 4), {190, 200}, 0},
                         {QRPicture("https://example.org/69/1?k=67814", 4), {570, 200}, 0},
                         {QRPicture("https://example.org/69/3?k=6018", 4), {150, 580}, 0},
                         {QRPicture("https://example.org/69/4?k=24407", 4), {560, 580}, 0}})),
       "https://example.org/69/0?k=74613\n\nhttps://example.org/69/1?k=67814\n\n"
       "https://example.org/69/3?k=6018\n\nhttps://example.org/69/4?k=24407\n"},
      {"a small code on a large screenshot",
       Page(1920, 1080, {{QRPicture("https://example.org/small", 2), {1500, 900}, 0}}),
       "https://example.org/small\n"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = Read({Save("codes.png", Case.Picture)});
    EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_EQ(Run.Out, Case.Out);
  }
}

TEST_F(ReadTest, JsonGivesTheKindItsFieldsAndWhereTheCodeIs) {
  const QString Path =
      Save("two.png", Page(900, 450,
                           {{QRPicture("WIFI:S:Café;T:WPA;P:se;cret;H:true;;", 5), {200, 220}, 0},
                            {WrittenPicture("Code128", "PX-042", 260, 90), {650, 220}, 0}}));
  const TRun Run = Read({QStringLiteral("--json"), Path});
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  const std::vector<QJsonObject> Codes = JsonLines(Run.Out);
  ASSERT_EQ(Codes.size(), 2u);

  const QJsonObject WiFi = Codes[0];
  EXPECT_EQ(WiFi[QStringLiteral("file")].toString(), Path);
  EXPECT_EQ(WiFi[QStringLiteral("symbology")].toString(), QStringLiteral("QRCode"));
  EXPECT_EQ(WiFi[QStringLiteral("kind")].toString(), QStringLiteral("wifi"));
  const QJsonObject Fields = WiFi[QStringLiteral("fields")].toObject();
  EXPECT_EQ(Fields[QStringLiteral("ssid")].toString(), QStringLiteral("Café"));
  EXPECT_EQ(Fields[QStringLiteral("hidden")], QJsonValue(true));
  EXPECT_FALSE(WiFi.contains(QStringLiteral("bytes"))) << "UTF-8 needs no base64";
  // The corners lie around the code's centre, top-left first.
  const QJsonArray Corners = WiFi[QStringLiteral("corners")].toArray();
  ASSERT_EQ(Corners.size(), 4);
  const QPoint TopLeft(Corners[0][0].toInt(), Corners[0][1].toInt());
  const QPoint BottomRight(Corners[2][0].toInt(), Corners[2][1].toInt());
  EXPECT_LT(TopLeft.x(), 200);
  EXPECT_LT(TopLeft.y(), 220);
  EXPECT_GT(BottomRight.x(), 200);
  EXPECT_GT(BottomRight.y(), 220);

  EXPECT_EQ(Codes[1][QStringLiteral("symbology")].toString(), QStringLiteral("Code128"));
  EXPECT_EQ(Codes[1][QStringLiteral("kind")].toString(), QStringLiteral("text"));
  EXPECT_EQ(Codes[1][QStringLiteral("text")].toString(), QStringLiteral("PX-042"));
}

// The text as a phone shows it, decoded by the code's character set; the bytes as stored.
TEST_F(ReadTest, OtherCharacterSetsReadAsTheirTextAndKeepTheirBytes) {
  for (const TForeignCode& Code : ForeignCodes()) {
    SCOPED_TRACE(Code.Why);
    ASSERT_FALSE(Code.Picture.isNull()) << "the generator wrote no picture";
    const QString Path = Save("foreign.png", Code.Picture);
    const TRun Text = Read({Path});
    EXPECT_EQ(Text.Status, 0) << Text.Err.constData();
    EXPECT_EQ(Text.Out, QByteArray::fromStdString(Code.Text + "\n"));
    EXPECT_EQ(Read({QStringLiteral("--raw"), Path}).Out, QByteArray::fromStdString(Code.Bytes));
    const std::vector<QJsonObject> Codes = JsonLines(Read({QStringLiteral("--json"), Path}).Out);
    ASSERT_EQ(Codes.size(), 1u);
    EXPECT_EQ(Codes[0][QStringLiteral("text")].toString().toStdString(), Code.Text);
    // The bytes in base64 only where they are not the text itself.
    EXPECT_EQ(Codes[0].contains(QStringLiteral("bytes")), Code.Bytes != Code.Text);
    if (Code.Bytes != Code.Text) {
      EXPECT_EQ(QByteArray::fromBase64(Codes[0][QStringLiteral("bytes")].toString().toLatin1()),
                QByteArray::fromStdString(Code.Bytes));
    }
  }
  const std::vector<QJsonObject> WiFi =
      JsonLines(Read({QStringLiteral("--json"), Save("wifi.png", ForeignCodes()[4].Picture)}).Out);
  ASSERT_EQ(WiFi.size(), 1u);
  EXPECT_EQ(WiFi[0][QStringLiteral("fields")].toObject()[QStringLiteral("ssid")].toString(),
            QStringLiteral("Gäste"));
}

TEST_F(ReadTest, BinaryDataStaysBytes) {
  // Read as ISO-8859-1, as zxing-cpp's guess takes bytes that are no UTF-8.
  const std::string Bytes = "caf\xe9 \xff\xfe";
  const QString Path = Save("latin.png", WrittenPicture("QRCode", Bytes, 240, 240, true));
  const std::vector<QJsonObject> Codes = JsonLines(Read({QStringLiteral("--json"), Path}).Out);
  ASSERT_EQ(Codes.size(), 1u);
  EXPECT_EQ(QByteArray::fromBase64(Codes[0][QStringLiteral("bytes")].toString().toLatin1()),
            QByteArray::fromStdString(Bytes));
  EXPECT_EQ(Codes[0][QStringLiteral("text")].toString(), QStringLiteral("café ÿþ"));
  EXPECT_EQ(Read({QStringLiteral("--raw"), Path}).Out, QByteArray::fromStdString(Bytes));
}

// Latin-1 bytes in the C1 range come from Windows-1252 (Outlook, old Windows programs): read
// as browsers read them, the five bytes that Windows leaves unassigned staying C1 controls
// while the others around them are still its characters.
TEST_F(ReadTest, ControlBytesOfLatin1AreReadAsWindows1252) {
  const std::string Bytes = "5 \x80 \xe9t\xe9 \x81";
  const QString Path = Save("cp1252.png", WrittenPicture("QRCode", Bytes, 240, 240, true));
  const TRun Text = Read({Path});
  EXPECT_EQ(Text.Status, 0) << Text.Err.constData();
  EXPECT_EQ(Text.Out, QByteArray("5 \xE2\x82\xAC \xC3\xA9t\xC3\xA9 \xC2\x81\n"));
  EXPECT_EQ(Read({QStringLiteral("--raw"), Path}).Out, QByteArray::fromStdString(Bytes));
}

TEST_F(ReadTest, StandardInputAndSeveralFiles) {
  const TRun Piped = Read({QStringLiteral("-")}, PngBytes(QRPicture("from a pipe")));
  EXPECT_EQ(Piped.Status, 0) << Piped.Err.constData();
  EXPECT_EQ(Piped.Out, "from a pipe\n");

  const TRun Two = Read({Save("a.jpg", QRPicture("one", 6)), Save("b.bmp", QRPicture("two", 6))});
  EXPECT_EQ(Two.Status, 0) << Two.Err.constData();
  EXPECT_EQ(Two.Out, "one\n\ntwo\n");
}

// A PDF's first page, as a label sheet of Pixmark's own holds it: every code on it, from a
// file and from a pipe; a damaged PDF is no picture.
TEST_F(ReadTest, APdfsFirstPageIsRead) {
  Write("rows.csv", "text\nfirst\nsecond\nthird\n");
  const TRun Batch =
      RunPixmark({"batch", "rows.csv", "--kind", "text", "-o", "sheet.pdf"}, Folder.path());
  ASSERT_EQ(Batch.Status, 0) << Batch.Err.constData();
  const QString Sheet = Folder.filePath(QStringLiteral("sheet.pdf"));
  const TRun FromFile = Read({Sheet});
  EXPECT_EQ(FromFile.Status, 0) << FromFile.Err.constData();
  EXPECT_EQ(FromFile.Out, "first\n\nsecond\n\nthird\n") << "three labels in a row";
  QFile File(Sheet);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QByteArray Pdf = File.readAll();
  const TRun Piped = Read({QStringLiteral("-")}, Pdf);
  EXPECT_EQ(Piped.Out, FromFile.Out) << Piped.Err.constData();

  const TRun Damaged = Read({Write("cut.pdf", Pdf.left(40))});
  EXPECT_EQ(Damaged.Status, 2);
  EXPECT_TRUE(Damaged.Err.contains("cut.pdf: cannot be read as a picture"))
      << Damaged.Err.constData();
}

TEST_F(ReadTest, ExitStatusNamesTheFileThatFailed) {
  const QByteArray Png = PngBytes(QRPicture("whole"));
  struct TCase {
    const char* Why;
    QString File;
    int Status;
    QString Err; // a part of standard error
  };
  const TCase Cases[] = {
      {"a picture without a code: the answer is no", Save("blank.png", Page(320, 200, {})), 1,
       QStringLiteral("blank.png: no code found in 320 × 200 pixels")},
      {"a file that is no picture", Write("notes.png", "just words\n"), 2,
       QStringLiteral("notes.png: cannot be read as a picture")},
      {"a truncated file", Write("cut.png", Png.left(Png.size() / 2)), 2,
       QStringLiteral("cut.png: cannot be read as a picture")},
      {"a missing file", Folder.filePath(QStringLiteral("missing.png")), 2,
       QStringLiteral("missing.png: cannot be read as a picture")},
      {"a few bytes that claim 108 megapixels are refused before decoding",
       Write("huge.pgm", "P5\n12000 9000\n255\n" + QByteArray(64, '\xff')), 2,
       QStringLiteral("huge.pgm: a picture of 12,000 × 9,000 pixels, larger than the 100")},
      {"under 100 megapixels, over Qt's own allocation limit: decoded, and found cut short",
       Write("wide.pgm", "P5\n9000 8000\n255\n" + QByteArray(64, '\xff')), 2,
       QStringLiteral("wide.pgm: cannot be read as a picture")},
  };
  const QString Good = Save("good.png", QRPicture("good"));
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = Read({Good, Case.File});
    EXPECT_EQ(Run.Status, Case.Status);
    EXPECT_EQ(Run.Out, "good\n") << "the other file is still read";
    EXPECT_TRUE(QString::fromUtf8(Run.Err).contains(Case.Err)) << Run.Err.constData();
  }
  const TRun Worst = Read({Cases[0].File, Cases[1].File});
  EXPECT_EQ(Worst.Status, 2) << "a file that cannot be read outweighs one without a code";
}

TEST_F(ReadTest, UsageErrors) {
  EXPECT_EQ(Read({}).Status, 2);
  const TRun Both = Read({QStringLiteral("--raw"), QStringLiteral("--json"), QStringLiteral("x")});
  EXPECT_EQ(Both.Status, 2);
  const TRun Help = Read({QStringLiteral("--help")});
  EXPECT_EQ(Help.Status, 0);
  for (const char* Key :
       {"file", "symbology", "text", "bytes", "kind", "fields", "not-kept", "corners"})
    EXPECT_TRUE(Help.Out.contains(Key)) << Key;
}

} // namespace
