// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/SymbolStyle.h"

#include <QByteArray>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;

// A PDF of pages of one exact size, written to a device page by page as they fill, so that
// memory stays flat however many pages: what a label sheet is drawn on. Every place and
// size is in mm from the page's top-left corner. Captions are glyph outlines in Type 3 fonts
// (PdfGlyphFonts.h), so no font file is embedded; needs a QGuiApplication for their font.

// A plain symbol's dark runs as TPdfSheet::DrawRuns takes them, one rectangle each in
// modules from the top-left module; made on any thread. Modules: one pixel per module,
// dark pixels black.
QByteArray PdfRuns(const QImage& Modules);

class TPdfSheet {
public:
  // Dark and Light: the symbols' colours; Dark also the lines'.
  TPdfSheet(QIODevice& Device, QSizeF PageMm, QRgb Dark, QRgb Light);
  ~TPdfSheet();
  TPdfSheet(const TPdfSheet&) = delete;
  TPdfSheet& operator=(const TPdfSheet&) = delete;

  // The catalogue and the document information; then the first page is being drawn.
  void Begin();
  // The page drawn so far written out; a new one begun.
  void NextPage();
  // The last page, the fonts and the page tree, then the cross-reference table. Nothing
  // after Begin and before End is written twice; End twice writes once.
  void End();
  bool Open() const;

  // Runs (PdfRuns) of a symbol Modules across, in a light square of Square that holds it
  // with QuietZone modules on every side.
  void DrawRuns(const QByteArray& Runs, int Modules, int QuietZone, const QRectF& Square);
  // A scene's page content (ScenePdfContent, its logo as /Logo) SizeMm large, centred in
  // Square; RasterLogo: the logo it draws, written once for every label that shows it.
  void DrawScene(const QByteArray& Content, QSizeF SizeMm,
                 const std::shared_ptr<const TLogo>& RasterLogo, const QRectF& Square);
  // Lines 0.1 mm wide in the dark colour (cut marks).
  void DrawLines(const std::vector<QLineF>& Lines);
  // The edges of Boxes, 0.1 pt wide in the dark colour: rectangles with corners of
  // RadiusMm, or the circles inside them when Round.
  void DrawOutlines(const std::vector<QRectF>& Boxes, double RadiusMm, bool Round);
  // Lines of text (laid out in the caption's font, CaptionFont) at FontMm, centred one under
  // the other in Box, copied and found as ActualText.
  void DrawText(const QString& ActualText, const QStringList& Lines, double FontMm,
                const QRectF& Box);

private:
  struct TState;
  std::unique_ptr<TState> F;
};
