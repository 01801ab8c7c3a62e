// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/SymbolStyle.h"
#include "cli/LabelCaption.h"
#include "cli/LabelLayout.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;

// A symbol's dark runs as a label sheet draws them, one rectangle each in modules from
// the top-left module; made on any thread, ahead of TLabelSheet::Add. Modules: one pixel
// per module, dark pixels black.
struct TLabelSymbol {
  int Modules = 0; // across, without a quiet zone
  QByteArray Runs;
  // A styled symbol instead (TLabelSheet::StyledSymbol): its scene's page content, SizeMm
  // large from its bottom-left corner; a raster logo in it is drawn as /Logo.
  QByteArray Scene;
  QSizeF SizeMm;
  std::shared_ptr<const TLogo> Logo; // raster only
};
TLabelSymbol LabelSymbol(const QImage& Modules);

// A PDF of label sheets, written page by page to Device as labels are added, so that
// memory does not grow with their number. Each label holds one symbol, centred, at the
// largest size that fits with its quiet zone (and a style's frame) above its caption (laid
// out by LabelCaption, which says when one does not fit); cut marks, when asked for, are short
// lines in the margins in line with the labels' edges. The page is exactly the sheet's size; the
// caption is text that viewers copy and find (its glyphs drawn as outlines, so no font
// file is embedded). A styled symbol is vector paths, and a raster logo one image that
// every label shows. Each plain label costs about 0.1 ms (most of it laying out the
// caption) and one page's content in memory. Needs a QGuiApplication for the caption's
// font.
class TLabelSheet {
public:
  TLabelSheet(QIODevice& Device, const TSheetLayout& Layout, int QuietZone, QRgb Dark, QRgb Light,
              bool CutMarks);
  ~TLabelSheet();
  TLabelSheet(const TLabelSheet&) = delete;
  TLabelSheet& operator=(const TLabelSheet&) = delete;

  // Empty when the writer started; the reason otherwise.
  QString Begin();
  // The next label, with Caption laid out for this sheet's labels (a caption that does not
  // fit is left out).
  void Add(const TLabelSymbol& Symbol, const TLabelCaption& Caption);
  // Ends the document; the device's own errors are the caller's to check.
  void End();
  // The size of the symbol's side (quiet zone included) on a label above Caption, in mm.
  double SymbolSideMm(const TLabelCaption& Caption) const;
  // Modules in Style (its caption left out: the label has its own) at the largest size
  // whose scene, frame included, fits the symbol's square; made on any thread, ahead of
  // Add. The logo is loaded (LoadLogo) and must fit, as StyleProblem says.
  TLabelSymbol StyledSymbol(const QImage& Modules, TSymbolStyle Style,
                            const TLabelCaption& Caption) const;

private:
  struct TState;
  std::unique_ptr<TState> F;
};
