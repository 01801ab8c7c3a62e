// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SymbolStyle.h"
#include "barcode/BarcodeQR.h"
#include "barcode/ExportPicture.h"
#include "barcode/ReadBack.h"

#include "support/Decode.h"
#include "support/RunTool.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <thread>

namespace {

const std::string Url = "https://pixmark.example.org/menu?table=12";

QImage ModulesAt(const std::string& Payload, TBarcodeQR_ECCLevel Level) {
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  Barcode.SetECCLevel(Level);
  return Barcode.GetModules();
}

// The file as a user's viewer draws it: vector files rasterised by rsvg, poppler or
// Ghostscript at Dpi.
QString Rasterised(const QString& Name, TPictureKind Kind, int Dpi) {
  const QString Png = Name + ".png", D = QString::number(Dpi);
  switch (Kind) {
  case TPictureKind::Svg:
    return RunTool(PIXMARK_RSVG_CONVERT,
                   {"-b", "white", "--dpi-x", D, "--dpi-y", D, "-o", Png, Name})
               ? Png
               : QString();
  case TPictureKind::Pdf:
    return RunTool(PIXMARK_PDFTOPPM, {"-r", D, "-png", "-singlefile", Name, Name}) ? Png
                                                                                   : QString();
  case TPictureKind::Eps:
    return RunTool(PIXMARK_GHOSTSCRIPT, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                                         "-sDEVICE=png16m", "-r" + D, "-sOutputFile=" + Png, Name})
               ? Png
               : QString();
  case TPictureKind::Raster:
    break;
  }
  return Name;
}

std::optional<std::string> Zbarimg(const QString& Picture) {
  const auto Out =
      RunTool(PIXMARK_ZBARIMG, {"-q", "--raw", "-Sdisable", "-Sqrcode.enable", Picture});
  if (!Out)
    return std::nullopt;
  return Out->trimmed().toStdString();
}

QString Failures(const TVerdict& Verdict) {
  QStringList Text;
  for (const TReadFailure& F : Verdict.Failures)
    Text << QStringLiteral("%1/%2").arg(ReaderKey(F.Reader), ReadCaseKey(F.Case));
  for (const TVerdictReason R : Verdict.Reasons)
    Text << QLatin1String(VerdictReasonKey(R));
  return Text.join(QStringLiteral(", "));
}

class SymbolStyleTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // A two-colour SVG logo with a hole (even-odd) and a stroke, and a PNG one with alpha.
    QFile Svg(Path("logo.svg"));
    ASSERT_TRUE(Svg.open(QIODevice::WriteOnly));
    Svg.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 60" width="100" height="60">
<rect x="2" y="2" width="96" height="56" rx="10" fill="#c62828"/>
<path fill-rule="evenodd" fill="#ffffff" d="M20 15h60v30h-60z M30 22h40v16h-40z"/>
<circle cx="50" cy="30" r="5" fill="none" stroke="#1565c0" stroke-width="3"/>
</svg>)");
    Svg.close();
    QImage Png(64, 64, QImage::Format_ARGB32);
    Png.fill(Qt::transparent);
    QPainter Painter(&Png);
    Painter.setBrush(QColor(0x2e, 0x7d, 0x32));
    Painter.drawEllipse(2, 2, 60, 60);
    Painter.end();
    ASSERT_TRUE(Png.save(Path("logo.png")));
  }
  QString Path(const QString& Name) const { return Dir.filePath(Name); }
  QTemporaryDir Dir;
};

