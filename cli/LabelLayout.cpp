// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/LabelLayout.h"

#include "cli/CommandTexts.h"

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

std::optional<TSheetLayout> LayOutSheet(const TSheetRequest& Request, QString& Error) {
  TSheetLayout Layout;
  Layout.Page = Request.Page;
  const double Gap = Request.Gap.value_or(0);
  Layout.Gap = QSizeF(Gap, Gap);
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
    const double Margin = Request.Margin.value_or(0);
    if (Request.Grid) {
      Layout.Columns = Request.Grid->width();
      Layout.Rows = Request.Grid->height();
    } else {
      Layout.Columns =
          int(std::floor((Page.width() - 2 * Margin + Gap) / (Layout.Label.width() + Gap)));
      Layout.Rows =
          int(std::floor((Page.height() - 2 * Margin + Gap) / (Layout.Label.height() + Gap)));
    }
    const double Width = Layout.Columns * Layout.Label.width() + (Layout.Columns - 1) * Gap;
    const double Height = Layout.Rows * Layout.Label.height() + (Layout.Rows - 1) * Gap;
    if (Request.Margin && Request.Grid)
      Layout.First = QPointF(Margin, Margin);
    else
      Layout.First = QPointF((Page.width() - Width) / 2, (Page.height() - Height) / 2);
    if (Layout.Columns < 1 || Layout.Rows < 1 || Layout.First.x() + Width > Page.width() + 1e-6 ||
        Layout.First.y() + Height > Page.height() + 1e-6 || Layout.First.x() < -1e-6 ||
        Layout.First.y() < -1e-6) {
      Error = QString::fromUtf8(CliText::SheetNoFit.Text);
      return std::nullopt;
    }
    return Layout;
  }
  const QSize Grid = Request.Grid.value_or(QSize(3, 8));
  const double Margin = Request.Margin.value_or(DefaultGridMargin);
  Layout.Columns = Grid.width();
  Layout.Rows = Grid.height();
  Layout.First = QPointF(Margin, Margin);
  Layout.Label = QSizeF((Page.width() - 2 * Margin - (Grid.width() - 1) * Gap) / Grid.width(),
                        (Page.height() - 2 * Margin - (Grid.height() - 1) * Gap) / Grid.height());
  if (TooSmall(Layout.Label))
    return std::nullopt;
  return Layout;
}
