// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/ExportPicture.h"
#include "barcode/BarcodeQR.h"
#include "barcode/ReadBack.h"

#include "support/Decode.h"
#include "support/FileSizeLimit.h"
#include "support/RunTool.h"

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
    return RunTool(PIXMARK_RSVG_CONVERT, {"--dpi-x", D, "--dpi-y", D, "-o", Png, Name}) ? Png : "";
  if (F == "PDF")
    return RunTool(PIXMARK_PDFTOPPM, {"-r", D, "-png", "-singlefile", Name, Name}) ? Png : "";
  if (F == "EPS")
    return RunTool(PIXMARK_GHOSTSCRIPT, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                                         "-sDEVICE=png16m", "-r" + D, "-sOutputFile=" + Png, Name})
               ? Png
               : "";
  return Name;
}

std::optional<std::string> Zbar(const QString& Picture) {
  const auto Out = RunTool(PIXMARK_ZBARIMG, {"-q", "--raw", Picture});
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
      {"PNG", TExportUnit::Millimetre, 20, 300, false, "300 dpi, not 293.37"},
      {"TIFF", TExportUnit::Inch, 1.5, 600, false, "resolution tags"},
      {"TIFF", TExportUnit::Millimetre, 20, 300, false, "300 dpi, not 293"},
      {"JPEG", TExportUnit::Millimetre, 30, 300, false, "JFIF density in whole dpi"},
      {"BMP", TExportUnit::Millimetre, 40, 200, false, "pixels per metre in the header"},
      {"BMP", TExportUnit::Millimetre, 5, 72, true, "1 px a module: larger than asked"},
      {"SVG", TExportUnit::Millimetre, 50, 300, false, "width and height in mm"},
      {"PDF", TExportUnit::Millimetre, 50, 300, false, "141.73 pt: not whole points"},
      {"PDF", TExportUnit::Millimetre, 20, 300, false, "56.69 pt, not 57"},
      {"PDF", TExportUnit::Inch, 0.2, 300, false, "14.4 pt, not 14"},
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
    const double StatedMm = StatedWidthMm(Name, Row.Format, Size.Pixels);
    const bool Raster = Options.FileFormat().Kind == TPictureKind::Raster;
    if (Raster) {
      const QImage Picture(Name);
      EXPECT_EQ(Picture.width(), Size.Pixels);
      EXPECT_EQ(Picture.width() % Size.Modules, 0) << "whole pixels per module";
      const int Dpi = Row.Unit == TExportUnit::PixelsPerModule ? 96 : Row.Dpi;
      // PNG and BMP count pixels per metre: 11811 for 300 dpi.
      EXPECT_NEAR(Size.Pixels / StatedMm * 25.4, Dpi, 0.05) << "the chosen resolution";
      const long ModulePixels = std::max(1L, std::lround(ChosenMm / 25.4 * Dpi / Size.Modules));
      EXPECT_NEAR(StatedMm, ModulePixels * Size.Modules * 25.4 / Dpi, 0.01)
          << "the nearest size of whole pixels a module";
      EXPECT_NEAR(Size.WidthMm, StatedMm, 0.01);
    } else {
      EXPECT_NEAR(StatedMm, ChosenMm, 0.001) << "exactly the chosen size";
    }
    const QString Raster_ = Rasterised(Name, Row.Format, Row.Dpi);
    ASSERT_FALSE(Raster_.isEmpty());
    const QImage Seen(Raster_);
    EXPECT_NEAR(Seen.width() * 25.4 / (Raster ? Size.Pixels * 25.4 / Size.WidthMm : Row.Dpi),
                Size.WidthMm, 25.4 / Row.Dpi + 0.2)
        << "the viewer's own idea of the size";
    // Compared as truth values: the largest payload would fill the log.
    EXPECT_TRUE(DecodeQR(Seen, false) == Payload) << "zxing-cpp";
    if (Size.ModulePixels != 1) {
      EXPECT_TRUE(Zbar(Raster_) == Payload) << "zbar";
    }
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

// The verdict means "a phone reads this where it is used": each row is a picture and
// every reason that it warns of; a row without reasons is read by zbar too, from the
// file as a viewer shows it.
TEST_F(ExportPictureTest, TheVerdictNamesEveryReasonAPhoneWouldFail) {
  using R = TVerdictReason;
  constexpr auto Px = TExportUnit::PixelsPerModule, Mm = TExportUnit::Millimetre;
  constexpr QRgb Black = qRgb(0, 0, 0), White = qRgb(255, 255, 255);
  const struct {
    const char* Format;
    TExportUnit Unit;
    double Size; // pixels per module, or mm
    int Dpi, QuietZone;
    QRgb Dark, Light;
    bool Large;
    std::vector<R> Reasons;
    const char* Why;
  } Rows[] = {
      {"PNG", Px, 8, 300, 4, Black, White, false, {}, "the usual"},
      {"SVG",
       Px,
       4,
       300,
       4,
       qRgb(0x12, 0x34, 0x56),
       qRgb(0xff, 0xee, 0xaa),
       false,
       {},
       "navy on cream"},
      {"PDF", Mm, 50, 300, 4, Black, White, false, {}, "on paper at 5 cm"},
      {"JPEG",
       Mm,
       30,
       150,
       4,
       qRgb(0x1a, 0x23, 0x7e),
       qRgb(0xff, 0xf5, 0x9d),
       false,
       {},
       "navy on yellow, lossy"},
      {"TIFF",
       Px,
       6,
       300,
       4,
       qRgb(0x80, 0x80, 0x80),
       qRgb(0xc0, 0xc0, 0xc0),
       false,
       {},
       "two greys far enough apart: the file holds them"},
      {"SVG", Mm, 12, 72, 4, Black, White, false, {R::ModuleTooSmall}, "12 mm: 0.29 mm modules"},
      {"SVG", Mm, 12, 300, 4, Black, White, false, {R::ModuleTooSmall}, "the same file at 300"},
      {"EPS", Mm, 12, 600, 4, Black, White, false, {R::ModuleTooSmall}, "and as EPS"},
      {"PNG", Mm, 5, 72, 4, Black, White, true, {R::ModuleTooSmall}, "version 40 at 5 mm"},
      {"PDF", Mm, 5, 72, 4, Black, White, true, {R::ModuleTooSmall}, "the same as PDF"},
      {"PNG", Mm, 50, 300, 4, Black, White, true, {R::ModuleTooSmall}, "0.25 mm modules"},
      {"PNG", Px, 1, 300, 4, Black, White, false, {R::TooFewPixels}, "zbar cannot read 1 px"},
      {"PNG", Px, 2, 300, 4, Black, White, true, {R::TooFewPixels}, "version 40 at 2 px"},
      {"PNG", Px, 60, 300, 4, Black, White, true, {R::TooLarge}, "11100 pixels wide"},
      {"PNG", Px, 8, 300, 1, Black, White, false, {R::NarrowQuietZone}, "a quiet zone of 1"},
      {"PNG", Px, 8, 300, 0, Black, White, false, {R::NarrowQuietZone}, "none, on a dark page"},
      {"PNG", Px, 8, 300, 4, White, Black, false, {R::Inverted}, "swapped"},
      {"PNG",
       Px,
       8,
       300,
       4,
       qRgb(0x77, 0x77, 0x77),
       qRgb(0x88, 0x88, 0x88),
       false,
       {R::LowContrast},
       "two greys"},
      {"BMP",
       Px,
       1,
       300,
       2,
       qRgb(0x77, 0x77, 0x77),
       qRgb(0x88, 0x88, 0x88),
       false,
       {R::TooFewPixels, R::NarrowQuietZone, R::LowContrast},
       "three at once"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.Format) + ": " + Row.Why);
    const std::string& Payload = Row.Large ? Largest : Url;
    const QImage Modules = ModulesOf(Payload);
    TExportOptions Options;
    Options.Format = FormatIndex(Row.Format);
    Options.Unit = Row.Unit;
    Options.Size = Row.Size;
    Options.Resolution = Row.Dpi;
    Options.QuietZone = Row.QuietZone;
    Options.Dark = Row.Dark;
    Options.Light = Row.Light;
    const TVerdict Verdict = CheckExport(Modules, Payload, Options);
    EXPECT_EQ(Verdict.Reasons, Row.Reasons);
    EXPECT_EQ(Verdict.Readable(), Row.Reasons.empty());
    if (!Row.Reasons.empty())
      continue;
    const QString Name = Path(QStringLiteral("verdict.") + Options.FileFormat().Extension);
    ASSERT_NO_THROW(WriteExportFile(Modules, Options, Name));
    const int Dpi = Row.Unit == Px ? 96 : Row.Dpi;
    const QString Raster = Rasterised(Name, Row.Format, Dpi);
    EXPECT_TRUE(Zbar(Raster) == Payload) << "zbar reads what the verdict passes";
  }
  const TVerdict Other = CheckExport(ModulesOf(Url), Url + "x", TExportOptions());
  EXPECT_EQ(Other.Reasons, std::vector<R>{R::OtherData});
  EXPECT_EQ(Other.OtherData, (std::vector<TReaderId>{TReaderId::ZXing, TReaderId::Zbar}))
      << "each reader that got other data is named";
}