// Every shape, with and without logo, caption and frame, in every format: the verdict
// (both readers, every case) passes it, and the file itself, as a viewer draws it, reads
// with zxing-cpp and zbar.
TEST_F(SymbolStyleTest, EveryStyleInEveryFormatReadsWithBothReaders) {
  struct TRow {
    TModuleShape Modules;
    TFinderShape Finders;
    const char* Logo; // file name in the fixture, or empty
    const char* Caption;
    const char* Frame;
    const char* Why;
  };
  const TRow Rows[] = {
      {TModuleShape::Dots, TFinderShape::Square, "", "", "", "dots alone"},
      {TModuleShape::Rounded, TFinderShape::Rounded, "", "", "", "rounded alone"},
      {TModuleShape::Square, TFinderShape::Circle, "", "", "", "circle finders alone"},
      {TModuleShape::Dots, TFinderShape::Circle, "logo.svg", "", "", "an SVG logo on dots"},
      {TModuleShape::Rounded, TFinderShape::Square, "logo.png", "", "", "a PNG logo"},
      {TModuleShape::Square, TFinderShape::Rounded, "", "Scan for the menu", "", "a caption"},
      {TModuleShape::Dots, TFinderShape::Rounded, "", "", "Scan me", "a frame"},
      {TModuleShape::Rounded, TFinderShape::Circle, "logo.svg", "Table 12", "Scan me",
       "everything at once"},
  };
  for (const TRow& Row : Rows) {
    TSymbolStyle Style;
    Style.Modules = Row.Modules;
    Style.Finders = Row.Finders;
    if (*Row.Logo)
      Style.LogoFile = Path(QLatin1String(Row.Logo));
    Style.Caption = QString::fromUtf8(Row.Caption);
    Style.FrameText = QString::fromUtf8(Row.Frame);
    const QImage Modules = ModulesAt(Url, StyledLevel(eBarcodeQR_ECCLevel_Auto, Style));
    for (std::size_t Format = 0; Format < ExportFormats().size(); ++Format) {
      const TPictureFormat& Kind = ExportFormats()[Format];
      SCOPED_TRACE(std::string(Row.Why) + " as " + Kind.Name);
      TExportOptions Options;
      Options.Format = int(Format);
      Options.Style = Style;
      const bool Vector = Kind.Kind != TPictureKind::Raster;
      if (Vector) {
        Options.Unit = TExportUnit::Millimetre;
        Options.Size = 40;
      }
      const TVerdict Verdict = CheckExport(Modules, Url, Options);
      EXPECT_TRUE(Verdict.Readable()) << Failures(Verdict).toStdString();
      const QString Name = Path(QStringLiteral("styled.") + Kind.Extension);
      ASSERT_NO_THROW(WriteExportFile(Modules, Options, Name));
      const QString Picture = Rasterised(Name, Kind.Kind, 150);
      ASSERT_FALSE(Picture.isEmpty());
      EXPECT_EQ(DecodeQR(QImage(Picture), false), Url) << "zxing-cpp reads the file";
      EXPECT_EQ(Zbarimg(Picture), Url) << "zbar reads the file";
    }
  }
}

// A logo makes the level H unless one was chosen; without a chosen size it takes the largest
// share that fits, and a chosen one too large for the level is refused with that share, in
// the writer and in the verdict alike.
TEST_F(SymbolStyleTest, ALogoRaisesTheLevelAndOneTooLargeIsRefusedWithWhatFits) {
  TSymbolStyle Style;
  Style.LogoFile = Path("logo.svg");
  EXPECT_EQ(StyledLevel(eBarcodeQR_ECCLevel_Auto, Style), eBarcodeQR_ECCLevel_H);
  EXPECT_EQ(StyledLevel(eBarcodeQR_ECCLevel_M, Style), eBarcodeQR_ECCLevel_M);
  EXPECT_EQ(StyledLevel(eBarcodeQR_ECCLevel_Auto, TSymbolStyle()), eBarcodeQR_ECCLevel_Auto);
  for (const TBarcodeQR_ECCLevel Level :
       {eBarcodeQR_ECCLevel_L, eBarcodeQR_ECCLevel_M, eBarcodeQR_ECCLevel_Q, eBarcodeQR_ECCLevel_H})
    EXPECT_EQ(SymbolLevel(ModulesAt(Url, Level)), Level) << "read from the format bits";

  const QImage AtH = ModulesAt(Url, eBarcodeQR_ECCLevel_H);
  const QImage AtL = ModulesAt(Url, eBarcodeQR_ECCLevel_L);
  EXPECT_GT(LargestLogoShare(AtH), LargestLogoShare(AtL)) << "H corrects more than L";
  TExportOptions Options;
  Options.Style = Style;
  Options.Style.LogoShare = LargestLogoShare(AtH);
  EXPECT_NO_THROW(ExportFileBytes(AtH, Options)) << "the largest that fits is taken";
  Options.Style.LogoShare = LargestLogoShare(AtH) + 0.02;
  EXPECT_NO_THROW(ExportFileBytes(AtH, Options)) << "no size chosen: the largest that fits";
  EXPECT_TRUE(CheckExport(AtH, Url, Options).Readable());
  Options.Style.LogoShareChosen = true;
  try {
    ExportFileBytes(AtH, Options);
    ADD_FAILURE() << "a logo too large was drawn";
  } catch (const TPictureError& Error) {
    const QString Percent = QString::number(std::lround(LargestLogoShare(AtH) * 100));
    EXPECT_TRUE(QString::fromUtf8(Error.what()).contains(QStringLiteral("at most ") + Percent))
        << Error.what();
  }
  EXPECT_FALSE(CheckExport(AtH, Url, Options).Readable());

  Options.Style.LogoFile = Path("missing.png");
  EXPECT_THROW(ExportFileBytes(AtH, Options), TPictureError) << "an unreadable logo";
}

