// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// "pixmark read" on what a hostile or unusual input gives it: SVG pictures made by zint,
// pipes, FIFOs, folders, names that are no UTF-8, and small files that cost much. Run as
// the built program without a display, through a shell where the input needs one, with
// `timeout` around what used to hang and an address-space limit where memory is at stake.
#include "cli/RunProgram.h"

#include "support/CodePictures.h"
#include "support/HostilePdfs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// Enough for the program, Qt and a picture, far below what the inputs here used to take.
constexpr int AddressSpaceKiB = 1'500'000;

// The shell's bound on the program's address space. AddressSanitizer reserves terabytes of
// shadow memory at start and cannot run under one, so there the limits are checked by their
// messages alone.
QString AddressSpaceBound() {
#if defined(__SANITIZE_ADDRESS__)
  return {};
#else
  return QStringLiteral("ulimit -v %1; ").arg(AddressSpaceKiB);
#endif
}

class ReadInputTest : public ::testing::Test {
protected:
  QTemporaryDir Folder;
  QString Path(const char* Name) const { return Folder.filePath(QString::fromLatin1(Name)); }
  QString Save(const char* Name, const QImage& Picture) const {
    EXPECT_TRUE(Picture.save(Path(Name))) << Name;
    return Path(Name);
  }
  QString Write(const char* Name, const QByteArray& Bytes) const {
    QFile File(Path(Name));
    EXPECT_TRUE(File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size()) << Name;
    return Path(Name);
  }
  TRun Read(const QStringList& Arguments, const QByteArray& Input = {}) const {
    return RunPixmark(QStringList{QStringLiteral("read")} + Arguments, Folder.path(), Input);
  }
  QByteArray Contents(const char* Name) const {
    QFile File(Path(Name));
    EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name;
    return File.readAll();
  }
  // Script run by bash in the folder, $PIXMARK naming the program, without a display, and
  // ended by timeout after a minute.
  TRun Shell(const QString& Script) const {
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL"})
      Env.remove(QString::fromLatin1(Name));
    Env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    Env.insert(QStringLiteral("PIXMARK"), QStringLiteral(PIXMARK_PROGRAM));
    QProcess Process;
    Process.setProcessEnvironment(Env);
    Process.setWorkingDirectory(Folder.path());
    Process.start(QStringLiteral("timeout"),
                  {QStringLiteral("-k"), QStringLiteral("5"), QStringLiteral("60"),
                   QStringLiteral("/bin/bash"), QStringLiteral("-c"), Script});
    Process.closeWriteChannel();
    Process.waitForFinished(90000);
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
            Process.readAllStandardOutput(), Process.readAllStandardError()};
  }
};

// A gzip stream of Bytes, as an .svgz file holds it.
QByteArray Gzip(const QByteArray& Bytes) {
  z_stream Stream{};
  EXPECT_EQ(deflateInit2(&Stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
  QByteArray Out(int(deflateBound(&Stream, uLong(Bytes.size()))), '\0');
  Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Bytes.constData()));
  Stream.avail_in = uInt(Bytes.size());
  Stream.next_out = reinterpret_cast<Bytef*>(Out.data());
  Stream.avail_out = uInt(Out.size());
  EXPECT_EQ(deflate(&Stream, Z_FINISH), Z_STREAM_END);
  Out.resize(qsizetype(Stream.total_out));
  deflateEnd(&Stream);
  return Out;
}

// Count spaces, compressed: about 1,000 to 1.
QByteArray GzipSpaces(qint64 Count) {
  const QByteArray Block(1 << 20, ' ');
  z_stream Stream{};
  EXPECT_EQ(deflateInit2(&Stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
  QByteArray Out;
  char Chunk[65536];
  for (qint64 Left = Count; Left > 0; Left -= Block.size()) {
    Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Block.constData()));
    Stream.avail_in = uInt(std::min<qint64>(Left, Block.size()));
    const int Flush = Left <= Block.size() ? Z_FINISH : Z_NO_FLUSH;
    do {
      Stream.next_out = reinterpret_cast<Bytef*>(Chunk);
      Stream.avail_out = sizeof Chunk;
      deflate(&Stream, Flush);
      Out.append(Chunk, qsizetype(sizeof Chunk - Stream.avail_out));
    } while (Stream.avail_out == 0);
  }
  deflateEnd(&Stream);
  return Out;
}

