// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/LabelStock.h"

#include <QStringList>

#include <strings.h>

namespace {

// The makers publish US stock in inches.
constexpr double In(double Inches) {
  return Inches * 25.4;
}

const QSizeF A4(210, 297);
const QSizeF Letter(In(8.5), In(11));

} // namespace

// The figures are those of the makers' template data for each sheet; a sheet is in the
// table only where they were found, and its margins, labels and gaps add up to the page
// across. A stock whose corner radius was not found is outlined with square corners.
const std::vector<TLabelStock>& LabelStocks() {
  static const std::vector<TLabelStock> Stocks = {
      // name, maker, page, columns, rows, label, corner, round, top, left, across, down
      {"L7160", "Avery", A4, 3, 7, {63.5, 38.1}, 0, false, 15.15, 7.25, 66.0, 38.1},
      {"J8160", "Avery", A4, 3, 7, {63.5, 38.1}, 0, false, 15.15, 7.25, 66.0, 38.1},
      {"5160",
       "Avery",
       Letter,
       3,
       10,
       {In(2.625), In(1)},
       0,
       false,
       In(0.5),
       In(0.1875),
       In(2.75),
       In(1)},
      {"5161",
       "Avery",
       Letter,
       2,
       10,
       {In(4), In(1)},
       0,
       false,
       In(0.5),
       In(0.15625),
       In(4.1875),
       In(1)},
  };
  return Stocks;
}

const TLabelStock* FindStock(const std::string& Name) {
  for (const TLabelStock& Stock : LabelStocks())
    if (strcasecmp(Name.c_str(), Stock.Name) == 0)
      return &Stock;
  return nullptr;
}

QString StockNames() {
  QStringList Names;
  for (const TLabelStock& Stock : LabelStocks())
    Names << QString::fromLatin1(Stock.Name);
  return Names.join(QStringLiteral(", "));
}

QString StockTable() {
  QString Table;
  for (const TLabelStock& Stock : LabelStocks()) {
    const QString Page =
        Stock.Page == A4 ? QStringLiteral("A4")
        : Stock.Page == Letter
            ? QStringLiteral("Letter")
            : QStringLiteral("%1x%2mm").arg(Stock.Page.width()).arg(Stock.Page.height());
    const QString Size = Stock.Round ? QStringLiteral("⌀%1 mm").arg(Stock.Label.width(), 0, 'f', 1)
                                     : QStringLiteral("%1 x %2 mm")
                                           .arg(Stock.Label.width(), 0, 'f', 1)
                                           .arg(Stock.Label.height(), 0, 'f', 1);
    Table += QStringLiteral("%1 %2 %3 %4x%5 %6 %7\n")
                 .arg(QString::fromLatin1(Stock.Name), -8)
                 .arg(QString::fromLatin1(Stock.Maker), -6)
                 .arg(Page, -6)
                 .arg(Stock.Columns)
                 .arg(Stock.Rows, -2)
                 .arg(Stock.Columns * Stock.Rows, 3)
                 .arg(Size);
  }
  return Table;
}
