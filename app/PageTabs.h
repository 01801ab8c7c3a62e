// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QTabWidget;
class QWidget;

#include <vector>

// Gives the page tabs a narrower padding and returns the input side's width at which all
// of them show whole in one row, without scroll buttons: Preferred, or more when the
// captions need it in the current font and language. Call it after the captions are
// translated.
int InputSideWidth(QTabWidget* Tabs, int Preferred);

// Gives the labels in front of the single-line fields of Page one width, the widest
// one's, so that the fields line up below each other in any language.
void AlignFieldLabels(QWidget* Page);

// Puts the fields of Pages, built after the window, back into the window's Tab order
// right after the last field of Before: a widget made later joins the end of the chain,
// behind the buttons under the symbol.
void ChainPagesAfter(QWidget* Before, const std::vector<QWidget*>& Pages);

// Centres Window on its screen's available area; a window larger than that keeps its
// top left corner inside it.
void PlaceOnScreen(QWidget* Window);