// A PDF of Objects (numbered from 1, the catalogue first) with a correct cross-reference
// table, so that the engine takes it as a whole file.
QByteArray SvgWithImage(const QByteArray& Link) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "width=\"400\" height=\"400\"><image x=\"0\" y=\"0\" width=\"400\" height=\"400\" "
         "xlink:href=\"" +
         Link + "\"/></svg>\n";
}

TEST_F(ReadInputTest, SvgPicturesAreDrawnWithTheirTexts) {
  // zint writes a barcode's human-readable text as <text>, which needs fonts.
  const TRun Zint =
      Shell(QStringLiteral("zint -b 20 --filetype=svg -d HELLO123 -o z.svg && "
                           "zint -b 58 --scale=5 --filetype=svg -d 'from zint' -o q.svg && "
                           "$PIXMARK read z.svg q.svg"));
  EXPECT_EQ(Zint.Status, 0) << Zint.Err.constData();
  EXPECT_EQ(Zint.Out, "HELLO123\n\nfrom zint\n");
  const TRun Compressed = Read({Write("z.svgz", Gzip(Contents("z.svg")))});
  EXPECT_EQ(Compressed.Status, 0) << Compressed.Err.constData();
  EXPECT_EQ(Compressed.Out, "HELLO123\n") << "an .svgz picture is inflated within its bound";
}

TEST_F(ReadInputTest, SvgPicturesOpenNoOtherFile) {
  const QString Other = Save("other.png", QRPicture("another file's code"));
  const QByteArray Png = PngBytes(QRPicture("embedded", 4));
  struct TCase {
    const char* Why;
    QByteArray Svg;
    int Status;
    QByteArray Out, Err;
  };
  const TCase Cases[] = {
      {"an absolute name is not opened", SvgWithImage(QFile::encodeName(Other)), 2, "",
       "links to another file"},
      {"nor a relative one", SvgWithImage("other.png"), 2, "", "links to another file"},
      {"nor an address", SvgWithImage("file://" + QFile::encodeName(Other)), 2, "",
       "links to another file"},
      {"nor a style sheet named by an instruction",
       "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" href=\"style.css\"?>\n" +
           SvgWithImage("data:image/png;base64," + Png.toBase64()),
       2, "", "style sheet"},
      {"a picture held in the file itself is drawn",
       SvgWithImage("data:image/png;base64," + Png.toBase64()), 0, "embedded\n", ""},
  };
  Write("style.css", "svg { fill: red }\n");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = Read({Write("linked.svg", Case.Svg)});
    EXPECT_EQ(Run.Status, Case.Status) << Run.Err.constData();
    EXPECT_EQ(Run.Out, Case.Out);
    EXPECT_TRUE(Run.Err.contains(Case.Err)) << Run.Err.constData();
  }
}

