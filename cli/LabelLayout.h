// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>

// Where the labels sit on a sheet, in millimetres from the page's top-left corner.
struct TSheetLayout {
  QSizeF Page;
  int Columns = 3, Rows = 8;
  QSizeF Label;
  QPointF First; // the top-left label's corner
  QSizeF Gap;    // between neighbouring labels
};

// What the options ask for; missing ones are worked out. A grid alone divides the page
// inside Margin (10 mm unless given) into equal labels with Gap (0 unless given) between
// them; a label size alone fits as many labels as the page holds inside Margin (0 unless
// given), centred; both put that grid of labels at Margin from the top-left corner, or
// centred when no margin is given; neither means a grid of 3 × 8. Nullopt, with Error,
// when the labels do not fit the page, a measure is not positive, or a label, given or
// worked out, is narrower or lower than MinLabelMm.
constexpr double MinLabelMm = 5;
struct TSheetRequest {
  QSizeF Page{210, 297};
  std::optional<QSize> Grid;
  std::optional<QSizeF> Label;
  std::optional<double> Margin, Gap;
};
std::optional<TSheetLayout> LayOutSheet(const TSheetRequest& Request, QString& Error);

// A page size: "A4", "A5", "A3", "Letter", "Legal" (any case) or "WxHmm" / "WxHin";
// a label size "WxHmm" / "WxHin"; a grid "CxR"; a length "N", "Nmm" or "Nin" (in mm).
std::optional<QSizeF> ParsePageSize(const std::string& Text);
std::optional<QSizeF> ParseLabelSize(const std::string& Text);
std::optional<QSize> ParseGrid(const std::string& Text);
std::optional<double> ParseLength(const std::string& Text);
