// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/LabelLayout.h"

#include "cli/CommandTexts.h"
#include "cli/FrontEnd.h"
#include "cli/LabelStock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double DefaultGridMargin = 10;

std::optional<double> Positive(const std::string& Text, double Scale) {
  char* End = nullptr;
  const double Value = std::strtod(Text.c_str(), &End);
  if (Text.empty() || *End != '\0' || !std::isfinite(Value) || Value <= 0 || Value > 10000)
    return std::nullopt;
  return Value * Scale;
}

// "N", "Nmm" or "Nin" in mm; Bare says whether a plain number is allowed.
std::optional<double> Millimetres(std::string Text, bool Bare) {
  double Scale = 1;
  if (Text.size() > 2 && (Text.compare(Text.size() - 2, 2, "mm") == 0 ||
                          Text.compare(Text.size() - 2, 2, "in") == 0)) {
    Scale = Text.compare(Text.size() - 2, 2, "in") == 0 ? MmPerInch : 1;
    Text.erase(Text.size() - 2);
  } else if (!Bare) {
    return std::nullopt;
  }
  return Positive(Text, Scale);
}

std::optional<QSizeF> Pair(const std::string& Text) {
  std::string Unit;
  std::string Body = Text;
  if (Body.size() > 2 && (Body.compare(Body.size() - 2, 2, "mm") == 0 ||
                          Body.compare(Body.size() - 2, 2, "in") == 0)) {
    Unit = Body.substr(Body.size() - 2);
    Body.erase(Body.size() - 2);
  }
  if (Unit.empty())
    return std::nullopt;
  const std::size_t X = Body.find_first_of("xX");
  if (X == std::string::npos)
    return std::nullopt;
  const auto W = Millimetres(Body.substr(0, X) + Unit, false);
  const auto H = Millimetres(Body.substr(X + 1) + Unit, false);
  if (!W || !H)
    return std::nullopt;
  return QSizeF(*W, *H);
}

} // namespace

std::optional<QSizeF> ParsePageSize(const std::string& Text) {
  static const std::pair<const char*, QSizeF> Named[] = {{"A3", {297, 420}},
                                                         {"A4", {210, 297}},
                                                         {"A5", {148, 210}},
                                                         {"Letter", {215.9, 279.4}},
                                                         {"Legal", {215.9, 355.6}}};
  for (const auto& [Name, Size] : Named)
    if (strcasecmp(Text.c_str(), Name) == 0)
      return Size;
  return Pair(Text);
}

std::optional<QSizeF> ParseLabelSize(const std::string& Text) {
  return Pair(Text);
}

std::optional<QSize> ParseGrid(const std::string& Text) {
  const std::size_t X = Text.find_first_of("xX");
  if (X == std::string::npos || X == 0 || X + 1 >= Text.size())
    return std::nullopt;
  const std::string C = Text.substr(0, X), R = Text.substr(X + 1);
  if (C.find_first_not_of("0123456789") != std::string::npos ||
      R.find_first_not_of("0123456789") != std::string::npos || C.size() > 3 || R.size() > 3)
    return std::nullopt;
  const int Columns = std::atoi(C.c_str()), Rows = std::atoi(R.c_str());
  if (Columns < 1 || Rows < 1)
    return std::nullopt;
  return QSize(Columns, Rows);
}

std::optional<double> ParseLength(const std::string& Text) {
  if (Text == "0" || Text == "0mm" || Text == "0in")
    return 0.0;
  return Millimetres(Text, true);
}

std::optional<std::vector<double>> ParseLengths(const std::string& Text, bool Signed) {
  std::vector<std::string> Parts;
  std::size_t From = 0;
  for (;;) {
    const std::size_t Comma = Text.find(',', From);
    Parts.push_back(Text.substr(From, Comma - From));
    if (Comma == std::string::npos)
      break;
    From = Comma + 1;
  }
  const auto Unit = [](const std::string& Part) {
    return Part.size() > 2 && (Part.compare(Part.size() - 2, 2, "mm") == 0 ||
                               Part.compare(Part.size() - 2, 2, "in") == 0)
               ? Part.substr(Part.size() - 2)
               : std::string();
  };
  const std::string Last = Unit(Parts.back());
  std::vector<double> Lengths;
  for (std::string Part : Parts) {
    if (Unit(Part).empty())
      Part += Last;
    double Sign = 1;
    if (Signed && !Part.empty() && (Part[0] == '-' || Part[0] == '+')) {
      Sign = Part[0] == '-' ? -1 : 1;
      Part.erase(0, 1);
    }
    const auto Length = ParseLength(Part);
    if (!Length)
      return std::nullopt;
    Lengths.push_back(Sign * *Length);
  }
  return Lengths;
}

