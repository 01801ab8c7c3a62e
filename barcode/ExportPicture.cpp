// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/ExportPicture.h"

#include "barcode/DocumentSyntax.h"
#include "barcode/EpsWriter.h"
#include "barcode/PdfWriter.h"
#include "barcode/SvgWriter.h"
#include "barcode/SymbolPicture.h"
#include "barcode/SymbolScene.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;

double RequestedMmOf(const TExportOptions& Options) {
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

double PointsOf(const TExportSize& Size) {
  return Size.WidthMm / MmPerInch * 72;
}

int QuietZoneOf(const TExportOptions& Options) {
  return std::clamp(Options.QuietZone, 0, MaxExportQuietZone);
}

// The one scene that every format draws the picture from.
TSymbolScene SceneOf(const QImage& Modules, const TExportOptions& Options, const TExportSize& Size,
                     TSceneUse Use = TSceneUse::File) {
  return SymbolScene(Modules, QuietZoneOf(Options), Options.Style, Options.Dark, Options.Light,
                     Size.ModuleMm(), Use);
}

// Qt's TIFF writer takes a 1-bit picture for black and white whatever its colours (and
// leaves the last byte's spare bits to chance), and writes a palette of 256 entries
// whatever the table holds.
QImage TiffPicture(const QImage& Picture) {
  QImage Indexed = Picture.convertToFormat(QImage::Format_Indexed8);
  QVector<QRgb> Table = Picture.colorTable();
  Table.resize(256, Table.value(1));
  Indexed.setColorTable(Table);
  return Indexed;
}

// Picture (32-bit) with a palette of its own colours, null when it has more than 256. A
// styled symbol's antialiased edges rarely have more, and a palette PNG is written several
// times faster than a 32-bit one.
QImage WithOwnPalette(const QImage& Picture) {
  const QImage Colours = Picture.format() == QImage::Format_RGB32
                             ? Picture
                             : Picture.convertToFormat(QImage::Format_ARGB32);
  QImage Out(Colours.size(), QImage::Format_Indexed8);
  if (Out.isNull() || Colours.isNull())
    return {};
  QVector<QRgb> Table;
  // Open addressing: a slot holds an index into Table, -1 when free.
  constexpr int Slots = 1024;
  std::array<int, Slots> Slot;
  Slot.fill(-1);
  const auto IndexOf = [&](QRgb Colour) {
    for (unsigned At = (Colour * 2654435761u) >> 22;; At = (At + 1) % Slots) {
      if (Slot[At] < 0) {
        if (Table.size() == 256)
          return -1;
        Slot[At] = int(Table.size());
        Table.push_back(Colour);
        return Slot[At];
      }
      if (Table[Slot[At]] == Colour)
        return Slot[At];
    }
  };
  const int Width = Colours.width();
  for (int Y = 0; Y < Colours.height(); ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Colours.constScanLine(Y));
    uchar* To = Out.scanLine(Y);
    QRgb Last = 0;
    int LastIndex = -1;
    for (int X = 0; X < Width; ++X) {
      if (LastIndex < 0 || Line[X] != Last) {
        Last = Line[X];
        if ((LastIndex = IndexOf(Last)) < 0)
          return {};
      }
      To[X] = uchar(LastIndex);
    }
  }
  Out.setColorTable(Table);
  Out.setDotsPerMeterX(Picture.dotsPerMeterX());
  Out.setDotsPerMeterY(Picture.dotsPerMeterY());
  return Out;
}

