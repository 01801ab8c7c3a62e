// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/PictureFile.h"
#include "barcode/SymbolStyle.h"

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>

#include <algorithm>

// The one picture writer, behind save, copy, drag and export: the symbol (Modules: one
// pixel per module, dark pixels black) with a quiet zone, in two colours, at a chosen
// size, as a raster or a vector file that states its physical size. Saving is this
// writer at one pixel per module, no quiet zone, black on white (SaveOptions()).

enum class TExportUnit { PixelsPerModule, Millimetre, Inch };

constexpr int MinExportResolution = 72, MaxExportResolution = 2400;
constexpr int MaxExportQuietZone = 10;
// A raster picture wider than this is refused: TIFF, JPEG and BMP writers take 4 bytes
// per pixel on the way, 400 MB at this side.
constexpr int MaxRasterSide = 10000;
// What "pixels" means for a physical size: CSS pixels, 96 to the inch, also the
// resolution that a raster in pixels per module states.
constexpr int ScreenResolution = 96;

struct TExportOptions {
  int Format = 0; // index into ExportFormats()
  TExportUnit Unit = TExportUnit::PixelsPerModule;
  double Size = 8;      // pixels per module, or the picture's width (quiet zone included)
  int Resolution = 300; // dots per inch of a raster, when Unit is a length
  int QuietZone = 4;    // light modules on every side, 0 to MaxExportQuietZone
  QRgb Dark = 0xFF000000, Light = 0xFFFFFFFF;
  TSymbolStyle Style; // logo, shapes, caption, frame, transparency (barcode/SymbolStyle.h)

  const TPictureFormat& FileFormat() const;
};

// What saving writes: one pixel per module, no quiet zone, black on white.
TExportOptions SaveOptions();

// The picture's measures for a symbol SymbolWidth modules wide in Kind (Options' format
// when not given). A raster keeps a whole number of pixels per module, the nearest to
// the chosen size (at least 1), and states the chosen resolution exactly, so its width
// is the nearest to the chosen one that fits. A vector is exactly the chosen width and
// has no pixels, except for a size in pixels per module (ScreenResolution to the inch).
// A style's caption and frame make the picture taller (and a frame wider): the chosen size
// is the whole picture's width, and the height follows in whole modules.
struct TExportSize {
  int Modules = 0;        // across the picture, quiet zones (and a frame) included
  int ModulesHigh = 0;    // down the picture, the caption and frame included
  int ModulePixels = 0;   // pixels per module; 0 for a vector of a length
  int Pixels = 0;         // the width in pixels; 0 for a vector of a length
  int PixelsHigh = 0;     // the height in pixels; 0 for a vector of a length
  int Resolution = 0;     // dots per inch of the pixels: ScreenResolution or the chosen one
  double RequestedMm = 0; // the chosen side (for pixels per module: WidthMm)
  double WidthMm = 0;     // the width that the file states
  double HeightMm = 0;    // the height that the file states
  bool Vector = false;

  bool TooLarge() const { return !Vector && std::max(Pixels, PixelsHigh) > MaxRasterSide; }
  double ModuleMm() const { return Modules > 0 ? WidthMm / Modules : 0; }
};
TExportSize ExportSize(int SymbolWidth, const TExportOptions& Options);
TExportSize ExportSize(int SymbolWidth, const TExportOptions& Options, TPictureKind Kind);

// The raster picture as written, before encoding: two-colour, with its resolution set; a
// styled one is 32-bit and antialiased (with alpha for a transparent light colour). Null
// when the options make it larger than MaxRasterSide or memory runs out.
QImage ExportRaster(const QImage& Modules, const TExportOptions& Options);

// The vector files, as bytes: SVG (one path, crisp edges, width and height in mm for a
// length), EPS (a bounding box of the picture's size, one rectfill per dark run) and PDF
// (one page of exactly the picture's size, one rectangle per dark run).
QByteArray ExportSvg(const QImage& Modules, const TExportOptions& Options);
QByteArray ExportEps(const QImage& Modules, const TExportOptions& Options);
QByteArray ExportPdf(const QImage& Modules, const TExportOptions& Options);

// Why Options cannot be drawn for Modules in Format: a StyleProblem, or a caption that
// does not fit under the symbol at the picture's size (CaptionProblem).
TStyleProblem ExportProblem(const QImage& Modules, const TExportOptions& Options,
                            const TPictureFormat& Format);

// The file's bytes of Modules in Format (Options.Format is not read); a styled picture is
// drawn from one scene in every format (StyledScene), vector formats as vector paths.
// Throws TPictureError with the reason (no symbol, too large, the encoder's error, an
// ExportProblem).
QByteArray PictureBytes(const QImage& Modules, const TPictureFormat& Format,
                        const TExportOptions& Options);

// PictureBytes written to FileName through a temporary file, so that a failure leaves an
// existing file as it was. Throws TPictureError with the file's name and the reason.
void WritePictureFile(const QImage& Modules, const TPictureFormat& Format,
                      const TExportOptions& Options, const QString& FileName);

// Exactly the bytes that WriteExportFile writes for Options; throws what it throws,
// without a file name.
QByteArray ExportFileBytes(const QImage& Modules, const TExportOptions& Options);

// Writes the picture in Options' format to FileName through a temporary file, so that a
// failure leaves an existing file as it was. Throws TPictureError (a std::runtime_error)
// with the reason.
void WriteExportFile(const QImage& Modules, const TExportOptions& Options, const QString& FileName);
