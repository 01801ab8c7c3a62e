// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/ExportPicture.h"
#include "barcode/BarcodeQR.h"
#include "barcode/ReadBack.h"

#include "support/Decode.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const std::string Url = "https://pixmark.example.org/export?size=50mm&colours=2";
const std::string Largest(2953, 'a'); // version 40 at level L

QImage ModulesOf(const std::string& Payload) {
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  return Barcode.GetModules();
}

QByteArray ReadAll(const QString& Name) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

int FormatIndex(const char* Name) {
  const auto& Formats = ExportFormats();
  for (std::size_t I = 0; I < Formats.size(); ++I)
    if (QLatin1String(Formats[I].Name) == QLatin1String(Name))
      return int(I);
  ADD_FAILURE() << "no format " << Name;
  return 0;
}

// Runs a tool; its standard output, or nullopt when it failed.
std::optional<QByteArray> Run(const QString& Program, const QStringList& Arguments) {
  QProcess Process;
  Process.start(Program, Arguments);
  if (!Process.waitForFinished(60000) || Process.exitStatus() != QProcess::NormalExit ||
      Process.exitCode() != 0)
    return std::nullopt;
  return Process.readAllStandardOutput();
}

// The side in mm that a file states, read from the bytes where each format keeps it.
double StatedWidthMm(const QString& Name, const char* Format, int Pixels) {
  const QByteArray Bytes = ReadAll(Name);
  const auto Match = [&Bytes](const char* Pattern) {
    const auto Found = QRegularExpression(QLatin1String(Pattern)).match(QString::fromLatin1(Bytes));
    return Found.hasMatch() ? Found.captured(1).toDouble() : -1.0;
  };
  const auto* Data = reinterpret_cast<const uchar*>(Bytes.constData());
  const std::string_view F = Format;
  if (F == "PNG") { // pHYs: pixels per unit X, Y, unit 1 = metre
    const int At = Bytes.indexOf("pHYs");
    if (At < 0 || Data[At + 12] != 1)
      return -1;
    return Pixels / double(qFromBigEndian<quint32>(Data + At + 4)) * 1000;
  }
  if (F == "JPEG") { // JFIF APP0: units (1 = dpi, 2 = per cm), X density
    const int At = Bytes.indexOf("JFIF");
    const double Density = qFromBigEndian<quint16>(Data + At + 8);
    return Data[At + 7] == 1 ? Pixels / Density * 25.4 : Pixels / Density * 10;
  }
  if (F == "BMP") // biXPelsPerMeter
    return Pixels / double(qFromLittleEndian<qint32>(Data + 38)) * 1000;
  if (F == "TIFF") // through libtiff's reading of the resolution tags
    return Pixels / double(QImageReader(Name).read().dotsPerMeterX()) * 1000;
  if (F == "SVG")
    return Match(R"(<svg[^>]* width="([0-9.]+)mm")");
  if (F == "PDF")
    return Match(R"(/MediaBox \[0 0 ([0-9.]+) [0-9.]+\])") / 72 * 25.4;
  if (F == "EPS")
    return Match(R"(%%HiResBoundingBox: 0 0 ([0-9.]+) )") / 72 * 25.4;
  return -1;
}

// The file as a reader meets it: raster files as they are, vector files rasterised by
// the tool that a user would view them with, at Dpi.
QString Rasterised(const QString& Name, const char* Format, int Dpi) {
  const QString Png = Name + ".png";
  const QString D = QString::number(Dpi);
  const std::string_view F = Format;
  if (F == "SVG")
    return Run(PIXMARK_RSVG_CONVERT, {"--dpi-x", D, "--dpi-y", D, "-o", Png, Name}) ? Png : "";
  if (F == "PDF")
    return Run(PIXMARK_PDFTOPPM, {"-r", D, "-png", "-singlefile", Name, Name}) ? Png : "";
  if (F == "EPS")
    return Run(PIXMARK_GHOSTSCRIPT, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                                     "-sDEVICE=png16m", "-r" + D, "-sOutputFile=" + Png, Name})
               ? Png
               : "";
  return Name;
}

std::optional<std::string> Zbar(const QString& Picture) {
  const auto Out = Run(PIXMARK_ZBARIMG, {"-q", "--raw", Picture});
  if (!Out)
    return std::nullopt;
  return Out->trimmed().toStdString();
}

class ExportPictureTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  QString Path(const QString& Name) const { return Dir.filePath(Name); }
  QTemporaryDir Dir;
};

