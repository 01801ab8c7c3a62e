// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// "pixmark batch", run as the built program without a display: files and label sheets
// decoded, bad input refused with nothing written.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include "content/Kinds.h"
#include "support/Decode.h"
#include "support/FileSizeLimit.h"
#include "support/KindPayload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class BatchTest : public TFolderTest {
protected:
  QStringList Files(const QString& Sub = QStringLiteral(".")) const {
    return QDir(Path(Sub)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
};

TEST_F(BatchTest, WritesOneFilePerRowAsSpreadsheetsExportThem) {
  // A German spreadsheet's export: byte-order mark, ";", CR LF, quotes and a line break.
  Write("guests.csv", "\xEF\xBB\xBF"
                      "room;ssid;password\r\n"
                      "1;Café;\"p;a:s\"\"s1234\"\r\n"
                      "2;\"Two\r\nLines\";longenough\r\n");
  ASSERT_TRUE(QDir(Folder.path()).mkdir("cards"));
  const TRun Run = RunPixmark(
      {"batch", "guests.csv", "--kind", "wifi", "-o", "cards/{room}-{ssid}.png", "--size", "4"},
      Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  EXPECT_TRUE(Run.Err.contains("2 codes written, 0 failed")) << Run.Err.constData();
  EXPECT_EQ(Files("cards"), (QStringList{"1-Café.png", "2-Two\r\nLines.png"}));
  EXPECT_EQ(DecodeFile(Path("cards/1-Café.png")),
            PayloadOf("wifi", {{"ssid", "Café"}, {"password", "p;a:s\"s1234"}}));
  EXPECT_EQ(DecodeFile(Path("cards/2-Two\r\nLines.png")),
            PayloadOf("wifi", {{"ssid", "Two\r\nLines"}, {"password", "longenough"}}));
}

// --check reads every code back with both readers: text beyond ASCII passes as written.
TEST_F(BatchTest, CheckPassesTextBeyondAscii) {
  Write("guests.csv", "ssid,password\n"
                      "Café,geheim123\n"
                      "Grüße aus Köln,longenough\n"
                      "こんにちは,longenough\n"
                      "😀 Gäste,longenough\n");
  const struct {
    QStringList Output;
    const char* Why;
  } Rows[] = {
      {{"-o", "{row}.png"}, "a file a row"},
      {{"-o", "sheet.pdf", "--sheet", "a4", "--grid", "2x2"}, "a label sheet"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    const TRun Run =
        RunPixmark(QStringList{"batch", "guests.csv", "--kind", "wifi", "--check"} + Row.Output,
                   Folder.path());
    EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_TRUE(Run.Err.contains("4 codes written, 0 failed")) << Run.Err.constData();
    EXPECT_FALSE(Run.Err.contains("⚠")) << Run.Err.constData();
  }
}

TEST_F(BatchTest, MixedRowsTakeTheirKindFromAColumnAndStandardInput) {
  const QByteArray Csv = "kind,text,address,number\n"
                         "text,hello,,\n"
                         "url,,example.org,\n"
                         "call,,,+49 30 1234567\n";
  const TRun Run = RunPixmark({"batch", "-", "-o", "{row}.svg", "--quiet"}, Folder.path(), Csv);
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  EXPECT_TRUE(Run.Err.isEmpty()) << Run.Err.constData();
  EXPECT_EQ(DecodeFile(Path("1.svg")), PayloadOf("text", {{"text", "hello"}}));
  EXPECT_EQ(DecodeFile(Path("2.svg")), PayloadOf("url", {{"address", "example.org"}}));
  EXPECT_EQ(DecodeFile(Path("3.svg")), PayloadOf("call", {{"number", "+49 30 1234567"}}));
}

TEST_F(BatchTest, PutsOneCodePerLabelOnAsManySheetsAsNeeded) {
  QByteArray Csv = "room,ssid,password\n";
  for (int I = 1; I <= 5; ++I)
    Csv += QByteArray::number(I) + ",Guest " + QByteArray::number(I) + ",secret-" +
           QByteArray::number(I) + "-pass\n";
  Write("rooms.csv", Csv);
  const TRun Run = RunPixmark({"batch", "rooms.csv", "--kind", "wifi", "-o", "labels.pdf",
                               "--sheet", "100x100mm", "--grid", "2x2", "--margin", "0",
                               "--caption", "Room {room}: {ssid}", "--cut-marks"},
                              Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  // Two pages of 50 mm labels; each quarter of a page holds one code.
  QTemporaryDir Pages;
  ASSERT_EQ(QProcess::execute(QStringLiteral(PIXMARK_PDFTOPPM),
                              {"-r", "200", "-png", Path("labels.pdf"), Pages.filePath("p")}),
            0);
  const QStringList Rendered = QDir(Pages.path()).entryList({"p*.png"}, QDir::Files, QDir::Name);
  ASSERT_EQ(Rendered.size(), 2);
  int Label = 0;
  for (const QString& Page : Rendered) {
    const QImage Picture(Pages.filePath(Page));
    const int Half = Picture.width() / 2;
    for (int Y = 0; Y < 2; ++Y)
      for (int X = 0; X < 2 && Label < 5; ++X) {
        ++Label;
        SCOPED_TRACE(Label);
        const auto Read = DecodeQR(Picture.copy(X * Half, Y * Half, Half, Half), false);
        ASSERT_TRUE(Read);
        const std::string N = std::to_string(Label);
        EXPECT_EQ(*Read, PayloadOf("wifi", {{"ssid", "Guest " + N},
                                            {"password", "secret-" + N + "-pass"}}));
      }
  }
  EXPECT_EQ(Label, 5);
  // The captions are text, in row order, as a viewer copies and finds them.
  const QString Words = PdfText(Path("labels.pdf"));
  qsizetype At = 0;
  for (int I = 1; I <= 5; ++I) {
    const QString Caption = QStringLiteral("Room %1: Guest %1").arg(I);
    At = Words.indexOf(Caption, At);
    EXPECT_GE(At, 0) << Caption.toStdString() << " in " << Words.toStdString();
  }
}

// Styled labels are the styled export's vector scene in each label's square, the sheet's
// caption under it: an SVG logo as paths, a raster logo as one image for the whole file.
TEST_F(BatchTest, StyledLabelsReadBackWithTheirLogoOnEveryPage) {
  Write("logo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
<rect width="10" height="10" rx="2" fill="#00a000"/><circle cx="5" cy="5" r="2" fill="#fff"/>
</svg>)");
  QImage Png(24, 16, QImage::Format_ARGB32);
  Png.fill(QColor(0, 0xa0, 0));
  ASSERT_TRUE(Png.save(Path("logo.png")));
  QByteArray Csv = "text\n";
  for (int I = 1; I <= 3; ++I)
    Csv += "https://example.org/labels/row-" + QByteArray::number(I) + "/with/a/longer/path\n";
  Write("rows.csv", Csv);
  struct TCase {
    const char* Logo;
    QStringList Style;
    int Images; // image objects in the file
  };
  const TCase Cases[] = {
      {"logo.svg", {"--modules", "dots", "--finders", "rounded"}, 0},
      {"logo.png", {"--modules", "rounded", "--finders", "circle", "--frame", "Scan me"}, 1},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Logo);
    // Two labels a page: the third is on a second page that shows the same logo.
    const TRun Run = RunPixmark(QStringList{"batch", "rows.csv", "--kind", "text", "-o",
                                            "labels.pdf", "--sheet", "80x160mm", "--grid", "1x2",
                                            "--margin", "0", "--logo", Case.Logo, "--check"} +
                                    Case.Style,
                                Folder.path());
    ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_TRUE(Run.Err.contains("3 codes written, 0 failed")) << Run.Err.constData();
    QFile Sheet(Path("labels.pdf"));
    ASSERT_TRUE(Sheet.open(QIODevice::ReadOnly));
    EXPECT_EQ(Sheet.readAll().count("/Subtype /Image"), Case.Images);
    QTemporaryDir Pages;
    ASSERT_EQ(QProcess::execute(QStringLiteral(PIXMARK_PDFTOPPM),
                                {"-r", "150", "-png", Path("labels.pdf"), Pages.filePath("p")}),
              0);
    const QStringList Rendered = QDir(Pages.path()).entryList({"p*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(Rendered.size(), 2);
    int Label = 0;
    for (const QString& Page : Rendered) {
      const QImage Picture = QImage(Pages.filePath(Page)).convertToFormat(QImage::Format_RGB32);
      const int Half = Picture.height() / 2;
      for (int Y = 0; Y < 2 && Label < 3; ++Y) {
        ++Label;
        SCOPED_TRACE(Label);
        const QImage Cell = Picture.copy(0, Y * Half, Picture.width(), Half);
        EXPECT_EQ(DecodeQR(Cell, false), "https://example.org/labels/row-" + std::to_string(Label) +
                                             "/with/a/longer/path");
        int Green = 0;
        for (int Row = 0; Row < Cell.height(); ++Row)
          for (int Column = 0; Column < Cell.width(); ++Column) {
            const QRgb Pixel = Cell.pixel(Column, Row);
            Green += qGreen(Pixel) > 120 && qRed(Pixel) < 60 && qBlue(Pixel) < 60;
          }
        EXPECT_GT(Green, 100) << "the logo is drawn on the label";
      }
    }
    EXPECT_EQ(Label, 3);
  }
}

TEST_F(BatchTest, BadInputIsRefusedBeforeAnythingIsWritten) {
  struct TCase {
    const char* Why;
    QByteArray Csv;
    QStringList Options;
    int Status;
    QStringList Said;
  };
  const TCase Cases[] = {
      {"a broken quote, named by the line where it opened",
       "ssid,password\nA,longenough\n\"B,longenough\nC,longenough\n",
       {},
       1,
       {"in.csv:3: a quoted field is not closed"}},
      {"a broken quote on the first row counts as a row that failed",
       "ssid,password\n\"A,longenough\n",
       {},
       1,
       {"in.csv:2: a quoted field is not closed", "1 of 1 row failed"}},
      {"a second byte-order mark in the header is named, not hidden in a column's name",
       "\xEF\xBB\xBF\xEF\xBB\xBFssid,password\nA,longenough\n",
       {},
       2,
       {"in.csv:1: the name of column 1 holds a stray byte-order mark (U+FEFF)"}},
      {"a ragged row",
       "ssid,password\nA,longenough\nB\n",
       {},
       1,
       {"in.csv:3: 1 field, but the header has 2"}},
      {"invalid UTF-8, named by its line",
       "ssid,password\nA,longenough\nB\xFF,longenough\n",
       {},
       1,
       {"in.csv:3: not valid UTF-8"}},
      {"an empty file", "", {}, 1, {"in.csv: empty"}},
      {"a duplicated column",
       "ssid,password,ssid\nA,longenough,B\n",
       {},
       2,
       {"'ssid' appears twice (columns 1 and 3)"}},
      {"a column that is no field names it and the fields",
       "ssid,pasword\nA,longenough\n",
       {},
       2,
       {"'pasword'", "ssid, password, security, hidden"}},
      {"a failing field in every failing row, as FILE:LINE: FIELD: message",
       "ssid,password\nA,short\nB,longenough\n,longenough\n",
       {},
       1,
       {"in.csv:2: password: A WPA password", "in.csv:4: ssid:", "2 of 3 rows failed"}},
      {"a template that escapes its folder",
       "ssid,password\n../up,longenough\n",
       {},
       1,
       {"in.csv:2: -o: 'out/../up.png'"}},
      {"an absolute path from a column",
       "ssid,password\n/tmp/x,longenough\n",
       {},
       1,
       {"in.csv:2: -o: 'out//tmp/x.png'"}},
      {"names that collide",
       "ssid,password\nA,longenough\nA,otherpass1\n",
       {},
       1,
       {"in.csv:3: -o: 'out/A.png' is also the file of line 2"}},
      {"a template place that is no column",
       "ssid,password\nA,longenough\n",
       {"-o", "out/{room}.png"},
       2,
       {"no column 'room'"}},
      {"a transparent light colour on a label sheet, whose paper is under it anyway",
       "ssid,password\nA,longenough\n",
       {"-o", "out/labels.pdf", "--light", "transparent"},
       2,
       {"--light transparent is for PNG and SVG files, not label sheets"}},
      {"a logo too large for a label's code fails its row",
       "ssid,password\nA,longenough\n",
       {"-o", "out/labels.pdf", "--logo", "logo.svg", "--logo-size", "40%"},
       1,
       {"in.csv:2: --logo: the logo is too large for this symbol at level H"}},
      {"a grid whose labels work out below 5 mm",
       "ssid,password\nA,longenough\n",
       {"-o", "out/labels.pdf", "--grid", "50x80"},
       2,
       {"the labels would be smaller than 5 mm"}},
      {"a label size below 5 mm, by the same rule",
       "ssid,password\nA,longenough\n",
       {"-o", "out/labels.pdf", "--label", "0.001x0.001mm"},
       2,
       {"the labels would be smaller than 5 mm"}},
      {"a label 5 mm wide but lower",
       "ssid,password\nA,longenough\n",
       {"-o", "out/labels.pdf", "--label", "5x4.9mm"},
       2,
       {"the labels would be smaller than 5 mm"}},
      {"a template without a place for a picture format",
       "ssid,password\nA,longenough\n",
       {"-o", "out/one.png"},
       2,
       {"{row}"}},
  };
  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  Write("logo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1"/>)");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    Write("in.csv", Case.Csv);
    QStringList Arguments{"batch", "in.csv", "--kind", "wifi"};
    Arguments << (Case.Options.isEmpty() ? QStringList{"-o", "out/{ssid}.png"} : Case.Options);
    const TRun Run = RunPixmark(Arguments, Folder.path());
    EXPECT_EQ(Run.Status, Case.Status);
    for (const QString& Words : Case.Said)
      EXPECT_TRUE(QString::fromUtf8(Run.Err).contains(Words)) << Run.Err.constData();
    EXPECT_EQ(Files("out"), QStringList());
    EXPECT_FALSE(QFile::exists("/tmp/x.png.pixmark-test")); // nothing outside either
  }
}

TEST_F(BatchTest, SkipBadWritesTheOthersAndCountsTheFailures) {
  // A 40 MB field in a 50 MB file is refused with its size, and the rows around it pass.
  QByteArray Csv = "text\nfirst\n\"" + QByteArray(40 << 20, 'x') + "\"\n" +
                   QByteArray(10 << 20, 'y') + "\nshort\n" + "last\n";
  Write("big.csv", Csv);
  Csv.clear();
  const TRun Run = RunPixmark(
      {"batch", "big.csv", "--kind", "text", "-o", "{row}.png", "--skip-bad"}, Folder.path());
  EXPECT_EQ(Run.Status, 1);
  for (const char* Words : {"big.csv:3: text: 41,943,040 bytes, more than a field may hold",
                            "big.csv:4: text: 10,485,760 bytes", "3 codes written, 2 failed"})
    EXPECT_TRUE(Run.Err.contains(Words)) << Words << "\n" << Run.Err.left(2000).constData();
  EXPECT_EQ(Files(), (QStringList{"1.png", "4.png", "5.png", "big.csv"}));
  EXPECT_EQ(DecodeFile(Path("5.png")), PayloadOf("text", {{"text", "last"}}));
}

TEST_F(BatchTest, AnUnreadableRestKeepsTheRowsThatFailedUnwritten) {
  // Before the unclosed quote: a good row, a ragged one, a name that leaves the folder and a
  // name taken before. Only the good row is written, with --skip-bad; nothing without it.
  Write("rows.csv", "text,name\ngood,a\nragged,b,extra\nescape,../up\ntaken,a\n\"open,c\n");
  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  for (const bool SkipBad : {false, true}) {
    QStringList Arguments = {"batch", "rows.csv", "--kind", "text", "-o", "out/{name}.png"};
    if (SkipBad)
      Arguments << "--skip-bad";
    const TRun Run = RunPixmark(Arguments, Folder.path());
    EXPECT_EQ(Run.Status, 1) << Run.Err.constData();
    EXPECT_EQ(Files("out"), SkipBad ? QStringList{"a.png"} : QStringList{}) << Run.Err.constData();
    EXPECT_EQ(Files(), QStringList{"rows.csv"}) << "nothing outside the folder";
  }
  EXPECT_EQ(DecodeFile(Path("out/a.png")), PayloadOf("text", {{"text", "good"}}));
}

TEST_F(BatchTest, AFullDiskMidwayLeavesWholeFilesAndListsThem) {
  // Small codes fit under the limit; the long third row's picture does not.
  Write("in.csv", "text\none\ntwo\n" + QByteArray(2000, 'z') + "\nfour\n");
  Write("labels.pdf", "old sheet");
  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  TRun Files_, Sheet;
  {
    TScopedFileSizeLimit Limit(4096);
    ASSERT_TRUE(Limit.Active());
    Files_ = RunPixmark(
        {"batch", "in.csv", "--kind", "text", "-o", "out/{row}.png", "--jobs", "1", "--size", "10"},
        Folder.path());
    Sheet = RunPixmark({"batch", "in.csv", "--kind", "text", "-o", "labels.pdf", "--jobs", "1"},
                       Folder.path());
  }
  EXPECT_EQ(Files_.Status, 1);
  EXPECT_EQ(Files("out"), (QStringList{"1.png", "2.png"}));
  EXPECT_TRUE(Files_.Err.contains("2 files were written before")) << Files_.Err.constData();
  EXPECT_TRUE(Files_.Err.contains("out/1.png") && Files_.Err.contains("out/2.png"));
  for (const QString& Name : Files("out"))
    EXPECT_TRUE(DecodeFile(Path("out/" + Name))) << Name.toStdString();
  // A sheet is one file: written whole or not at all, the old one kept.
  EXPECT_EQ(Sheet.Status, 1);
  QFile Old(Path("labels.pdf"));
  ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
  EXPECT_EQ(Old.readAll(), "old sheet");
  EXPECT_EQ(Files(), (QStringList{"in.csv", "labels.pdf"}));
}

TEST_F(BatchTest, AnOutputFolderThatCannotBeWrittenIsNamedFirst) {
  Write("in.csv", "text\none\n");
  Write("plain-file", "");
  const TRun IntoFile = RunPixmark(
      {"batch", "in.csv", "--kind", "text", "-o", "plain-file/{row}.png"}, Folder.path());
  EXPECT_EQ(IntoFile.Status, 1);
  EXPECT_TRUE(IntoFile.Err.contains("'plain-file' is no folder")) << IntoFile.Err.constData();
  const TRun Missing =
      RunPixmark({"batch", "in.csv", "--kind", "text", "-o", "nowhere/labels.pdf"}, Folder.path());
  EXPECT_EQ(Missing.Status, 1);
  EXPECT_TRUE(Missing.Err.contains("'nowhere' does not exist")) << Missing.Err.constData();
  if (geteuid() != 0) { // the superuser writes into read-only folders
    ASSERT_TRUE(QDir(Folder.path()).mkdir("locked"));
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner);
    const TRun Locked =
        RunPixmark({"batch", "in.csv", "--kind", "text", "-o", "locked/{row}.png"}, Folder.path());
    EXPECT_EQ(Locked.Status, 1);
    EXPECT_TRUE(Locked.Err.contains("cannot be written")) << Locked.Err.constData();
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  EXPECT_EQ(Files(), (QStringList{"in.csv", "plain-file"}));
}

} // namespace

// A row whose caption does not fit under its symbol at the least size, even on three lines,
// is that row's error, found before anything is written.
TEST_F(BatchTest, ACaptionTooLongForItsSymbolIsTheRowsError) {
  Write("menu.csv", "text\nshort\nTABLE TWELVE BY THE WINDOW ASK FOR THE DAILY SPECIAL MENU NO\n");
  const TRun Run = RunPixmark({"batch", "menu.csv", "--kind", "text", "-o", "{row}.png", "--size",
                               "15mm", "--caption", "{text}"},
                              Folder.path());
  EXPECT_EQ(Run.Status, 1) << Run.Err.constData();
  EXPECT_TRUE(Run.Err.contains("menu.csv:3: --caption: the caption does not fit"))
      << Run.Err.constData();
  EXPECT_TRUE(Run.Err.contains("at least")) << Run.Err.constData();
  EXPECT_EQ(Files(), QStringList{"menu.csv"});
}

// On a label sheet a caption keeps a millimetre from the label's edges, whatever its
// length, and stays text that viewers find.
TEST_F(BatchTest, ALabelsCaptionKeepsClearOfTheLabelsEdges) {
  const struct {
    QByteArray Caption;
    const char* Why;
  } Rows[] = {
      {"gmmmmmmmmmmmmmmmmm", "one line that nearly fills a 40 mm label, with a descender"},
      {QByteArray("gmmmmmmmmmmj ").repeated(6).trimmed(), "wrapped lines, each nearly full"},
  };
  Write("one.csv", "text\nhello\n");
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    const TRun Run =
        RunPixmark({"batch", "one.csv", "--kind", "text", "-o", "label.pdf", "--sheet", "40x30mm",
                    "--grid", "1x1", "--margin", "0", "--caption", Row.Caption},
                   Folder.path());
    ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
    const QImage Page = LoadPicture(Path("label.pdf")); // 150 dpi: the label is the page
    ASSERT_FALSE(Page.isNull());
    EXPECT_EQ(DecodeQR(Page, false), "hello");
    const int Edge = int(150 / 25.4 * 0.9); // pixels in 0.9 mm
    int Near = 0;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X)
        if ((X < Edge || Y < Edge || X >= Page.width() - Edge || Y >= Page.height() - Edge) &&
            qGray(Page.pixel(X, Y)) < 128)
          ++Near;
    EXPECT_EQ(Near, 0) << "dark pixels within 0.9 mm of the label's edges";
    EXPECT_EQ(PdfText(Path("label.pdf")), Row.Caption);
  }
}
