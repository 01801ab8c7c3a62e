// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include <string>

struct TExportOptions;

// What a reader made of an exported picture, and if it failed, the likeliest reason.
enum class TReadBack {
  Readable,    // decoded to the payload
  OtherData,   // decoded, but to other bytes
  Inverted,    // light modules darker than dark ones
  LowContrast, // dark and light too close to tell apart
  NoQuietZone, // no light margin for the detector to find the symbol by
  TooSmall,    // too few pixels per module
  NotFound,    // none of the above, and still not read
  NoReader,    // the reader could not be loaded
};

// Decodes Picture (from ExportPreview) as a camera's frame would be decoded: the picture
// on a page of the dark colour, zxing-cpp's ordinary detector on its luminance, not the
// shortcut for a bare symbol. SymbolWidth is
// the symbol's width in modules, without quiet zones. zxing-cpp is loaded on the first
// call (it lives in a module of its own, so that start-up does not load it); takes tens
// of milliseconds for the largest symbol.
TReadBack CheckReadBack(const QImage& Picture, const std::string& Payload,
                        const TExportOptions& Options, int SymbolWidth);
