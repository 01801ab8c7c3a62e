// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/ExportPicture.h"

#include "barcode/DarkRuns.h"
#include "barcode/PictureFile.h"
#include "barcode/SvgPicture.h"

#include <QColor>
#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PixelsPerInch = 96; // what "pixels" means for a physical size
constexpr int MaxPreviewSide = 3000;

double WidthMmOf(const TExportOptions& Options) {
  switch (Options.Unit) {
  case TExportUnit::Millimetre:
    return Options.Size;
  case TExportUnit::Inch:
    return Options.Size * MmPerInch;
  case TExportUnit::PixelsPerModule:
    break;
  }
  return 0;
}

// Modules scaled to ModulePixels with QuietZone light modules around, written line by
// line: QPainter on a 1-bit image is many times slower.
QImage ScaledModules(const QImage& Modules, int ModulePixels, int QuietZone, QRgb Dark,
                     QRgb Light) {
  const int Side = (Modules.width() + 2 * QuietZone) * ModulePixels;
  QImage Picture(Side, Side, QImage::Format_Mono);
  if (Picture.isNull())
    return Picture;
  Picture.setColorTable({Dark, Light});
  Picture.fill(1);
  const int Offset = QuietZone * ModulePixels;
  for (int Y = 0; Y < Modules.height(); ++Y) {
    uchar* Line = Picture.scanLine(Offset + Y * ModulePixels);
    for (int X = 0; X < Modules.width(); ++X) {
      if (qGray(Modules.pixel(X, Y)) >= 128)
        continue;
      for (int P = Offset + X * ModulePixels, End = P + ModulePixels; P < End; ++P)
        Line[P >> 3] &= ~(0x80 >> (P & 7));
    }
    for (int Copy = 1; Copy < ModulePixels; ++Copy)
      std::memcpy(Picture.scanLine(Offset + Y * ModulePixels + Copy), Line, Picture.bytesPerLine());
  }
  return Picture;
}

// Modules with QuietZone light modules around, drawn Side pixels wide as an ideal
// antialiasing rasteriser draws the vector file: each pixel mixes the colours by the
// share of its area that dark modules cover. Per axis a pixel meets a few modules, so
// the shares are worked out once per column and once per row.
QImage CoveredModules(const QImage& Modules, int Side, int QuietZone, QRgb Dark, QRgb Light) {
  QImage Picture(Side, Side, QImage::Format_RGB32);
  if (Picture.isNull())
    return Picture;
  const int Across = Modules.width() + 2 * QuietZone;
  const double Module = double(Side) / Across;
  struct TShare {
    int Module;
    float Weight;
  };
  // The symbol's modules that pixel P meets along one axis, with the share of each.
  std::vector<std::vector<TShare>> Shares(Side);
  for (int P = 0; P < Side; ++P)
    for (int M = int(P / Module); M < Across && M * Module < P + 1; ++M) {
      const double Overlap = std::min(P + 1.0, (M + 1) * Module) - std::max(double(P), M * Module);
      const int Inner = M - QuietZone;
      if (Overlap > 0 && Inner >= 0 && Inner < Modules.width())
        Shares[P].push_back({Inner, float(Overlap)});
    }
  std::vector<uchar> IsDark(std::size_t(Modules.width()) * Modules.height());
  for (int Y = 0; Y < Modules.height(); ++Y)
    for (int X = 0; X < Modules.width(); ++X)
      IsDark[std::size_t(Y) * Modules.width() + X] = qGray(Modules.pixel(X, Y)) < 128;
  const auto Mix = [Dark, Light](float Cover) {
    const auto Channel = [Cover](int D, int L) { return int(std::lround(L + (D - L) * Cover)); };
    return qRgb(Channel(qRed(Dark), qRed(Light)), Channel(qGreen(Dark), qGreen(Light)),
                Channel(qBlue(Dark), qBlue(Light)));
  };
  for (int Y = 0; Y < Side; ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
    for (int X = 0; X < Side; ++X) {
      float Cover = 0;
      for (const TShare& Row : Shares[Y])
        for (const TShare& Column : Shares[X])
          if (IsDark[std::size_t(Row.Module) * Modules.width() + Column.Module])
            Cover += Row.Weight * Column.Weight;
      Line[X] = Mix(std::min(Cover, 1.0f));
    }
  }
  return Picture;
}

