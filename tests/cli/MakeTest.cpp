// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// "pixmark make", run as the built program without a display, its pictures decoded.
#include "cli/RunProgram.h"

#include "barcode/BarcodeQR.h"
#include "cli/FrontEnd.h"

#include "content/Kinds.h"
#include "support/Decode.h"
#include "support/KindPayload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <iostream>
#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& Path) {
  QFile File(Path);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

class MakeTest : public ::testing::Test {
protected:
  QTemporaryDir Folder;
  QString Path(const char* Name) const { return Folder.filePath(QString::fromLatin1(Name)); }
};

TEST_F(MakeTest, WritesWhatTheWindowComposesInEveryWay) {
  struct TCase {
    const char* Why;
    QStringList Arguments;
    QByteArray Input;
    const char* Kind;
    TFieldValues Values;
    const char* File; // nullptr: the picture comes on standard output
  };
  const TCase Cases[] = {
      {"the main field as the positional argument",
       {"text", "Hello", "-o", "a.png"},
       {},
       "text",
       {{"text", "Hello"}},
       "a.png"},
      {"--KEY VALUE and --KEY=VALUE, quotes and semicolons in a value",
       {"wifi", "--ssid", "Café", "--password=p;a:s\"s,w\\rd", "--security", "wpa", "-o", "w.svg"},
       {},
       "wifi",
       {{"ssid", "Café"}, {"password", "p;a:s\"s,w\\rd"}, {"security", "wpa"}},
       "w.svg"},
      {"standard input for '-', its final line break dropped",
       {"url", "-", "-o", "u.pdf"},
       "example.org\n",
       "url",
       {{"address", "example.org"}},
       "u.pdf"},
      {"standard input when no value is given and it is no terminal",
       {"text", "-o", "t.tif"},
       "two\nlines\n",
       "text",
       {{"text", "two\nlines"}},
       "t.tif"},
      {"a NUL byte reaches the payload",
       {"text", "-", "-o", "n.bmp"},
       QByteArray("a\0b", 3),
       "text",
       {{"text", std::string("a\0b", 3)}},
       "n.bmp"},
      {"-o - writes the format asked for to standard output",
       {"call", "+49 30 1234567", "-o", "-", "--format", "jpg", "--size", "6"},
       {},
       "call",
       {{"number", "+49 30 1234567"}},
       nullptr},
      {"no -o and no terminal: a PNG on standard output",
       {"text", "piped"},
       {},
       "text",
       {{"text", "piped"}},
       nullptr},
      {"--format beats the extension",
       {"text", "x", "-o", "odd.name", "--format", "png"},
       {},
       "text",
       {{"text", "x"}},
       "odd.name"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QStringList Arguments{"make"};
    Arguments << Case.Arguments;
    const TRun Run = RunPixmark(Arguments, Folder.path(), Case.Input);
    ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
    std::optional<std::string> Read;
    if (Case.File) {
      if (QString::fromLatin1(Case.File) == QLatin1String("odd.name")) {
        QImage Picture;
        ASSERT_TRUE(Picture.loadFromData(ReadAll(Path(Case.File)), "PNG"));
        Read = DecodeQR(Picture, false);
      } else {
        Read = DecodeFile(Path(Case.File));
      }
    } else {
      QImage Picture;
      ASSERT_TRUE(Picture.loadFromData(Run.Out));
      Read = DecodeQR(Picture, false);
    }
    ASSERT_TRUE(Read);
    EXPECT_EQ(*Read, PayloadOf(Case.Kind, Case.Values));
  }
}

TEST_F(MakeTest, DrawsInTheTerminalWithHalfBlocks) {
  const TRun Run =
      RunPixmark({"make", "url", "example.org/a?b=c", "--format", "terminal"}, Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  const QImage Modules = TerminalModules(Run.Out);
  ASSERT_FALSE(Modules.isNull());
  const auto Read = DecodeQR(Modules.scaled(Modules.size() * 4), false);
  ASSERT_TRUE(Read);
  EXPECT_EQ(*Read, PayloadOf("url", {{"address", "example.org/a?b=c"}}));
}

TEST_F(MakeTest, SizesColoursAndQuietZoneReachThePicture) {
  const TRun Run = RunPixmark({"make", "text", "A", "-o", "a.png", "--size", "3", "--quiet-zone",
                               "2", "--dark", "#1a237e", "--light", "#fff59d", "--level", "H"},
                              Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  const QImage Picture(Path("a.png"));
  EXPECT_EQ(Picture.width(), (21 + 4) * 3); // "A" is 21 modules at every level
  EXPECT_EQ(Picture.pixelColor(0, 0), QColor(0xff, 0xf5, 0x9d));
  EXPECT_EQ(Picture.pixelColor(6, 6), QColor(0x1a, 0x23, 0x7e));
  ASSERT_EQ(
      RunPixmark({"make", "text", "A", "-o", "b.svg", "--size", "30mm"}, Folder.path()).Status, 0);
  EXPECT_TRUE(ReadAll(Path("b.svg")).contains("width=\"30.0000mm\""));
}

TEST_F(MakeTest, FailuresNameTheirCauseAndWriteNothing) {
  QFile Existing(Path("keep.png"));
  ASSERT_TRUE(Existing.open(QIODevice::WriteOnly));
  Existing.write("old contents");
  Existing.close();
  QFile NotAFolder(Path("file"));
  ASSERT_TRUE(NotAFolder.open(QIODevice::WriteOnly));
  NotAFolder.close();
  struct TCase {
    const char* Why;
    QStringList Arguments;
    int Status;
    QStringList Said; // all of these on standard error
  };
  const QString TooLong(3000, QLatin1Char('a'));
  const TCase Cases[] = {
      {"an unknown kind lists the kinds",
       {"bogus", "-o", "keep.png"},
       2,
       {"'bogus'", "text, url, sms"}},
      {"an unknown option lists the valid ones",
       {"wifi", "--sid", "x", "-o", "keep.png"},
       2,
       {"'--sid'", "--ssid", "--password"}},
      {"a field that fails its check names the field with the window's message",
       {"wifi", "--ssid", "x", "--password", "short", "-o", "keep.png"},
       1,
       {"password:", "A WPA password has 8 to 63"}},
      {"a required field left empty", {"sms", "--message", "hi", "-o", "keep.png"}, 1, {"phone:"}},
      {"a bad option value says what it takes",
       {"text", "x", "--level", "Z", "-o", "keep.png"},
       2,
       {"--level Z", "auto, L, M, Q, H"}},
      {"a size that is no size",
       {"text", "x", "--size", "big", "-o", "keep.png"},
       2,
       {"--size big"}},
      {"a colour that is no colour",
       {"text", "x", "--dark", "black", "-o", "keep.png"},
       2,
       {"#rrggbb"}},
      {"a format that does not exist", {"text", "x", "-o", "keep.gif"}, 2, {"png, svg, pdf"}},
      {"too long a text for a code",
       {"text", TooLong, "-o", "keep.png", "--level", "H"},
       1,
       {"do not fit", "at most"}},
      {"a folder that cannot be written", {"text", "x", "-o", "file/a.png"}, 1, {"file/a.png"}},
      {"two positional values", {"text", "a", "b", "-o", "keep.png"}, 2, {"'b'"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QStringList Arguments{"make"};
    Arguments << Case.Arguments;
    const TRun Run = RunPixmark(Arguments, Folder.path());
    EXPECT_EQ(Run.Status, Case.Status);
    EXPECT_TRUE(Run.Out.isEmpty());
    for (const QString& Words : Case.Said)
      EXPECT_TRUE(QString::fromUtf8(Run.Err).contains(Words)) << Run.Err.constData();
    EXPECT_EQ(ReadAll(Path("keep.png")), "old contents");
  }
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(MakeTest, SpeaksTheLanguageOfLangAndLANG) {
  const QStringList Failing{"make", "wifi", "--ssid", "x", "--password", "short", "-o", "x.png"};
  const TRun ByOption = RunPixmark(QStringList{"--lang", "de"} + Failing, Folder.path());
  EXPECT_EQ(ByOption.Status, 1);
  EXPECT_TRUE(ByOption.Err.contains("Ein WPA-Passwort hat 8 bis 63 Bytes"))
      << ByOption.Err.constData();
  const TRun ByEnvironment = RunPixmark(Failing, Folder.path(), {}, {"LANG=de_DE.UTF-8"});
  EXPECT_TRUE(ByEnvironment.Err.contains("Ein WPA-Passwort")) << ByEnvironment.Err.constData();
  EXPECT_FALSE(QFile::exists(Path("x.png")));
}

// The commands' own words follow the language as the kinds' messages do.
TEST_F(MakeTest, ItsOwnWordsAreGermanWithLangDe) {
  const QStringList Batch{"batch", "-", "--kind", "text", "-o", "{row}.png"};
  struct TCase {
    const char* Why;
    QStringList Arguments;
    QByteArray Input;
    int Status;
    const char* German;  // on standard output or error
    const char* English; // and nowhere
  };
  const TCase Cases[] = {
      {"an unknown option",
       {"make", "wifi", "--bogus", "1"},
       {},
       2,
       "unbekannte Option „--bogus“; gültig sind: --ssid, --password",
       "unknown option"},
      {"an unknown kind",
       {"make", "wlan"},
       {},
       2,
       "unbekannte Art „wlan“; Arten: text, url",
       "kind"},
      {"a value out of range",
       {"make", "text", "x", "--quiet-zone", "11"},
       {},
       2,
       "--quiet-zone 11: eine ganze Zahl von 0 bis 10 erwartet",
       "expected"},
      {"the warnings of --check",
       {"make", "text", "hallo", "-o", "a.png", "--size", "1", "--quiet-zone", "1", "--check"},
       {},
       1,
       "⚠ Weniger als 2 Pixel je Modul: Auf einem Bildschirm kann ein Handy die Module nicht "
       "unterscheiden. Ruhezone zu schmal: 1 der 4 Module, die Lesegeräte brauchen, um den "
       "QR-Code zu finden.",
       "Quiet zone"},
      {"the two readers' verdict: who missed, in which case, and what would help",
       {"make", "url",
        "https://example.org/item/000123?ref=batch&x=12345678901234567890abcdefghijkl", "-o",
        "a.png", "--size", "2", "--modules", "dots", "--check"},
       {},
       1,
       "⚠ Nach Druck und Kamera nicht gelesen von ",
       "Raise the error correction level"},
      {"the summary of a batch", Batch, "text\nA\nB\n", 0,
       "2 Codes geschrieben, 0 fehlgeschlagen, ", "written"},
      {"a row's problem that the CSV reader names", Batch, "text\nx\"y\n", 1,
       "<stdin>:2: ein Anführungszeichen in einem Feld, das nicht mit einem beginnt\n"
       "nichts geschrieben: 1 von 1 Zeile fehlerhaft",
       "quote"},
      {"the help", {"read", "--help"}, {}, 0, "Aufruf: pixmark read [OPTIONEN] DATEI...", "Usage"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run =
        RunPixmark(QStringList{"--lang", "de"} + Case.Arguments, Folder.path(), Case.Input);
    const QString Said = QString::fromUtf8(Run.Out + Run.Err);
    EXPECT_EQ(Run.Status, Case.Status) << Said.toStdString();
    EXPECT_TRUE(Said.contains(QString::fromUtf8(Case.German))) << Said.toStdString();
    EXPECT_FALSE(Said.contains(QString::fromUtf8(Case.English))) << Said.toStdString();
  }
}

TEST_F(MakeTest, HelpListsKindsAndEachKindsFields) {
  const TRun Kinds = RunPixmark({"make", "--help"}, Folder.path());
  EXPECT_EQ(Kinds.Status, 0);
  for (const char* Kind : {"text", "wifi", "event", "Wi-Fi network"})
    EXPECT_TRUE(Kinds.Out.contains(Kind)) << Kind;
  const TRun WiFi = RunPixmark({"make", "wifi", "--help"}, Folder.path());
  EXPECT_EQ(WiFi.Status, 0);
  for (const char* Words : {"--ssid TEXT", "required", "wpa|wpa3|wep|none", "--hidden", "--level",
                            "a batch's column may say network, wifi"})
    EXPECT_TRUE(WiFi.Out.contains(Words)) << Words;
  // The program's own options still answer as before.
  EXPECT_TRUE(RunPixmark({"--version"}, Folder.path()).Out.startsWith("pixmark "));
  EXPECT_TRUE(RunPixmark({"--help"}, Folder.path()).Out.contains("pixmark make KIND"));
}

} // namespace

namespace {

TEST_F(MakeTest, CheckReadsTheWrittenPictureBack) {
  const TRun Fine = RunPixmark({"make", "text", "hello", "-o", "a.png", "--check"}, Folder.path());
  EXPECT_EQ(Fine.Status, 0) << Fine.Err.constData();
  const TRun Small = RunPixmark(
      {"make", "text", "hello", "-o", "b.png", "--size", "1", "--quiet-zone", "1", "--check"},
      Folder.path());
  EXPECT_EQ(Small.Status, 1);
  EXPECT_TRUE(Small.Err.contains("⚠")) << Small.Err.constData();
  EXPECT_TRUE(Small.Err.contains("Quiet zone too narrow: 1 of the 4 modules"))
      << Small.Err.constData();

  const struct {
    QStringList Arguments;
    const char* Why;
  } Beyond[] = {
      {{"text", "Café", "-o", "c.png"}, "one accented letter"},
      {{"wifi", "--ssid", "Café", "--password", "geheim123", "-o", "c.png"},
       "the README's Wi-Fi example"},
      {{"text", "こんにちは", "-o", "c.png"}, "Japanese, which zbar's guess takes for Shift-JIS"},
      {{"text", "Smile 😀", "-o", "c.svg"}, "a letter of four bytes, in a vector file"},
  };
  for (const auto& Row : Beyond) {
    SCOPED_TRACE(Row.Why);
    const TRun Run =
        RunPixmark(QStringList{"make"} + Row.Arguments + QStringList{"--check"}, Folder.path());
    EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_FALSE(Run.Err.contains("⚠")) << Run.Err.constData();
  }
  // A symbol that holds other data than the payload: each reader that reads it is named.
  TBarcodeQR Other;
  Other.SetText("Cafe");
  EXPECT_EQ(CheckWarning(Other.GetModules(), "Café", TExportOptions()),
            QStringLiteral("⚠ A reader gets other data than the symbol's: zxing-cpp, zbar."));
}

} // namespace

namespace {

// An SVG file drawn as a viewer would: Qt's own renderer, on white.
QImage DrawnSvg(const QString& Name) {
  QSvgRenderer Renderer(Name);
  QImage Picture(Renderer.defaultSize() * 4, QImage::Format_RGB32);
  Picture.fill(Qt::white);
  QPainter Painter(&Picture);
  Renderer.render(&Painter);
  return Picture;
}

bool HasLocale(const char* Name) {
  const std::string Before = std::setlocale(LC_NUMERIC, nullptr);
  const bool Found = std::setlocale(LC_NUMERIC, Name) != nullptr;
  std::setlocale(LC_NUMERIC, Before.c_str());
  return Found;
}

} // namespace

// The style options as a user types them; under a German locale and catalogue every
// number in the files keeps its point, and --check gives the two-reader verdict.
TEST_F(MakeTest, StyledCodesFromTheCommandLineReadAndKeepTheirPoints) {
  QFile Logo(Path("logo.svg"));
  ASSERT_TRUE(Logo.open(QIODevice::WriteOnly));
  Logo.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
             R"(<circle cx="5" cy="5" r="4.5" fill="#1565c0"/></svg>)");
  Logo.close();
  const std::string Url = "https://example.org/menu/for/table/12";
  const QStringList Style = {"--logo",  "logo.svg",  "--modules", "dots",    "--finders",
                             "rounded", "--caption", "auto",      "--frame", "Scan me",
                             "--size",  "33.3mm",    "--check"};
  // German numbers: the machine's locale, or one made for this test where it is missing.
  QStringList Environment = {"LC_ALL=de_DE.UTF-8"};
  if (!HasLocale("de_DE.UTF-8")) {
    QProcess Make;
    Make.start("localedef", {"-i", "de_DE", "-f", "UTF-8", Path("de_DE.UTF-8")});
    if (Make.waitForFinished(60000) && Make.exitCode() == 0)
      Environment << "LOCPATH=" + Folder.path();
    else
      GTEST_SKIP() << "no de_DE.UTF-8 locale, and localedef could not make one";
  }
  for (const char* Name : {"styled.svg", "styled.eps"}) {
    SCOPED_TRACE(Name);
    const TRun Run = RunPixmark(
        QStringList{"--lang", "de", "make", "url", QString::fromStdString(Url), "-o", Name} + Style,
        Folder.path(), {}, Environment);
    ASSERT_EQ(Run.Status, 0) << Run.Err.toStdString();
    const QByteArray Bytes = ReadAll(Path(Name));
    EXPECT_FALSE(QString::fromLatin1(Bytes).contains(QRegularExpression("[0-9],[0-9]")));
  }
  EXPECT_EQ(DecodeQR(DrawnSvg(Path("styled.svg")), false), Url);

  const TRun Large = RunPixmark({"make", "url", QString::fromStdString(Url), "-o", "big.png",
                                 "--logo", "logo.svg", "--logo-size", "40%"},
                                Folder.path());
  EXPECT_EQ(Large.Status, 1);
  EXPECT_TRUE(Large.Err.contains("at most")) << Large.Err.toStdString();
  EXPECT_FALSE(QFile::exists(Path("big.png")));
  const TRun GermanLarge = RunPixmark({"--lang", "de", "make", "url", QString::fromStdString(Url),
                                       "-o", "big.png", "--logo", "logo.svg", "--logo-size", "40%"},
                                      Folder.path());
  EXPECT_TRUE(GermanLarge.Err.contains("zu groß: höchstens")) << GermanLarge.Err.toStdString();
  const TRun Opaque = RunPixmark(
      {"make", "url", QString::fromStdString(Url), "-o", "c.jpg", "--light", "transparent"},
      Folder.path());
  EXPECT_EQ(Opaque.Status, 1) << "JPEG holds no transparency";
  EXPECT_FALSE(QFile::exists(Path("c.jpg")));
  const TRun Shape =
      RunPixmark({"make", "url", "example.org", "--modules", "blobs"}, Folder.path());
  EXPECT_EQ(Shape.Status, 2);
  EXPECT_TRUE(Shape.Err.contains("square, dots, rounded")) << Shape.Err.toStdString();
}

// A logo is read once, from a regular file of bounded size: devices, FIFOs and huge files
// are refused by their kind before anything is read, and nothing is written.
TEST_F(MakeTest, HostileLogoFilesAreRefusedByTheirKind) {
  ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.svg")).constData(), 0600), 0);
  QProcess Sparse;
  Sparse.start("truncate", {"-s", "1G", Path("sparse.png")});
  ASSERT_TRUE(Sparse.waitForFinished(10000) && Sparse.exitCode() == 0);
  ASSERT_TRUE(QDir(Folder.path()).mkdir("folder.png"));
  {
    QFile Many(Path("many.svg"));
    ASSERT_TRUE(Many.open(QIODevice::WriteOnly));
    Many.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)");
    for (int I = 0; I < 20001; ++I)
      Many.write(R"(<rect x="1" y="1" width="1" height="1"/>)");
    Many.write("</svg>");
    QFile Inflating(Path("spaces.svg"));
    ASSERT_TRUE(Inflating.open(QIODevice::WriteOnly));
    Inflating.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)");
    Inflating.write(QByteArray(17 * 1024 * 1024, ' '));
    Inflating.write("</svg>");
  }
  QProcess Gzip;
  Gzip.start("gzip", {"-n", "-S", "z", Path("spaces.svg")}); // spaces.svgz, a few kilobytes
  ASSERT_TRUE(Gzip.waitForFinished(30000) && Gzip.exitCode() == 0);
  ASSERT_LT(QFileInfo(Path("spaces.svgz")).size(), 1024 * 1024);

  struct TCase {
    const char* Why;
    QString Logo;
    const char* Said;
  };
  const TCase Cases[] = {
      {"endless zeros", "/dev/zero", "is a device"},
      {"endless noise", "/dev/urandom", "is a device"},
      {"a FIFO without a writer, which used to be opened and waited on", "pipe.svg", "is a FIFO"},
      {"a sparse gigabyte", "sparse.png", "larger than 16 MB"},
      {"a folder", "folder.png", "is a folder"},
      {"an SVG picture of too many elements", "many.svg", "more than 20000 elements"},
      {"a compressed SVG picture that inflates past the limit", "spaces.svgz", "larger than 16 MB"},
      {"a missing file", "missing.png", "No such file"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = RunPixmark({"make", "text", "hi", "--logo", Case.Logo, "-o", "out.png"},
                                Folder.path(), {}, {}, 60);
    EXPECT_EQ(Run.Status, 2) << Run.Err.toStdString();
    EXPECT_TRUE(Run.Err.contains(Case.Said)) << Run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.png")));
  }
}

// A logo without --logo-size takes the largest share that keeps the symbol readable, up to
// the default; only a size the user chose is refused when the symbol cannot carry it.
TEST_F(MakeTest, ALogoWithoutASizeTakesWhatTheSymbolCarries) {
  QFile Logo(Path("yellow.svg"));
  ASSERT_TRUE(Logo.open(QIODevice::WriteOnly));
  Logo.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
             R"(<rect width="10" height="10" fill="#ffd600"/></svg>)");
  Logo.close();
  const std::string Long = "https://example.org/a/rather/long/address/for/a/menu/card/12";
  struct TCase {
    const char* Why;
    std::string Text;
    QStringList Size;
    int Status;
    double Least, Most; // the logo's width over the symbol's
  };
  const TCase Cases[] = {
      {"a short text, no size: the logo shrinks to fit", "Hi", {}, 0, 0.05, 0.10},
      {"a long text, no size: the default", Long, {}, 0, 0.19, 0.21},
      {"a short text, a chosen size: refused", "Hi", {"--logo-size", "20%"}, 1, 0, 0},
      {"a long text, a chosen size that fits", Long, {"--logo-size", "15%"}, 0, 0.14, 0.16},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QFile::remove(Path("logo.png"));
    const TRun Run = RunPixmark(QStringList{"make", "text", QString::fromStdString(Case.Text),
                                            "--logo", "yellow.svg", "-o", "logo.png", "--check"} +
                                    Case.Size,
                                Folder.path());
    ASSERT_EQ(Run.Status, Case.Status) << Run.Err.toStdString();
    if (Case.Status != 0) {
      EXPECT_TRUE(Run.Err.contains("at most")) << Run.Err.toStdString();
      EXPECT_FALSE(QFile::exists(Path("logo.png")));
      continue;
    }
    const QImage Picture = LoadPicture(Path("logo.png"));
    EXPECT_EQ(DecodeQR(Picture, false), Case.Text);
    int Yellow = 0, Row = Picture.height() / 2;
    for (int X = 0; X < Picture.width(); ++X)
      Yellow += qGreen(Picture.pixel(X, Row)) > 180 && qBlue(Picture.pixel(X, Row)) < 60;
    const double Symbol = Picture.width() - 2 * 4 * 8; // 8 pixels a module, a quiet zone of 4
    EXPECT_GE(Yellow / Symbol, Case.Least);
    EXPECT_LE(Yellow / Symbol, Case.Most);
  }
}

// A caption too wide for the picture shrinks to 4 pt, no further: it wraps onto up to three
// lines, and beyond that it is refused with the width that would hold it. The PDF carries
// the caption as text.
TEST_F(MakeTest, ALongCaptionKeepsItsLeastSizeAndIsFoundInThePdf) {
  const QString Caption = "TABLE TWELVE BY THE WINDOW ASK FOR THE DAILY SPECIAL MENU NO";
  ASSERT_EQ(Caption.size(), 60);
  const QStringList Make = {"make", "url", "https://example.org", "--caption", Caption};
  const TRun Narrow =
      RunPixmark(Make + QStringList{"--size", "15mm", "-o", "c.pdf", "--check"}, Folder.path());
  EXPECT_EQ(Narrow.Status, 1) << Narrow.Err.toStdString();
  EXPECT_FALSE(QFile::exists(Path("c.pdf")));
  const QRegularExpressionMatch Needed =
      QRegularExpression("at 4 pt, even on three lines: the picture needs to be at least "
                         "([0-9.]+) mm wide")
          .match(QString::fromUtf8(Narrow.Err));
  ASSERT_TRUE(Needed.hasMatch()) << Narrow.Err.toStdString();
  const QString Width = Needed.captured(1) + "mm";

  // At the width it asked for, it is written, reads, and keeps 4 pt on its lines.
  const TRun Pdf =
      RunPixmark(Make + QStringList{"--size", Width, "-o", "c.pdf", "--check"}, Folder.path());
  ASSERT_EQ(Pdf.Status, 0) << Pdf.Err.toStdString();
  EXPECT_EQ(DecodeFile(Path("c.pdf")), "https://example.org");
  EXPECT_EQ(PdfText(Path("c.pdf")), Caption);
  const TRun Png = RunPixmark(Make + QStringList{"--size", Width, "--dpi", "1200", "-o", "c.png"},
                              Folder.path());
  ASSERT_EQ(Png.Status, 0) << Png.Err.toStdString();
  const QImage Picture = LoadPicture(Path("c.png"));
  const std::vector<int> Lines = CaptionLineHeights(Picture, Picture.width() / 29);
  EXPECT_GE(Lines.size(), 2u);
  EXPECT_LE(Lines.size(), 3u);
  const double CapHeight = 0.729 * 4.0 / 72 * 1200; // DejaVu Sans capitals at 4 pt, in pixels
  for (const int Height : Lines)
    EXPECT_GE(Height, 0.9 * CapHeight) << "a line of capitals at 4 pt or more";

  // A caption that fits keeps its size on one line, and is text in the PDF too.
  const TRun Short = RunPixmark({"make", "url", "https://example.org", "--caption",
                                 "Scan for the menu", "--size", "40mm", "-o", "s.pdf"},
                                Folder.path());
  ASSERT_EQ(Short.Status, 0) << Short.Err.toStdString();
  EXPECT_EQ(PdfText(Path("s.pdf")), "Scan for the menu");
}