QByteArray RasterBytes(const QImage& Modules, const TPictureFormat& Format,
                       const TExportOptions& Options) {
  const TExportSize Size = ExportSize(Modules.width(), Options, Format.Kind);
  if (Size.TooLarge())
    throw TPictureError(
        QStringLiteral("the picture would be larger than %1 × %1 pixels").arg(MaxRasterSide));
  const QImage Picture = ExportRaster(Modules, Options);
  if (Picture.isNull())
    throw TPictureError(QStringLiteral("not enough memory for the picture"));
  QByteArray Bytes;
  QBuffer Memory(&Bytes);
  Memory.open(QIODevice::WriteOnly);
  QImageWriter Writer(&Memory, Format.QtFormat);
  const bool Tiff = qstrcmp(Format.QtFormat, "tiff") == 0 && Options.Style.Plain();
  if (qstrcmp(Format.QtFormat, "png") == 0 && !Options.Style.Plain()) {
    // zlib's quickest level: with a palette, as small as the 32-bit file at the default.
    if (const QImage Indexed = WithOwnPalette(Picture); !Indexed.isNull()) {
      Writer.setQuality(80);
      if (!Writer.write(Indexed))
        throw TPictureError(Writer.errorString());
      return Bytes;
    }
  }
  if (!Writer.write(Tiff ? TiffPicture(Picture) : Picture))
    throw TPictureError(Writer.errorString());
  return Bytes;
}

} // namespace

const TPictureFormat& TExportOptions::FileFormat() const {
  const auto& Formats = ExportFormats();
  return Formats[std::clamp<std::size_t>(std::size_t(std::max(Format, 0)), 0, Formats.size() - 1)];
}

TExportOptions SaveOptions() {
  TExportOptions Options;
  Options.Unit = TExportUnit::PixelsPerModule;
  Options.Size = 1;
  Options.QuietZone = 0;
  return Options;
}

TExportSize ExportSize(int SymbolWidth, const TExportOptions& Options) {
  return ExportSize(SymbolWidth, Options, Options.FileFormat().Kind);
}

TExportSize ExportSize(int SymbolWidth, const TExportOptions& Options, TPictureKind Kind) {
  TExportSize Size;
  Size.Vector = Kind != TPictureKind::Raster;
  const int QuietZone = std::clamp(Options.QuietZone, 0, MaxExportQuietZone);
  if (SymbolWidth + 2 * QuietZone <= 0)
    return Size;
  // A frame's sides do not depend on the module's size; the caption's height does.
  Size.Modules = SymbolWidth + 2 * QuietZone + StyleBands(Options.Style, 1).Across();
  const auto Heights = [&] {
    Size.ModulesHigh = SymbolWidth + 2 * QuietZone +
                       StyleBands(Options.Style, Size.ModuleMm(), Size.Modules).Down();
    Size.HeightMm = Size.WidthMm * Size.ModulesHigh / Size.Modules;
    Size.PixelsHigh = Size.ModulePixels * Size.ModulesHigh;
    return Size;
  };
  Size.RequestedMm = RequestedMmOf(Options);
  if (Size.RequestedMm > 0) {
    Size.Resolution = std::clamp(Options.Resolution, MinExportResolution, MaxExportResolution);
    if (Size.Vector) {
      Size.WidthMm = Size.RequestedMm;
      return Heights();
    }
    const double Wanted = Size.RequestedMm / MmPerInch * Size.Resolution / Size.Modules;
    Size.ModulePixels = std::max(1, int(std::min(std::lround(Wanted), long(MaxRasterSide) + 1)));
  } else {
    Size.Resolution = ScreenResolution;
    Size.ModulePixels = std::clamp(int(std::lround(Options.Size)), 1, MaxRasterSide + 1);
  }
  Size.Pixels = Size.ModulePixels * Size.Modules;
  Size.WidthMm = Size.Pixels * MmPerInch / Size.Resolution;
  if (Size.RequestedMm <= 0)
    Size.RequestedMm = Size.WidthMm;
  return Heights();
}