QByteArray Number(double Value) {
  return QByteArray::number(Value, 'f', 4);
}

// A colour as PostScript's "r g b".
QByteArray PsColour(QRgb Colour) {
  return Number(qRed(Colour) / 255.0) + ' ' + Number(qGreen(Colour) / 255.0) + ' ' +
         Number(qBlue(Colour) / 255.0);
}

QString WritePdf(QIODevice& Device, const QImage& Modules, const TExportOptions& Options) {
  const TExportSize Size = ExportSize(Modules.width(), Options);
  QPdfWriter Writer(&Device);
  Writer.setCreator(QStringLiteral("Pixmark"));
  Writer.setTitle(QStringLiteral("QR code"));
  Writer.setResolution(1200);
  Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  if (!Writer.setPageSize(QPageSize(QSizeF(Size.WidthMm, Size.WidthMm), QPageSize::Millimeter,
                                    QString(), QPageSize::ExactMatch)))
    return QStringLiteral("the page size is not possible");
  QPainter Painter;
  if (!Painter.begin(&Writer))
    return Device.errorString();
  // The page may be rounded to whole points; the picture fills the page as it is.
  const QRectF Page = Writer.pageLayout().fullRectPixels(Writer.resolution());
  const double Module = Page.width() / Size.Modules;
  Painter.fillRect(Page, QColor(Options.Light));
  Painter.fillPath(
      DarkRunsPath(Modules, QPointF(Options.QuietZone, Options.QuietZone) * Module, Module),
      QColor(Options.Dark));
  // The writes' own failures are the atomic save's to find.
  Painter.end();
  return {};
}

[[noreturn]] void Fail(const QString& FileName, const QString& Reason) {
  throw std::runtime_error(
      QStringLiteral("Could not save \"%1\": %2").arg(FileName, Reason).toStdString());
}

} // namespace

const std::vector<TExportFormat>& ExportFormats() {
  static const std::vector<TExportFormat> Formats = {
      {"PNG", "png", "png", TExportKind::Raster},   {"SVG", "svg", "", TExportKind::Svg},
      {"PDF", "pdf", "", TExportKind::Pdf},         {"EPS", "eps", "", TExportKind::Eps},
      {"TIFF", "tif", "tiff", TExportKind::Raster}, {"JPEG", "jpg", "jpeg", TExportKind::Raster},
      {"BMP", "bmp", "bmp", TExportKind::Raster},
  };
  return Formats;
}

const TExportFormat& TExportOptions::FileFormat() const {
  const auto& Formats = ExportFormats();
  return Formats[std::clamp<std::size_t>(std::size_t(std::max(Format, 0)), 0, Formats.size() - 1)];
}

TExportSize ExportSize(int SymbolWidth, const TExportOptions& Options) {
  TExportSize Size;
  const int QuietZone = std::clamp(Options.QuietZone, 0, MaxExportQuietZone);
  Size.Modules = SymbolWidth + 2 * QuietZone;
  if (Size.Modules <= 0)
    return Size;
  const double WidthMm = WidthMmOf(Options);
  if (WidthMm > 0) {
    const int Dpi = std::clamp(Options.Resolution, MinExportResolution, MaxExportResolution);
    const double Wanted = WidthMm / MmPerInch * Dpi / Size.Modules;
    Size.ModulePixels = std::max(1, int(std::min(std::lround(Wanted), long(MaxRasterSide) + 1)));
    Size.Pixels = Size.ModulePixels * Size.Modules;
    Size.WidthMm = WidthMm;
  } else {
    Size.ModulePixels = std::clamp(int(std::lround(Options.Size)), 1, MaxRasterSide + 1);
    Size.Pixels = Size.ModulePixels * Size.Modules;
    Size.WidthMm = Size.Pixels / PixelsPerInch * MmPerInch;
  }
  Size.DotsPerMetre = Size.Pixels / (Size.WidthMm / 1000);
  return Size;
}

QImage ExportRaster(const QImage& Modules, const TExportOptions& Options) {
  const TExportSize Size = ExportSize(Modules.width(), Options);
  if (Modules.isNull() || Size.TooLarge())
    return {};
  QImage Picture = ScaledModules(Modules, Size.ModulePixels, (Size.Modules - Modules.width()) / 2,
                                 Options.Dark, Options.Light);
  Picture.setDotsPerMeterX(int(std::lround(Size.DotsPerMetre)));
  Picture.setDotsPerMeterY(int(std::lround(Size.DotsPerMetre)));
  return Picture;
}

