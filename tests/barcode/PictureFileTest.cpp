// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PictureFile.h"
#include "barcode/BarcodeQR.h"
#include "barcode/ExportPicture.h"

#include "support/Decode.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const std::string Payload(24, 'a'); // a 25-module symbol at the automatic level

QByteArray ReadAll(const QString& Name) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

class PictureFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Barcode.SetText(Payload);
  }
  QString Path(const QString& Name) const { return Dir.filePath(Name); }
  void Save(const QString& Name) { Barcode.SaveToFile(Path(Name).toStdString()); }
  QStringList Files() const { return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir Dir;
  TBarcodeQR Barcode;
};

TEST_F(PictureFileTest, WritesOnePixelPerModuleInBlackAndWhite) {
  Save("symbol.png");
  const QImage Picture(Path("symbol.png"));
  ASSERT_EQ(Picture.size(), QSize(25, 25));
  for (int Y = 0; Y < 25; ++Y)
    for (int X = 0; X < 25; ++X) {
      const QRgb Pixel = Picture.pixel(X, Y) & 0xFFFFFF;
      ASSERT_TRUE(Pixel == 0 || Pixel == 0xFFFFFF) << X << "," << Y;
    }
  EXPECT_EQ(Picture.pixel(0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(DecodeQR(Picture, true), Payload);
}

TEST_F(PictureFileTest, TheExtensionPicksTheFormatInAnyCase) {
  const struct {
    const char* Name;
    QByteArray Magic;
    bool Lossless;
  } Cases[] = {
      {"symbol.bmp", "BM", true},
      {"no_extension", "BM", true},
      {"symbol.PNG", "\x89PNG", true},
      {"symbol.xpm", "/* XPM */", true},
      {"symbol.pbm", "P4", true},
      {"symbol.pgm", "P4", true},
      {"symbol.PPM", "P4", true},
      {"symbol.jpeg", "\xFF\xD8\xFF", false},
      {"symbol.jpg", "\xFF\xD8\xFF", false},
      {"symbol.jpe", "\xFF\xD8\xFF", false},
      {"symbol.JFIF", "\xFF\xD8\xFF", false},
      {"symbol.tif", "II*", true},
      {"symbol.tiff", "II*", true},
  };
  Save("reference.png");
  const std::string Reference = ModuleRows(QImage(Path("reference.png")));
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Save(Case.Name);
    const QByteArray Data = ReadAll(Path(Case.Name));
    EXPECT_TRUE(Data.startsWith(Case.Magic)) << Data.left(8).toHex().constData();
    // Read back by content, not by name: the file must hold what its extension says.
    const QImage Picture = QImage::fromData(Data);
    ASSERT_EQ(Picture.size(), QSize(25, 25));
    if (Case.Lossless)
      EXPECT_EQ(ModuleRows(Picture), Reference);
    else
      EXPECT_EQ(DecodeQR(Picture.scaled(100, 100), true), Payload);
  }
}

TEST_F(PictureFileTest, SvgHasExactlyTheDarkModulesAtAnySize) {
  Save("reference.png");
  const std::string Reference = ModuleRows(QImage(Path("reference.png")));
  Save("symbol.SVG");
  const QByteArray Svg = ReadAll(Path("symbol.SVG"));
  EXPECT_TRUE(Svg.contains("viewBox=\"0 0 25 25\""));
  EXPECT_TRUE(Svg.contains("shape-rendering=\"crispEdges\""));
  EXPECT_EQ(Svg.count("<path"), 1) << "the dark modules are one path";
  QSvgRenderer Renderer(Svg);
  ASSERT_TRUE(Renderer.isValid());
  for (const int Side : {25, 200}) {
    SCOPED_TRACE(Side);
    QImage Image(Side, Side, QImage::Format_RGB32);
    Image.fill(Qt::red);
    QPainter Painter(&Image);
    Renderer.render(&Painter);
    Painter.end();
    EXPECT_EQ(ModuleRows(Image.scaled(25, 25)), Reference);
    EXPECT_EQ(DecodeQR(Image, true), Payload);
  }
}

TEST_F(PictureFileTest, RefusedExtensionsLeaveAnExistingFileAlone) {
  for (const char* Name : {"old.gif", "old.ico", "old.icns", "old.cur", "old.txt", "old.GIF"}) {
    SCOPED_TRACE(Name);
    QFile File(Path(Name));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("precious");
    File.close();
    EXPECT_THROW(Save(Name), std::runtime_error);
    EXPECT_EQ(ReadAll(Path(Name)), "precious");
  }
  EXPECT_EQ(Files().size(), 6) << Files().join(' ').toStdString();
}

TEST_F(PictureFileTest, UnwritablePlacesThrow) {
  QFile File(Path("plain_file"));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.close();
  EXPECT_THROW(Save("missing_folder/symbol.png"), std::runtime_error);
  EXPECT_THROW(Save("plain_file/symbol.png"), std::runtime_error);
  EXPECT_THROW(Save("."), std::runtime_error);
  EXPECT_EQ(Files(), QStringList{"plain_file"});
}

TEST_F(PictureFileTest, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  Barcode.SetText(std::string(2953, 'a'));
  QFile Old(Path("symbol.bmp"));
  ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
  Old.write("old picture");
  Old.close();

  bool Threw = false;
  {
    const TScopedFileSizeLimit FullDisk(1000);
    ASSERT_TRUE(FullDisk.Active());
    try {
      Save("symbol.bmp");
    } catch (const std::runtime_error&) {
      Threw = true;
    }
  }

  EXPECT_TRUE(Threw);
  EXPECT_EQ(ReadAll(Path("symbol.bmp")), "old picture");
  EXPECT_EQ(Files(), QStringList{"symbol.bmp"});
}

TEST_F(PictureFileTest, NothingToEncodeWritesNothing) {
  Barcode.SetText("");
  EXPECT_NO_THROW(Save("empty.png"));
  Barcode.SetText(std::string(8000, 'x'));
  EXPECT_NO_THROW(Save("huge.gif"));
  EXPECT_TRUE(Files().isEmpty());
}

// The window's save and export write a FIFO or a device as it is, never in its place.
TEST_F(PictureFileTest, SavingAndExportingIntoAFifoOrDeviceWritesInPlace) {
  const QByteArray Fifo = QFile::encodeName(Path("fifo.png"));
  ASSERT_EQ(::mkfifo(Fifo.constData(), 0600), 0);
  const bool Device = geteuid() == 0 && ::mknod(QFile::encodeName(Path("null.png")).constData(),
                                                S_IFCHR | 0666, makedev(1, 3)) == 0;
  TExportOptions Options;
  Options.Format = ExportFormatFor(QStringLiteral("png"));
  const QImage Modules = Barcode.GetModules();
  struct TWay {
    const char* Why;
    std::function<void(const QString&)> Write;
    bool Pure; // a saved symbol has no quiet zone
  };
  const TWay Ways[] = {
      {"save", [this](const QString& Name) { Barcode.SaveToFile(Name.toStdString()); }, true},
      {"export", [&](const QString& Name) { WriteExportFile(Modules, Options, Name); }, false},
  };
  for (const TWay& Way : Ways) {
    SCOPED_TRACE(Way.Why);
    const auto& Write = Way.Write;
    // A reader that waits on the FIFO, bounded in time.
    QProcess Reader;
    Reader.start(QStringLiteral("timeout"), {"20", "cat", Path("fifo.png")});
    ASSERT_TRUE(Reader.waitForStarted());
    EXPECT_NO_THROW(Write(Path("fifo.png")));
    ASSERT_TRUE(Reader.waitForFinished(30000));
    EXPECT_EQ(DecodeQR(QImage::fromData(Reader.readAllStandardOutput()), Way.Pure), Payload);
    if (Device) {
      EXPECT_NO_THROW(Write(Path("null.png")));
    }
  }
  struct stat Info {};
  ASSERT_EQ(::lstat(Fifo.constData(), &Info), 0);
  EXPECT_TRUE(S_ISFIFO(Info.st_mode));
  if (Device) {
    ASSERT_EQ(::lstat(QFile::encodeName(Path("null.png")).constData(), &Info), 0);
    EXPECT_TRUE(S_ISCHR(Info.st_mode) && Info.st_rdev == makedev(1, 3));
  }
  EXPECT_EQ(QDir(Dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                .size(),
            Device ? 2 : 1);
}

TEST(BatchFileWriterTest, EachFileIsWholeOrNotThereAndAnOldOneSurvivesAFailure) {
  struct TCase {
    const char* Why;
    QByteArray Old; // the file there before, if any
    rlim_t Limit;   // a file-size limit, as a full disk; 0 for none
    bool Fails;
  };
  const TCase Cases[] = {
      {"a new file", {}, 0, false},
      {"an existing file is replaced and keeps its permissions", "old picture", 0, false},
      {"a full disk writes no new file and leaves no temporary one", {}, 1000, true},
      {"a full disk leaves the existing file as it was", "old picture", 1000, true},
  };
  const QByteArray Bytes(5000, 'n');
  const mode_t Mask = ::umask(0);
  ::umask(Mask);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("card.png");
    if (!Case.Old.isEmpty()) {
      QFile Old(Name);
      ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
      Old.write(Case.Old);
      Old.close();
      ASSERT_TRUE(Old.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    TBatchFileWriter Writer;
    bool Threw = false;
    {
      std::optional<TScopedFileSizeLimit> FullDisk;
      if (Case.Limit > 0) {
        ASSERT_TRUE(FullDisk.emplace(Case.Limit).Active());
      }
      try {
        Writer.Write(Name, Bytes);
      } catch (const TPictureError& Error) {
        Threw = true;
        EXPECT_TRUE(QString::fromUtf8(Error.what()).contains(Name)) << Error.what();
      }
    }
    EXPECT_EQ(Threw, Case.Fails);
    EXPECT_EQ(Writer.Finish(), QString());
    const QStringList Files = QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (Case.Fails && Case.Old.isEmpty()) {
      EXPECT_EQ(Files, QStringList());
      continue;
    }
    EXPECT_EQ(Files, QStringList{"card.png"});
    EXPECT_EQ(ReadAll(Name), Case.Fails ? Case.Old : Bytes);
    struct stat Info {};
    ASSERT_EQ(::stat(QFile::encodeName(Name).constData(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 0777, Case.Old.isEmpty() ? 0666 & ~Mask : 0600);
  }
}

TEST(BatchFileWriterTest, AFolderThatIsNotThereIsNamed) {
  QTemporaryDir Dir;
  TBatchFileWriter Writer;
  const QString Name = Dir.filePath("missing/card.png");
  try {
    Writer.Write(Name, "bytes");
    ADD_FAILURE() << "no error";
  } catch (const TPictureError& Error) {
    EXPECT_TRUE(QString::fromUtf8(Error.what()).contains(Name)) << Error.what();
  }
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
}

} // namespace