QImage ExportRaster(const QImage& Modules, const TExportOptions& Options) {
  const TExportSize Size = ExportSize(Modules.width(), Options, TPictureKind::Raster);
  if (Modules.isNull() || Size.TooLarge())
    return {};
  const TSymbolScene Scene = SceneOf(Modules, Options, Size, TSceneUse::Picture);
  QImage Picture;
  if (const auto* Plain = std::get_if<TPlainScene>(&Scene)) {
    Picture =
        SymbolPicture(Modules, Size.ModulePixels, Plain->QuietZone, Plain->Dark, Plain->Light);
  } else {
    Picture = QImage(Size.Pixels, Size.PixelsHigh,
                     Options.Style.TransparentLight ? QImage::Format_ARGB32_Premultiplied
                                                    : QImage::Format_RGB32);
    if (Picture.isNull())
      return Picture;
    Picture.fill(Options.Style.TransparentLight ? Qt::transparent : QColor(Options.Light));
    PaintScene(Picture, std::get<TStyledScene>(Scene), Size.ModulePixels);
  }
  const int DotsPerMetre = int(std::lround(Size.Resolution / MmPerInch * 1000));
  Picture.setDotsPerMeterX(DotsPerMetre);
  Picture.setDotsPerMeterY(DotsPerMetre);
  return Picture;
}

QByteArray ExportSvg(const QImage& Modules, const TExportOptions& Options) {
  const TExportSize Size = ExportSize(Modules.width(), Options, TPictureKind::Svg);
  const bool Length = RequestedMmOf(Options) > 0;
  return SvgDocument(SceneOf(Modules, Options, Size),
                     Length ? NumberText(Size.WidthMm, TDecimals::Four) + "mm"
                            : QByteArray::number(Size.Pixels),
                     Length ? NumberText(Size.HeightMm, TDecimals::Four) + "mm"
                            : QByteArray::number(Size.PixelsHigh));
}

QByteArray ExportEps(const QImage& Modules, const TExportOptions& Options) {
  const TExportSize Size = ExportSize(Modules.width(), Options, TPictureKind::Eps);
  return EpsDocument(SceneOf(Modules, Options, Size), PointsOf(Size),
                     Size.HeightMm / MmPerInch * 72);
}

QByteArray ExportPdf(const QImage& Modules, const TExportOptions& Options) {
  const TExportSize Size = ExportSize(Modules.width(), Options, TPictureKind::Pdf);
  return PdfDocument(SceneOf(Modules, Options, Size), PointsOf(Size),
                     Size.HeightMm / MmPerInch * 72);
}

TStyleProblem ExportProblem(const QImage& Modules, const TExportOptions& Options,
                            const TPictureFormat& Format) {
  if (Options.Style.Plain())
    return {};
  if (TStyleProblem Problem = StyleProblem(Modules, Options.Style, Format))
    return Problem;
  const TExportSize Size = ExportSize(Modules.width(), Options, Format.Kind);
  return CaptionProblem(Options.Style, Size.Modules, Size.ModuleMm());
}

QByteArray PictureBytes(const QImage& Modules, const TPictureFormat& Format,
                        const TExportOptions& Options) {
  if (Modules.isNull())
    throw TPictureError(QStringLiteral("there is no symbol"));
  if (const TStyleProblem Problem = ExportProblem(Modules, Options, Format))
    throw TPictureError(Problem.English());
  switch (Format.Kind) {
  case TPictureKind::Raster:
    return RasterBytes(Modules, Format, Options);
  case TPictureKind::Svg:
    return ExportSvg(Modules, Options);
  case TPictureKind::Pdf:
    return ExportPdf(Modules, Options);
  case TPictureKind::Eps:
    return ExportEps(Modules, Options);
  }
  return {};
}

void WritePictureFile(const QImage& Modules, const TPictureFormat& Format,
                      const TExportOptions& Options, const QString& FileName) {
  QByteArray Bytes;
  try {
    Bytes = PictureBytes(Modules, Format, Options);
  } catch (const TPictureError& Error) {
    throw TPictureError(FileName, QString::fromStdString(Error.what()));
  }
  WriteFileAtomically(FileName, [&Bytes](QIODevice& File) {
    return File.write(Bytes) == Bytes.size() ? QString() : File.errorString();
  });
}

QByteArray ExportFileBytes(const QImage& Modules, const TExportOptions& Options) {
  return PictureBytes(Modules, Options.FileFormat(), Options);
}

void WriteExportFile(const QImage& Modules, const TExportOptions& Options,
                     const QString& FileName) {
  WritePictureFile(Modules, Options.FileFormat(), Options, FileName);
}