TEST_F(ReadInputTest, SmallInputsOfLargeCostAreRefusedWithTheirLimit) {
  QByteArray Rectangles =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">";
  for (int I = 0; I < 1'000'000; ++I)
    Rectangles += "<rect x=\"" + QByteArray::number(I % 1000) + "\" y=\"" +
                  QByteArray::number(I / 1000) + "\" width=\"1\" height=\"1\"/>";
  Rectangles += "</svg>\n";
  const QByteArray Spaces = GzipSpaces(qint64(2) << 30);
  Write("spaces.svgz", Spaces);
  Write("rectangles.svg", Rectangles);
  Write("nested.svg", SvgWithImage("data:image/svg+xml;base64," + Spaces.toBase64()));
  Save("q.png", QRPicture("q"));
  const QString Limit = AddressSpaceBound();
  struct TCase {
    const char* Why;
    QString Script;
    QByteArray Out, Err;
  };
  const TCase Cases[] = {
      {"2 MB of gzip that inflate to 2 GB", QStringLiteral("$PIXMARK read spaces.svgz"), "",
       "holds more than 67,108,864 bytes"},
      {"a million rectangles", QStringLiteral("$PIXMARK read rectangles.svg"), "",
       "more than 250,000 elements"},
      {"an SVG picture inside another", QStringLiteral("$PIXMARK read nested.svg"), "",
       "holds another SVG picture"},
      {"standard input without end", QStringLiteral("yes | $PIXMARK read -"), "",
       "more than 268,435,456 bytes"},
      {"standard input named twice is read once, the file beside it still",
       QStringLiteral("yes | $PIXMARK read q.png - -"), "q\n", "more than 268,435,456 bytes"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = Shell(Limit + Case.Script);
    EXPECT_EQ(Run.Status, 2) << Run.Err.constData();
    EXPECT_EQ(Run.Out, Case.Out);
    EXPECT_TRUE(Run.Err.contains(Case.Err)) << Run.Err.constData();
  }
}

// The PDF engine never returns from a page tree that contains itself or is a thousand levels
// deep, and takes seconds over a few hundred thousand objects: such PDFs are refused before
// it starts, with the limit named, and the next file is read.
TEST_F(ReadInputTest, PdfsBeyondTheirLimitsAreRefusedBeforeDrawing) {
  const QByteArray Catalog = "<< /Type /Catalog /Pages 2 0 R >>";
  const QByteArray Page = "<< /Type /Page /MediaBox [0 0 100 100] >>";
  std::vector<QByteArray> Deep{Catalog};
  for (int Level = 0; Level < 300; ++Level)
    Deep.push_back("<< /Type /Pages /Kids [" + QByteArray::number(Level + 3) + " 0 R] /Count 1 >>");
  Deep.push_back(Page);
  std::vector<QByteArray> Many{Catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", Page};
  Many.resize(250'001, "null");
  // The first end of an object made a comment, which keeps the offsets.
  QByteArray LeftOpen =
      PdfOf({Catalog, "<< /Type /Pages /Kids [3 0 R", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
  LeftOpen.replace(LeftOpen.indexOf("[3 0 R\nendobj"), 13, "[3 0 R\n%ndobj");
  QByteArray Kids;
  for (int Kid = 0; Kid <= 100'000; ++Kid)
    Kids += "3 0 R ";
  struct TCase {
    const char* Why;
    QByteArray Pdf;
    const char* Err;
  };
  const TCase Cases[] = {
      {"a page tree whose root is its own kid", PdfPageTreeLoop(), "contains itself"},
      {"a loop of two nodes, written with escaped names, as the engine reads them",
       PdfOf({Catalog, "<</Type/Pages/Kids[3 0 R]/Count 1>>",
              "<< /Type /P#61ges /K#69ds [2 0 R] >>"}),
       "contains itself"},
      {"kids in an array object of their own",
       PdfOf({Catalog, "<< /Type /Pages /Kids 3 0 R /Count 1 >>", "[2 0 R]"}), "contains itself"},
      {"an array left open up to the next object, which the engine reads on from", LeftOpen,
       "contains itself"},
      {"300 levels without a loop", PdfOf(Deep), "is more than 256 levels deep"},
      {"250,001 objects", PdfOf(Many), "holds more than 250,000 objects"},
      {"100,001 pages",
       PdfOf({Catalog, "<< /Type /Pages /Kids [" + Kids + "] /Count 100001 >>", Page}),
       "has more than 100,000 pages"},
  };
  Save("after.png", QRPicture("after the PDF"));
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    Write("refused.pdf", Case.Pdf);
    const TRun Run = Shell(QStringLiteral("$PIXMARK read refused.pdf after.png"));
    EXPECT_EQ(Run.Status, 2) << Run.Err.constData();
    EXPECT_EQ(Run.Out, "after the PDF\n");
    EXPECT_TRUE(Run.Err.contains(
        "refused.pdf: cannot be read as a picture (this PDF could not be drawn: it"))
        << Run.Err.constData();
    EXPECT_TRUE(Run.Err.contains(Case.Err)) << Run.Err.constData();
  }
}

// A loop that the check cannot see: the engine is stopped after its time, and the next
// file is read.
TEST_F(ReadInputTest, APdfThatCannotBeDrawnInTimeIsGivenUp) {
  Write("loop.pdf", PdfPageTreeLoopInObjectStream());
  Save("after.png", QRPicture("after the PDF"));
  const TRun Run = Shell(QStringLiteral("$PIXMARK read loop.pdf after.png"));
  EXPECT_EQ(Run.Status, 2) << Run.Err.constData();
  EXPECT_EQ(Run.Out, "after the PDF\n");
  EXPECT_TRUE(Run.Err.contains("loop.pdf: cannot be read as a picture (this PDF could not be "
                               "drawn within 10 seconds)"))
      << Run.Err.constData();
}

TEST_F(ReadInputTest, PipesAndFifosAreReadOnce) {
  Save("q.png", QRPicture("through a pipe"));
  struct TCase {
    const char* Why;
    QString Script;
  };
  const TCase Cases[] = {
      {"process substitution: a pipe that cannot be rewound",
       QStringLiteral("$PIXMARK read <(cat q.png)")},
      {"a named FIFO with its writer",
       QStringLiteral("mkfifo fifo && { cat q.png > fifo & } && $PIXMARK read fifo")},
      {"standard input by its device name", QStringLiteral("cat q.png | $PIXMARK read /dev/stdin")},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QFile::remove(Path("fifo"));
    const TRun Run = Shell(Case.Script);
    EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_EQ(Run.Out, "through a pipe\n");
  }
  const TRun Endless = Shell(AddressSpaceBound() + QStringLiteral("$PIXMARK read <(yes)"));
  EXPECT_EQ(Endless.Status, 2) << Endless.Err.constData();
  EXPECT_TRUE(Endless.Err.contains("more than 268,435,456 bytes")) << Endless.Err.constData();
}

TEST_F(ReadInputTest, FoldersLoopsAndNamesThatAreNoUtf8) {
  ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("pictures")));
  ASSERT_TRUE(QFile::link(Path("b"), Path("a")) && QFile::link(Path("a"), Path("b")));
  struct TCase {
    const char* Why;
    QString Script;
    int Status;
    QByteArray Out, Err;
  };
  const TCase Cases[] = {
      {"a folder says so", QStringLiteral("$PIXMARK read pictures"), 2, "",
       "pictures: cannot be read as a picture (it is a folder)"},
      {"a loop of symbolic links says so", QStringLiteral("$PIXMARK read a"), 2, "",
       "a: cannot be read as a picture (its name leads through a loop of symbolic links)"},
      {"a missing file", QStringLiteral("$PIXMARK read missing.png"), 2, "",
       "missing.png: cannot be read as a picture (No such file or directory)"},
      {"a Latin-1 name is found by its bytes",
       QStringLiteral("cp q.png $'lat\\xe9.png' && $PIXMARK read $'lat\\xe9.png'"), 0,
       "named in Latin-1\n", ""},
  };
  Save("q.png", QRPicture("named in Latin-1"));
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = Shell(Case.Script);
    EXPECT_EQ(Run.Status, Case.Status) << Run.Err.constData();
    EXPECT_EQ(Run.Out, Case.Out);
    EXPECT_TRUE(Run.Err.contains(Case.Err)) << Run.Err.constData();
  }
  QFile::remove(Path("a")); // a loop that the folder's removal would not get out of
  QFile::remove(Path("b"));
}

// Qt's own allocation limit (128 MB) refused pictures of a third of the 100 megapixels.
TEST_F(ReadInputTest, PicturesUpToTheirLimitAreRead) {
  QImage Large(5800, 5800, QImage::Format_Grayscale8);
  Large.fill(255);
  const QImage Code = QRPicture("33.6 megapixels", 8).convertToFormat(QImage::Format_Grayscale8);
  for (int Y = 0; Y < Code.height(); ++Y)
    std::memcpy(Large.scanLine(Y + 2000) + 2000, Code.constScanLine(Y), std::size_t(Code.width()));
  const TRun Run = Read({Save("large.png", Large)});
  EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
  EXPECT_EQ(Run.Out, "33.6 megapixels\n");
}

} // namespace