TEST_F(ExportPictureTest, EveryFormatDecodesAndStatesTheChosenSize) {
  const struct {
    const char* Format;
    TExportUnit Unit;
    double Size;
    int Dpi;
    bool Large;
    const char* Why;
  } Rows[] = {
      {"PNG", TExportUnit::Millimetre, 50, 300, true, "largest symbol at 5 cm: 3 px a module"},
      {"PNG", TExportUnit::PixelsPerModule, 4, 300, false, "no length chosen: 96 dpi"},
      {"TIFF", TExportUnit::Inch, 1.5, 600, false, "resolution tags"},
      {"JPEG", TExportUnit::Millimetre, 30, 300, false, "JFIF density in whole dpi"},
      {"BMP", TExportUnit::Millimetre, 40, 200, false, "pixels per metre in the header"},
      {"SVG", TExportUnit::Millimetre, 50, 300, false, "width and height in mm"},
      {"PDF", TExportUnit::Millimetre, 50, 300, false, "141.73 pt: not whole points"},
      {"PDF", TExportUnit::Millimetre, 50, 600, true, "largest symbol on a page"},
      {"EPS", TExportUnit::Inch, 2, 300, false, "bounding box in points"},
      {"EPS", TExportUnit::Millimetre, 83.3, 300, true, "largest symbol, odd size"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.Format) + " " + std::to_string(Row.Size) + ": " + Row.Why);
    const std::string& Payload = Row.Large ? Largest : Url;
    const QImage Modules = ModulesOf(Payload);
    TExportOptions Options;
    Options.Format = FormatIndex(Row.Format);
    Options.Unit = Row.Unit;
    Options.Size = Row.Size;
    Options.Resolution = Row.Dpi;
    const TExportSize Size = ExportSize(Modules.width(), Options);
    const QString Name = Path(QStringLiteral("symbol.") + Options.FileFormat().Extension);
    ASSERT_NO_THROW(WriteExportFile(Modules, Options, Name));

    const double ChosenMm = Row.Unit == TExportUnit::Inch         ? Row.Size * 25.4
                            : Row.Unit == TExportUnit::Millimetre ? Row.Size
                                                                  : Size.WidthMm;
    EXPECT_NEAR(StatedWidthMm(Name, Row.Format, Size.Pixels), ChosenMm, 0.2);
    if (Options.FileFormat().Kind == TExportKind::Raster) {
      const QImage Picture(Name);
      EXPECT_EQ(Picture.width(), Size.Pixels);
      EXPECT_EQ(Picture.width() % Size.Modules, 0) << "whole pixels per module";
    }
    const QString Raster = Rasterised(Name, Row.Format, Row.Dpi);
    ASSERT_FALSE(Raster.isEmpty());
    const QImage Seen(Raster);
    EXPECT_NEAR(Seen.width() * 25.4 /
                    (Options.FileFormat().Kind == TExportKind::Raster
                         ? Size.Pixels * 25.4 / ChosenMm
                         : Row.Dpi),
                ChosenMm, 25.4 / Row.Dpi + 0.2)
        << "the viewer's own idea of the size";
    // Compared as truth values: the largest payload would fill the log.
    EXPECT_TRUE(DecodeQR(Seen, false) == Payload) << "zxing-cpp";
    EXPECT_TRUE(Zbar(Raster) == Payload) << "zbar";
  }
}

TEST_F(ExportPictureTest, TheColoursAndTheQuietZoneAreWhereTheyBelong) {
  const QImage Modules = ModulesOf(Url);
  TExportOptions Options;
  Options.Size = 5;
  Options.QuietZone = 2;
  Options.Dark = qRgb(0x12, 0x34, 0x56);
  Options.Light = qRgb(0xff, 0xee, 0xaa);
  WriteExportFile(Modules, Options, Path("c.png"));
  const QImage Png(Path("c.png"));
  EXPECT_EQ(Png.width(), (Modules.width() + 4) * 5);
  EXPECT_EQ(Png.pixel(9, 9), Options.Light) << "quiet zone";
  EXPECT_EQ(Png.pixel(10, 10), Options.Dark) << "first finder module";
  Options.Format = FormatIndex("SVG");
  const QByteArray Svg = ExportSvg(Modules, Options);
  EXPECT_TRUE(Svg.contains("fill=\"#ffeeaa\"") && Svg.contains("fill=\"#123456\""));
  EXPECT_EQ(Svg.count("<path"), 1) << "one path";
  EXPECT_TRUE(Svg.contains("crispEdges"));
  EXPECT_TRUE(Svg.contains("viewBox=\"0 0 " + QByteArray::number(Modules.width() + 4)));
  const QByteArray Eps = ExportEps(Modules, Options);
  EXPECT_TRUE(Eps.contains("0.0706 0.2039 0.3373 setrgbcolor")) << Eps.left(600).constData();
  int Runs = 0;
  for (int Y = 0; Y < Modules.height(); ++Y)
    for (int X = 0; X < Modules.width(); ++X)
      Runs += qGray(Modules.pixel(X, Y)) < 128 && (X == 0 || qGray(Modules.pixel(X - 1, Y)) >= 128);
  EXPECT_EQ(Eps.count(" r\n"), Runs) << "one fill per dark run";
}