std::optional<TMargins> ParseMargins(const std::string& Text) {
  const auto Lengths = ParseLengths(Text, false);
  if (!Lengths)
    return std::nullopt;
  const std::vector<double>& L = *Lengths;
  if (L.size() == 1)
    return TMargins(L[0]);
  if (L.size() == 2)
    return TMargins(L[0], L[1], L[0], L[1]);
  if (L.size() == 4)
    return TMargins(L[0], L[1], L[2], L[3]);
  return std::nullopt;
}

std::optional<QSizeF> ParseGap(const std::string& Text) {
  const auto Lengths = ParseLengths(Text, false);
  if (!Lengths || Lengths->size() > 2)
    return std::nullopt;
  return QSizeF(Lengths->front(), Lengths->back());
}

std::optional<QPointF> ParseOffset(const std::string& Text) {
  const auto Lengths = ParseLengths(Text, true);
  if (!Lengths || Lengths->size() != 2)
    return std::nullopt;
  return QPointF(Lengths->front(), Lengths->back());
}

std::optional<TStartLabel> ParseStart(const std::string& Text) {
  const auto Whole = [](const std::string& Digits) {
    if (Digits.empty() || Digits.size() > 6 ||
        Digits.find_first_not_of("0123456789") != std::string::npos)
      return 0;
    return std::atoi(Digits.c_str());
  };
  TStartLabel Start;
  const std::size_t Comma = Text.find(',');
  if (Comma == std::string::npos) {
    Start.Number = Whole(Text);
    if (Start.Number < 1)
      return std::nullopt;
    return Start;
  }
  Start.Row = Whole(Text.substr(0, Comma));
  Start.Column = Whole(Text.substr(Comma + 1));
  if (Start.Row < 1 || Start.Column < 1)
    return std::nullopt;
  return Start;
}

QRectF LabelBox(const TSheetLayout& Layout, int Index) {
  const int Column = Layout.DownFirst ? Index / Layout.Rows : Index % Layout.Columns;
  const int Row = Layout.DownFirst ? Index % Layout.Rows : Index / Layout.Columns;
  return QRectF(Layout.First.x() + Column * (Layout.Label.width() + Layout.Gap.width()),
                Layout.First.y() + Row * (Layout.Label.height() + Layout.Gap.height()),
                Layout.Label.width(), Layout.Label.height());
}

QRectF LabelContent(const TSheetLayout& Layout, const QRectF& Box) {
  if (!Layout.Round)
    return Box;
  const double Side = std::min(Box.width(), Box.height()) / std::sqrt(2.0);
  return QRectF(Box.center().x() - Side / 2, Box.center().y() - Side / 2, Side, Side);
}

