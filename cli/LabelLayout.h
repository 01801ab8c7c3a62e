// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// Where the labels sit on a sheet, in millimetres from the page's top-left corner.
struct TSheetLayout {
  QSizeF Page;
  int Columns = 3, Rows = 8;
  QSizeF Label;
  QPointF First; // the top-left label's corner, any offset included
  QSizeF Gap;    // between neighbouring labels
  double CornerMm = 0;
  bool Round = false;     // a round label's bounding square is Label
  bool DownFirst = false; // columns fill first, as some stock is cut
  int Start = 0;          // the first page's first label, in the order of filling
  bool Outline = false;   // each label's edge drawn thinly, for a test print
};

// The place of the label Index (in the order of filling) on its page.
QRectF LabelBox(const TSheetLayout& Layout, int Index);
// Where a label's symbol and caption go, inside Box: all of it, or for a round label the
// largest square inside its circle.
QRectF LabelContent(const TSheetLayout& Layout, const QRectF& Box);

struct TLabelStock;
// A margin on each side, in mm: one number for all four.
struct TMargins {
  double Top = 0, Right = 0, Bottom = 0, Left = 0;
  TMargins() = default;
  TMargins(double All) : Top(All), Right(All), Bottom(All), Left(All) {}
  TMargins(double T, double R, double B, double L) : Top(T), Right(R), Bottom(B), Left(L) {}
};
// The first free label: its number from 1, or its row and column from 1.
struct TStartLabel {
  int Number = 0;
  int Row = 0, Column = 0;
};

// What the options ask for; missing ones are worked out. A grid alone divides the page
// inside Margin (10 mm unless given) into equal labels with Gap (0 unless given) between
// them; a label size alone fits as many labels as the page holds inside Margin (0 unless
// given), centred; both put that grid of labels at Margin from the top-left corner, or
// centred when no margin is given; neither means a grid of 3 × 8. A stock is its maker's
// sheet. Offset moves every label. Nullopt, with Error, when the labels do not fit the
// page, a measure is not positive, a label, given or worked out, is narrower or lower than
// MinLabelMm, the start is beyond the sheet, or the offset moves labels off the page.
constexpr double MinLabelMm = 5;
struct TSheetRequest {
  QSizeF Page{210, 297};
  std::optional<QSize> Grid;
  std::optional<QSizeF> Label;
  std::optional<TMargins> Margin;
  std::optional<QSizeF> Gap; // across, down
  const TLabelStock* Stock = nullptr;
  std::optional<TStartLabel> Start = {};
  QPointF Offset = {};
  bool DownFirst = false, Outline = false;
};
std::optional<TSheetLayout> LayOutSheet(const TSheetRequest& Request, QString& Error);

// A page size: "A4", "A5", "A3", "Letter", "Legal" (any case) or "WxHmm" / "WxHin";
// a label size "WxHmm" / "WxHin"; a grid "CxR"; a length "N", "Nmm" or "Nin" (in mm);
// Count lengths "A,B,..." (a unit on the last one is that of bare ones before it), Signed
// ones may be negative; a start "N" or "ROW,COLUMN".
std::optional<QSizeF> ParsePageSize(const std::string& Text);
std::optional<QSizeF> ParseLabelSize(const std::string& Text);
std::optional<QSize> ParseGrid(const std::string& Text);
std::optional<double> ParseLength(const std::string& Text);
std::optional<std::vector<double>> ParseLengths(const std::string& Text, bool Signed);
std::optional<TMargins> ParseMargins(const std::string& Text);
std::optional<QSizeF> ParseGap(const std::string& Text);
std::optional<QPointF> ParseOffset(const std::string& Text);
std::optional<TStartLabel> ParseStart(const std::string& Text);
