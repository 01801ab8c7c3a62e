// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>

#include <vector>

// What "Export symbol…" writes: the symbol (Modules: one pixel per module, dark pixels
// black) with a quiet zone, in two colours, at a chosen size, as a raster or a vector
// file that states its physical size.

enum class TExportKind { Raster, Svg, Pdf, Eps };

struct TExportFormat {
  const char* Name;      // as the dialog lists it
  const char* Extension; // the save dialog's preset, lower case
  const char* QtFormat;  // Qt's image writer, for raster formats
  TExportKind Kind;
};

// PNG, SVG, PDF, EPS, TIFF, JPEG, BMP: the dialog's list, in its order.
const std::vector<TExportFormat>& ExportFormats();

enum class TExportUnit { PixelsPerModule, Millimetre, Inch };

constexpr int MinExportResolution = 72, MaxExportResolution = 2400;
constexpr int MaxExportQuietZone = 10;
// A raster picture wider than this is refused: TIFF, JPEG and BMP writers take 4 bytes
// per pixel on the way, 400 MB at this side.
constexpr int MaxRasterSide = 10000;

struct TExportOptions {
  int Format = 0; // index into ExportFormats()
  TExportUnit Unit = TExportUnit::PixelsPerModule;
  double Size = 8;      // pixels per module, or the picture's width (quiet zone included)
  int Resolution = 300; // dots per inch, when Unit is a length
  int QuietZone = 4;    // light modules on every side, 0 to MaxExportQuietZone
  QRgb Dark = 0xFF000000, Light = 0xFFFFFFFF;

  const TExportFormat& FileFormat() const;
};

// The picture's measures for a symbol SymbolWidth modules wide. A raster picture has a
// whole number of pixels per module (the nearest to the chosen size, at least 1), and its
// file states the resolution that makes it exactly WidthMm wide. Sizes in pixels per
// module count 96 pixels to the inch, in vector files too.
struct TExportSize {
  int Modules = 0;      // across the picture, quiet zones included
  int ModulePixels = 0; // of the raster picture
  int Pixels = 0;       // the raster picture's side
  double WidthMm = 0;   // the side that the file states
  double DotsPerMetre = 0;

  bool TooLarge() const { return Pixels > MaxRasterSide; }
};
TExportSize ExportSize(int SymbolWidth, const TExportOptions& Options);

// The raster picture as written: two-colour, with its resolution set. Null when the
// options make it larger than MaxRasterSide or memory runs out.
QImage ExportRaster(const QImage& Modules, const TExportOptions& Options);

// The picture that the read-back check decodes and the dialog shows: the raster picture
// itself, or a vector picture rasterised (antialiased) at the export size and
// resolution. Pictures over 3000 pixels wide are drawn at the largest whole number of
// pixels per module that stays below, which at that size reads the same.
QImage ExportPreview(const QImage& Modules, const TExportOptions& Options);

// The vector files, as bytes: SVG (one path, crisp edges, width and height in mm for a
// length) and EPS (a bounding box of the picture's size, one rectfill per dark run).
QByteArray ExportSvg(const QImage& Modules, const TExportOptions& Options);
QByteArray ExportEps(const QImage& Modules, const TExportOptions& Options);

// Writes the picture in Options' format to FileName through a temporary file, so that a
// failure leaves an existing file as it was. Throws std::runtime_error with the reason.
void WriteExportFile(const QImage& Modules, const TExportOptions& Options, const QString& FileName);