TEST_F(ExportPictureTest, TheReadBackCheckNamesWhatStopsAReader) {
  constexpr auto Px = TExportUnit::PixelsPerModule;
  const struct {
    QRgb Dark, Light;
    int QuietZone;
    TExportUnit Unit;
    double Size; // pixels per module, or mm at 300 dpi
    bool Large;
    TReadBack Png, Svg; // a raster has whole pixels per module, a vector is antialiased
    const char* Why;
  } Rows[] = {
      {qRgb(0, 0, 0), qRgb(255, 255, 255), 4, Px, 8, false, TReadBack::Readable,
       TReadBack::Readable, "the usual"},
      {qRgb(0x12, 0x34, 0x56), qRgb(0xff, 0xee, 0xaa), 4, Px, 4, false, TReadBack::Readable,
       TReadBack::Readable, "navy on cream"},
      {qRgb(0, 0, 0), qRgb(255, 255, 255), 4, TExportUnit::Millimetre, 50, true,
       TReadBack::Readable, TReadBack::NotFound, "largest at 5 cm: 3 px, or 3.2 blurred"},
      {qRgb(255, 255, 255), qRgb(0, 0, 0), 4, Px, 8, false, TReadBack::Inverted,
       TReadBack::Inverted, "swapped"},
      {qRgb(0x20, 0x20, 0x60), qRgb(0x10, 0x10, 0x10), 4, Px, 8, false, TReadBack::Inverted,
       TReadBack::Inverted, "light darker than dark"},
      {qRgb(0x77, 0x77, 0x77), qRgb(0x88, 0x88, 0x88), 4, Px, 8, false, TReadBack::LowContrast,
       TReadBack::LowContrast, "two greys"},
      {qRgb(0, 0, 0), qRgb(255, 255, 255), 0, Px, 8, false, TReadBack::NoQuietZone,
       TReadBack::NoQuietZone, "no margin on a dark page"},
      {qRgb(0, 0, 0), qRgb(255, 255, 255), 4, TExportUnit::Millimetre, 33.3, true,
       TReadBack::TooSmall, TReadBack::TooSmall, "largest at 2.1 px a module"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    const std::string& Payload = Row.Large ? Largest : Url;
    const QImage Modules = ModulesOf(Payload);
    for (const auto& [Format, Expected] : {std::pair{"PNG", Row.Png}, std::pair{"SVG", Row.Svg}}) {
      SCOPED_TRACE(Format);
      TExportOptions Options;
      Options.Format = FormatIndex(Format);
      Options.Unit = Row.Unit;
      Options.Size = Row.Size;
      Options.QuietZone = Row.QuietZone;
      Options.Dark = Row.Dark;
      Options.Light = Row.Light;
      const QImage Picture = ExportPreview(Modules, Options);
      EXPECT_EQ(CheckReadBack(Picture, Payload, Options, Modules.width()), Expected);
    }
  }
  TExportOptions Options;
  const QImage Picture = ExportPreview(ModulesOf(Url), Options);
  EXPECT_EQ(CheckReadBack(Picture, Url + "x", Options, ModulesOf(Url).width()),
            TReadBack::OtherData);
}

TEST_F(ExportPictureTest, AFailedExportLeavesTheOldFileAndNoTemporaryFile) {
  const QImage Modules = ModulesOf(Largest);
  for (const char* Format : {"PNG", "SVG", "PDF", "EPS", "TIFF"}) {
    SCOPED_TRACE(Format);
    TExportOptions Options;
    Options.Format = FormatIndex(Format);
    const QString Name = Path(QStringLiteral("old.") + Options.FileFormat().Extension);
    QFile Old(Name);
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Old.write("old picture");
    Old.close();

    {
      const TScopedFileSizeLimit FullDisk(1000);
      ASSERT_TRUE(FullDisk.Active());
      EXPECT_THROW(WriteExportFile(Modules, Options, Name), std::runtime_error);
    }
    EXPECT_EQ(ReadAll(Name), "old picture");
  }
  TExportOptions TooLarge;
  TooLarge.Size = 60; // 185 modules × 60 pixels
  EXPECT_TRUE(ExportSize(Modules.width(), TooLarge).TooLarge());
  EXPECT_THROW(WriteExportFile(Modules, TooLarge, Path("old.png")), std::runtime_error);
  EXPECT_EQ(ReadAll(Path("old.png")), "old picture");
  EXPECT_THROW(WriteExportFile(QImage(), TExportOptions(), Path("old.png")), std::runtime_error);
  EXPECT_THROW(WriteExportFile(Modules, TExportOptions(), Path("missing/x.png")),
               std::runtime_error);
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

} // namespace