// Both readers give the symbol's bytes: a payload beyond ASCII is read as written.
TEST_F(ExportPictureTest, TheVerdictPassesTextBeyondAscii) {
  const struct {
    std::string Payload;
    const char* Why;
  } Rows[] = {
      {"Café", "one accented letter"},
      {"WIFI:T:WPA;S:Café;P:geheim123;;", "the README's Wi-Fi example"},
      {"Grüße aus Köln", "letters of two bytes"},
      {"こんにちは世界", "letters of three bytes, which zbar's guess takes for Shift-JIS"},
      {"Smile 😀", "a letter of four bytes"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9", "nothing but bytes above 0x7F"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    const TVerdict Verdict = CheckExport(ModulesOf(Row.Payload), Row.Payload, TExportOptions());
    EXPECT_TRUE(Verdict.Readable()) << VerdictReasonKey(Verdict.Reasons.front());
    EXPECT_TRUE(Verdict.Failures.empty()) << ReaderKey(Verdict.Failures.front().Reader);
    EXPECT_TRUE(Verdict.OtherData.empty());
  }
}

// Every format writes the colours chosen, and the verdict judges exactly the picture
// that the file holds.
TEST_F(ExportPictureTest, TheFileHasTheColoursAndTheVerdictJudgesTheFile) {
  const QImage Modules = ModulesOf(Url);
  TExportOptions Options;
  Options.Dark = qRgb(0x1a, 0x23, 0x7e);
  Options.Light = qRgb(0xff, 0xf5, 0x9d);
  const auto Near = [](QRgb A, QRgb B) {
    return std::abs(qRed(A) - qRed(B)) + std::abs(qGreen(A) - qGreen(B)) +
               std::abs(qBlue(A) - qBlue(B)) <
           24;
  };
  for (const TPictureFormat& Format : ExportFormats()) {
    SCOPED_TRACE(Format.Name);
    Options.Format = FormatIndex(Format.Name);
    const QString Name = Path(QStringLiteral("colours.") + Format.Extension);
    ASSERT_NO_THROW(WriteExportFile(Modules, Options, Name));
    const QImage File(Rasterised(Name, Format.Name, 96));
    ASSERT_FALSE(File.isNull());
    const int Module = File.width() / (Modules.width() + 8);
    EXPECT_TRUE(Near(File.pixel(Module * 2, Module * 2), Options.Light)) << "quiet zone";
    EXPECT_TRUE(Near(File.pixel(Module * 4 + Module / 2, Module * 4 + Module / 2), Options.Dark))
        << "first finder module";
    if (Format.Kind == TPictureKind::Raster) {
      EXPECT_EQ(CheckExport(Modules, Url, Options).Picture.convertToFormat(QImage::Format_RGB32),
                File.convertToFormat(QImage::Format_RGB32));
    }
  }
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

TEST_F(ExportPictureTest, TheBytesAreTheFilesBytes) {
  const QImage Modules = ModulesOf(Url);
  for (const TPictureFormat& Format : ExportFormats()) {
    SCOPED_TRACE(Format.Name);
    TExportOptions Options;
    Options.Format = FormatIndex(Format.Name);
    Options.Unit = TExportUnit::Millimetre;
    Options.Size = 30;
    const QString Name = Path(QStringLiteral("symbol.") + Format.Extension);
    ASSERT_NO_THROW(WriteExportFile(Modules, Options, Name));
    EXPECT_EQ(ExportFileBytes(Modules, Options), ReadAll(Name));
  }
  EXPECT_THROW(ExportFileBytes(QImage(), TExportOptions()), std::runtime_error);
  TExportOptions TooLarge;
  TooLarge.Size = 400;
  EXPECT_THROW(ExportFileBytes(Modules, TooLarge), std::runtime_error);
}

TEST(PictureFormats, EachDialogGetsItsListFromTheOneTable) {
  QStringList Export, Save;
  for (const TPictureFormat& Format : ExportFormats())
    Export << Format.Name;
  for (const TPictureFormat& Format : SaveFormats())
    Save << QStringLiteral("%1 (%2)").arg(Format.Description, Format.Extensions);
  EXPECT_EQ(Export, QStringList({"PNG", "SVG", "PDF", "EPS", "TIFF", "JPEG", "BMP"}));
  EXPECT_EQ(Save,
            QStringList({"Bitmaps (bmp)", "Pixmap (xpm)", "Portable Network Graphic (png)",
                         "Portable PixMap (pbm pgm ppm)",
                         "Joint Picture Expert Group (jpeg jpg jpe jfif)",
                         "Tagged Image File Format (tif tiff)", "Scalable Vector Graphics (svg)"}));
}

TEST(ExportFormatFor, FindsTheFormatByAnyOfItsExtensions) {
  const struct {
    const char* Name;
    const char* Format; // nullptr: none
    const char* Why;
  } Rows[] = {
      {"flyer.png", "PNG", "a file name"},
      {"PDF", "PDF", "an extension, upper case"},
      {"a.b/c.TIFF", "TIFF", "the long form"},
      {"x.tif", "TIFF", "the preset"},
      {"x.jpeg", "JPEG", "JPEG's other name"},
      {"eps", "EPS", "bare"},
      {"x.svg", "SVG", "vector"},
      {"x.gif", nullptr, "no writer"},
      {"x.xpm", nullptr, "saved, not exported"},
      {"", nullptr, "nothing"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.Name) + ": " + Row.Why);
    EXPECT_EQ(ExportFormatFor(QString::fromLatin1(Row.Name)),
              Row.Format ? FormatIndex(Row.Format) : -1);
  }
}

} // namespace