QImage ExportPreview(const QImage& Modules, const TExportOptions& Options) {
  if (Modules.isNull())
    return {};
  const TExportSize Size = ExportSize(Modules.width(), Options);
  const int QuietZone = (Size.Modules - Modules.width()) / 2;
  const int LargestModule = std::max(1, MaxPreviewSide / Size.Modules);
  if (Options.FileFormat().Kind == TExportKind::Raster)
    return ScaledModules(Modules, std::min(Size.ModulePixels, LargestModule), QuietZone,
                         Options.Dark, Options.Light);
  const double WidthMm = WidthMmOf(Options);
  const double Wanted =
      WidthMm > 0 ? WidthMm / MmPerInch *
                        std::clamp(Options.Resolution, MinExportResolution, MaxExportResolution)
                  : Size.Pixels;
  const int Side = int(std::lround(std::min<double>(Wanted, LargestModule * Size.Modules)));
  return CoveredModules(Modules, std::max(Side, 1), QuietZone, Options.Dark, Options.Light);
}

QByteArray ExportSvg(const QImage& Modules, const TExportOptions& Options) {
  const TExportSize Size = ExportSize(Modules.width(), Options);
  const QByteArray Width =
      WidthMmOf(Options) > 0 ? Number(Size.WidthMm) + "mm" : QByteArray::number(Size.Pixels);
  return SymbolSvg(Modules, (Size.Modules - Modules.width()) / 2, Options.Dark, Options.Light,
                   Width);
}

QByteArray ExportEps(const QImage& Modules, const TExportOptions& Options) {
  const TExportSize Size = ExportSize(Modules.width(), Options);
  const int QuietZone = (Size.Modules - Modules.width()) / 2;
  const double Points = Size.WidthMm / MmPerInch * 72;
  QByteArray Eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Pixmark\n%%Title: QR code\n"
                   "%%BoundingBox: 0 0 " +
                   QByteArray::number(int(std::ceil(Points))) + ' ' +
                   QByteArray::number(int(std::ceil(Points))) + "\n%%HiResBoundingBox: 0 0 " +
                   Number(Points) + ' ' + Number(Points) +
                   "\n%%LanguageLevel: 2\n%%EndComments\n"
                   "save 4 dict begin /r { 1 rectfill } bind def\n" +
                   Number(Points / Size.Modules) + " dup scale\n" + PsColour(Options.Light) +
                   " setrgbcolor 0 0 " + QByteArray::number(Size.Modules) + " dup rectfill\n" +
                   PsColour(Options.Dark) + " setrgbcolor\n";
  // PostScript counts rows from the bottom.
  const int Top = Size.Modules - QuietZone - 1;
  ForEachDarkRun(Modules, [&](int X, int Y, int Length) {
    Eps += QByteArray::number(X + QuietZone) + ' ' + QByteArray::number(Top - Y) + ' ' +
           QByteArray::number(Length) + " r\n";
  });
  return Eps + "end restore showpage\n%%EOF\n";
}

void WriteExportFile(const QImage& Modules, const TExportOptions& Options,
                     const QString& FileName) {
  if (Modules.isNull())
    Fail(FileName, QStringLiteral("there is no symbol"));
  const TExportFormat& Format = Options.FileFormat();
  switch (Format.Kind) {
  case TExportKind::Raster: {
    const QImage Picture = ExportRaster(Modules, Options);
    if (Picture.isNull())
      Fail(FileName,
           QStringLiteral("the picture would be larger than %1 × %1 pixels").arg(MaxRasterSide));
    return WritePictureFile(Picture, FileName, Format.QtFormat);
  }
  case TExportKind::Pdf:
    return WriteFileAtomically(FileName,
                               [&](QIODevice& File) { return WritePdf(File, Modules, Options); });
  case TExportKind::Svg:
  case TExportKind::Eps: {
    const QByteArray Bytes =
        Format.Kind == TExportKind::Svg ? ExportSvg(Modules, Options) : ExportEps(Modules, Options);
    return WriteFileAtomically(FileName, [&Bytes](QIODevice& File) {
      return File.write(Bytes) == Bytes.size() ? QString() : File.errorString();
    });
  }
  }
}