// A picture that reads as written but not after print and a camera is no "✓": the verdict
// names each reader and case that missed, and what would help.
TEST_F(SymbolStyleTest, AVerdictThatFailsNamesTheReaderTheCaseAndWhatWouldHelp) {
  const std::string Long =
      "https://example.org/item/000123?ref=batch&x=12345678901234567890abcdefghijkl";
  TExportOptions Options;
  Options.Size = 2; // pixels per module: dots this small blur into their neighbours
  Options.Style.Modules = TModuleShape::Dots;
  const TVerdict Verdict = CheckExport(ModulesAt(Long, eBarcodeQR_ECCLevel_M), Long, Options);
  EXPECT_EQ(Verdict.Reasons, std::vector<TVerdictReason>{TVerdictReason::Unreliable});
  ASSERT_FALSE(Verdict.Failures.empty());
  for (const TReadFailure& Failure : Verdict.Failures) {
    EXPECT_NE(Failure.Case, TReadCase::Written) << "it reads as written";
    EXPECT_EQ(Failure.Hint, TReadHint::RaiseLevel) << ReadCaseKey(Failure.Case);
  }
  EXPECT_TRUE(
      CheckExport(ModulesAt(Long, eBarcodeQR_ECCLevel_M), Long, TExportOptions()).Readable())
      << "the same symbol with square modules at the default size";
}

// The caption and frame are part of the picture and of its stated size; a transparent
// light colour is written where the format holds it and refused where it does not.
TEST_F(SymbolStyleTest, CaptionFrameAndTransparencyArePartOfThePicture) {
  const QImage Modules = ModulesAt(Url, eBarcodeQR_ECCLevel_M);
  TExportOptions Options;
  Options.Format = ExportFormatFor(QStringLiteral("png"));
  const TExportSize Plain = ExportSize(Modules.width(), Options);
  Options.Style.Caption = QStringLiteral("Scan for the menu");
  Options.Style.FrameText = QStringLiteral("Scan me");
  const TExportSize Styled = ExportSize(Modules.width(), Options);
  EXPECT_EQ(Styled.Modules, Plain.Modules + 2) << "the frame's sides";
  EXPECT_GT(Styled.ModulesHigh, Styled.Modules) << "the caption and the frame's band";
  const QImage Picture = QImage::fromData(ExportFileBytes(Modules, Options));
  EXPECT_EQ(Picture.size(), QSize(Styled.Pixels, Styled.PixelsHigh));

  Options.Format = ExportFormatFor(QStringLiteral("pdf"));
  Options.Unit = TExportUnit::Millimetre;
  Options.Size = 50;
  const TExportSize Pdf = ExportSize(Modules.width(), Options);
  const QByteArray Bytes = ExportFileBytes(Modules, Options);
  const auto Box = QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"))
                       .match(QString::fromLatin1(Bytes));
  ASSERT_TRUE(Box.hasMatch());
  EXPECT_NEAR(Box.captured(1).toDouble() / 72 * 25.4, 50, 0.01);
  EXPECT_NEAR(Box.captured(2).toDouble() / 72 * 25.4, Pdf.HeightMm, 0.01);

  TExportOptions Clear;
  Clear.Style.TransparentLight = true;
  Clear.Format = ExportFormatFor(QStringLiteral("png"));
  const QImage Png = QImage::fromData(ExportFileBytes(Modules, Clear));
  EXPECT_EQ(qAlpha(Png.pixel(1, 1)), 0) << "the quiet zone lets the page show";
  EXPECT_TRUE(CheckExport(Modules, Url, Clear).Readable());
  Clear.Format = ExportFormatFor(QStringLiteral("svg"));
  EXPECT_FALSE(ExportFileBytes(Modules, Clear).contains("fill=\"#ffffff\""));
  Clear.Format = ExportFormatFor(QStringLiteral("jpg"));
  EXPECT_THROW(ExportFileBytes(Modules, Clear), TPictureError) << "JPEG has no transparency";
}

