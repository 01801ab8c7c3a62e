// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSizeF>
#include <QString>

#include <string>
#include <vector>

// A sheet of labels as its maker sells it, by the maker's number, in mm from the page's
// top-left corner: the first label's corner at (LeftMm, TopMm), the next one across
// PitchAcrossMm further, the next one down PitchDownMm further.
struct TLabelStock {
  const char* Name;
  const char* Maker;
  QSizeF Page;
  int Columns, Rows;
  QSizeF Label;    // a round label's bounding square
  double CornerMm; // the corners' radius; 0 where the maker gives none
  bool Round;
  double TopMm, LeftMm, PitchAcrossMm, PitchDownMm;
};

const std::vector<TLabelStock>& LabelStocks();
// The stock named Name (any case), or null.
const TLabelStock* FindStock(const std::string& Name);
// The stocks' names, ", " between them.
QString StockNames();
// One line a stock: its name, maker, labels and their size, the page.
QString StockTable();
