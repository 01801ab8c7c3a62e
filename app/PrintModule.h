// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRectF>

// The contract between the print module (PrintModule.cpp, a module of its own so that
// start-up does not load Qt Print Support: the main program does not link it) and its
// loader (SymbolWays.cpp). The loader finds the function by name; Qt's types cross it,
// since both sides are built against the same Qt.

class QPainter;
class QWidget;

// A printer's page as the symbol is drawn on it: the painter's origin is the printable
// area's corner; the rectangles are in the printer's pixels at Resolution dots per inch.
struct TPrintPage {
  QPainter* Painter;
  QRectF Paper;
  QRectF Printable;
  int Resolution;
};

extern "C" {
typedef void (*TPixmarkPrintPage)(void* Context, const TPrintPage* Page);
}

// Shows the print dialog (object name "PrintDialog") over Parent, with OptionsTab, which
// it takes over, as a tab of its own; once it is accepted, gives Paint the page to draw
// on, at the printer's high resolution. Returns 1 when the page went to the printer, 0
// when the dialog was cancelled, -1 when the printer could not be drawn on.
extern "C" __attribute__((visibility("default"))) int
PixmarkPrint(QWidget* Parent, QWidget* OptionsTab, TPixmarkPrintPage Paint, void* Context);

using TPixmarkPrint = decltype(&PixmarkPrint);
inline constexpr char PixmarkPrintName[] = "PixmarkPrint";