namespace {

TSheetLayout StockLayout(const TLabelStock& Stock) {
  TSheetLayout Layout;
  Layout.Page = Stock.Page;
  Layout.Columns = Stock.Columns;
  Layout.Rows = Stock.Rows;
  Layout.Label = Stock.Label;
  Layout.First = QPointF(Stock.LeftMm, Stock.TopMm);
  Layout.Gap =
      QSizeF(Stock.PitchAcrossMm - Stock.Label.width(), Stock.PitchDownMm - Stock.Label.height());
  Layout.CornerMm = Stock.CornerMm;
  Layout.Round = Stock.Round;
  return Layout;
}

std::optional<TSheetLayout> GridLayout(const TSheetRequest& Request, QString& Error) {
  TSheetLayout Layout;
  Layout.Page = Request.Page;
  Layout.Gap = Request.Gap.value_or(QSizeF(0, 0));
  const double GapX = Layout.Gap.width(), GapY = Layout.Gap.height();
  const QSizeF Page = Request.Page;
  // Smaller labels hold no code that a phone reads, whether given or worked out from a grid.
  const auto TooSmall = [&Error](QSizeF Label) {
    if (Label.width() >= MinLabelMm && Label.height() >= MinLabelMm)
      return false;
    Error = QString::fromUtf8(CliText::SheetTooSmall.Text);
    return true;
  };
  if (Request.Label) {
    Layout.Label = *Request.Label;
    if (TooSmall(Layout.Label))
      return std::nullopt;
    const TMargins Margin = Request.Margin.value_or(TMargins());
    if (Request.Grid) {
      Layout.Columns = Request.Grid->width();
      Layout.Rows = Request.Grid->height();
    } else {
      Layout.Columns = int(std::floor((Page.width() - (Margin.Left + Margin.Right) + GapX) /
                                      (Layout.Label.width() + GapX)));
      Layout.Rows = int(std::floor((Page.height() - (Margin.Top + Margin.Bottom) + GapY) /
                                   (Layout.Label.height() + GapY)));
    }
    const double Width = Layout.Columns * Layout.Label.width() + (Layout.Columns - 1) * GapX;
    const double Height = Layout.Rows * Layout.Label.height() + (Layout.Rows - 1) * GapY;
    // Centred between the margins: on the page when they are even.
    if (Request.Margin && Request.Grid)
      Layout.First = QPointF(Margin.Left, Margin.Top);
    else
      Layout.First = QPointF((Page.width() - Width + (Margin.Left - Margin.Right)) / 2,
                             (Page.height() - Height + (Margin.Top - Margin.Bottom)) / 2);
    if (Layout.Columns < 1 || Layout.Rows < 1 || Layout.First.x() + Width > Page.width() + 1e-6 ||
        Layout.First.y() + Height > Page.height() + 1e-6 || Layout.First.x() < -1e-6 ||
        Layout.First.y() < -1e-6) {
      Error = QString::fromUtf8(CliText::SheetNoFit.Text);
      return std::nullopt;
    }
    return Layout;
  }
  const QSize Grid = Request.Grid.value_or(QSize(3, 8));
  const TMargins Margin = Request.Margin.value_or(TMargins(DefaultGridMargin));
  Layout.Columns = Grid.width();
  Layout.Rows = Grid.height();
  Layout.First = QPointF(Margin.Left, Margin.Top);
  Layout.Label = QSizeF(
      (Page.width() - (Margin.Left + Margin.Right) - (Grid.width() - 1) * GapX) / Grid.width(),
      (Page.height() - (Margin.Top + Margin.Bottom) - (Grid.height() - 1) * GapY) / Grid.height());
  if (TooSmall(Layout.Label))
    return std::nullopt;
  return Layout;
}

} // namespace

std::optional<TSheetLayout> LayOutSheet(const TSheetRequest& Request, QString& Error) {
  std::optional<TSheetLayout> Layout =
      Request.Stock ? StockLayout(*Request.Stock) : GridLayout(Request, Error);
  if (!Layout)
    return std::nullopt;
  Layout->DownFirst = Request.DownFirst;
  Layout->Outline = Request.Outline;
  if (const auto& Start = Request.Start) {
    const int Columns = Layout->Columns, Rows = Layout->Rows;
    if (Start->Number > Columns * Rows) {
      Error = Tr(CliText::SheetStartBeyond).arg(Start->Number).arg(Columns * Rows);
      return std::nullopt;
    }
    if (Start->Number == 0 && (Start->Row > Rows || Start->Column > Columns)) {
      Error =
          Tr(CliText::SheetStartOutside).arg(Start->Row).arg(Start->Column).arg(Rows).arg(Columns);
      return std::nullopt;
    }
    Layout->Start = Start->Number > 0   ? Start->Number - 1
                    : Layout->DownFirst ? (Start->Column - 1) * Rows + Start->Row - 1
                                        : (Start->Row - 1) * Columns + Start->Column - 1;
  }
  if (!Request.Offset.isNull()) {
    Layout->First += Request.Offset;
    // How far the labels, moved, reach over the page's edges.
    const QRectF Last = LabelBox(*Layout, Layout->Columns * Layout->Rows - 1);
    const QRectF Labels(Layout->First, Last.bottomRight());
    const double Over =
        std::max({-Labels.left(), -Labels.top(), Labels.right() - Layout->Page.width(),
                  Labels.bottom() - Layout->Page.height()});
    if (Over > 1e-6) {
      Error = Tr(CliText::SheetOffsetOff).arg(QString::number(Over, 'f', 2));
      return std::nullopt;
    }
  }
  return Layout;
}
