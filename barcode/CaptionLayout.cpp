// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/CaptionLayout.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

constexpr double Em = 100;
// Lines are laid out a little narrower than the width: glyph outlines reach slightly past
// their advances, and the drawn text must not be shrunk below its size to fit.
constexpr double Slack = 0.97;

QString OneLine(QString Text) {
  for (QChar& C : Text)
    if (C == QLatin1Char('\n') || C == QLatin1Char('\r') || C == QChar::LineSeparator ||
        C == QChar::ParagraphSeparator || C == QLatin1Char('\t'))
      C = QLatin1Char(' ');
  return Text.simplified();
}

// Text wrapped in Width pixels (at Em pixels to the em), at most Most lines; empty when more
// are needed.
QStringList Wrapped(const QString& Text, double Width, int Most) {
  QTextLayout Layout(Text, CaptionFont(false));
  QTextOption Option;
  Option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Layout.setTextOption(Option);
  Layout.beginLayout();
  QStringList Lines;
  for (QTextLine Line = Layout.createLine(); Line.isValid(); Line = Layout.createLine()) {
    Line.setLineWidth(Width);
    if (Lines.size() == Most) {
      Layout.endLayout();
      return {};
    }
    Lines << Text.mid(Line.textStart(), Line.textLength()).trimmed();
  }
  Layout.endLayout();
  return Lines;
}

double NaturalWidth(const QString& Text) {
  QTextLayout Layout(Text, CaptionFont(false));
  Layout.beginLayout();
  QTextLine Line = Layout.createLine();
  Layout.endLayout();
  return Line.isValid() ? Line.naturalTextWidth() : 0;
}

} // namespace

QFont CaptionFont(bool Bold) {
  QFont Font(QStringLiteral("DejaVu Sans"));
  Font.setStyleHint(QFont::SansSerif);
  Font.setPixelSize(int(Em));
  Font.setBold(Bold);
  return Font;
}

TCaptionLines CaptionLines(const QString& Text, double Font, double LeastFont, double Width) {
  TCaptionLines Result;
  const QString Caption = OneLine(Text);
  const double Natural = NaturalWidth(Caption);
  if (Caption.isEmpty() || Natural <= 0 || Width <= 0)
    return Result;
  LeastFont = std::min(LeastFont, Font);
  const double Room = Width * Slack;
  // One line, shrunk no further than the least size.
  const double OneLineFont = std::min(Font, Room * Em / Natural);
  if (OneLineFont >= LeastFont) {
    Result.Lines = QStringList{Caption};
    Result.Font = OneLineFont;
    return Result;
  }
  // Wrapped at the least size: a little more width never makes the text larger at once.
  Result.Lines = Wrapped(Caption, Room * Em / LeastFont, MaxCaptionLines);
  if (Result.Fits()) {
    Result.Font = LeastFont;
    return Result;
  }
  // The width that the least size needs: from a third of one line up to one line.
  double Low = Natural * LeastFont / Em / MaxCaptionLines, High = Natural * LeastFont / Em;
  for (int Step = 0; Step < 20; ++Step) {
    const double Middle = (Low + High) / 2;
    (Wrapped(Caption, Middle * Em / LeastFont, MaxCaptionLines).isEmpty() ? Low : High) = Middle;
  }
  Result.Needed = High / Slack;
  return Result;
}