// The styled PDF is its page content and its logo's image, the pieces a page of several
// scenes (label sheets) is made of: one drawing of a scene for both.
TEST_F(SymbolStyleTest, ThePdfFileIsMadeOfTheSceneContentAndTheLogoImage) {
  for (const char* Logo : {"logo.svg", "logo.png"}) {
    SCOPED_TRACE(Logo);
    TSymbolStyle Style;
    Style.Modules = TModuleShape::Dots;
    Style.LogoFile = Path(QLatin1String(Logo));
    const QImage Modules = ModulesAt(Url, eBarcodeQR_ECCLevel_H);
    const TStyledScene Scene = StyledScene(Modules, 4, Style, 0xFF000000, 0xFFFFFFF0, 1);
    const QByteArray File = ScenePdf(Scene, 100, 100);
    const QByteArray Content = ScenePdfContent(Scene, 100, 100, "Logo");
    EXPECT_TRUE(File.contains(qCompress(Content).mid(4)));
    const QByteArray Image = PdfLogoImage(*Scene.Logo, 0xFFFFFFF0);
    EXPECT_EQ(Image.isEmpty(), Scene.Logo->Raster.isNull()) << "an SVG logo is paths";
    EXPECT_TRUE(File.contains(Image));
    EXPECT_EQ(Content.contains("/Logo Do"), !Image.isEmpty());
    EXPECT_EQ(ScenePdfContent(Scene, 100, 100, "Other").contains("/Other Do"), !Image.isEmpty());
  }
}

// A thread keeps what it painted (the page, the frame, the text) for the next picture of
// the same size: painting again gives what a thread painting it first gives.
TEST_F(SymbolStyleTest, PaintingAgainGivesTheFirstPaintingsPicture) {
  const QImage Modules = ModulesAt(Url, eBarcodeQR_ECCLevel_H);
  TExportOptions Options;
  Options.Format = ExportFormatFor(QStringLiteral("png"));
  Options.Style.LogoFile = Path("logo.svg");
  Options.Style.Modules = TModuleShape::Dots;
  Options.Style.Finders = TFinderShape::Rounded;
  Options.Style.Caption = QStringLiteral("Table 12");
  Options.Style.FrameText = QStringLiteral("Scan me");
  const QImage First = ExportRaster(Modules, Options);
  const QImage Again = ExportRaster(Modules, Options);
  QImage Fresh;
  std::thread([&] { Fresh = ExportRaster(Modules, Options); }).join();
  EXPECT_EQ(Again, First);
  EXPECT_EQ(Fresh, First);
  EXPECT_EQ(DecodeQR(Again, false), Url);
}

// A German locale writes "3,5" where a C program's printf would; no number in SVG or EPS
// may have a comma.
TEST_F(SymbolStyleTest, NumbersAreWrittenWithAPointUnderAGermanLocale) {
  const QLocale Before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Also C's own numbers, where the machine has the locale.
  const std::string Numeric = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  TExportOptions Options;
  Options.Unit = TExportUnit::Millimetre;
  Options.Size = 33.3;
  Options.Style.Modules = TModuleShape::Dots;
  Options.Style.Caption = QStringLiteral("Speisekarte");
  Options.Style.LogoFile = Path("logo.svg");
  const QImage Modules = ModulesAt(Url, eBarcodeQR_ECCLevel_H);
  for (const char* Format : {"svg", "eps"}) {
    SCOPED_TRACE(Format);
    Options.Format = ExportFormatFor(QLatin1String(Format));
    const QString Text = QString::fromLatin1(ExportFileBytes(Modules, Options));
    EXPECT_FALSE(Text.contains(QRegularExpression(QStringLiteral("[0-9],[0-9]"))));
    EXPECT_TRUE(Text.contains(QRegularExpression(QStringLiteral("[0-9]\\.[0-9]"))));
  }
  QLocale::setDefault(Before);
  std::setlocale(LC_NUMERIC, Numeric.c_str());
}

} // namespace
