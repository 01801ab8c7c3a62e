// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/LabelCaption.h"

#include "barcode/CaptionLayout.h"
#include "barcode/SymbolStyle.h"
#include "cli/CommandTexts.h"
#include "cli/FrontEnd.h"

#include <algorithm>
#include <cmath>

namespace {

double TenthsUp(double Mm) {
  return std::ceil(Mm * 10 - 1e-9) / 10;
}

// Text, one line already, laid out on Label.
TLabelCaption LaidOut(const QSizeF& Label, const QString& Text) {
  TLabelCaption Result;
  Result.Text = Text;
  if (Result.Text.isEmpty())
    return Result;
  const double OneLineBand = std::clamp(Label.height() * 0.1, 2.0, 4.0);
  const double LeastMm = MinCaptionPoints / 72 * 25.4;
  const TCaptionLines Lines =
      CaptionLines(Result.Text, 0.75 * OneLineBand, LeastMm, Label.width() - 2 * CaptionEdgeMm);
  if (!Lines.Fits()) {
    Result.NeededWidthMm = TenthsUp(Lines.Needed + 2 * CaptionEdgeMm);
    return Result;
  }
  // One line keeps the label's band; more lines are one and a fifth of the font apart, with
  // a little room below the last.
  const double Band = Lines.Lines.size() == 1
                          ? OneLineBand
                          : std::max(OneLineBand, Lines.Font * (0.3 + 1.2 * Lines.Lines.size()));
  if (Band > OneLineBand && Label.height() - Band - CaptionEdgeMm < Label.height() / 2) {
    Result.NeededHeightMm = TenthsUp(2 * (Band + CaptionEdgeMm));
    return Result;
  }
  Result.Lines = Lines.Lines;
  Result.FontMm = Lines.Font;
  Result.BandMm = Band;
  return Result;
}

} // namespace

TLabelCaption LabelCaption(const QSizeF& Label, const QString& Caption, bool Shorten) {
  TLabelCaption Result = LaidOut(Label, Caption.simplified());
  if (Result.Fits() || !Shorten)
    return Result;
  // The longest start of the text that fits with "…" after it; one character always does.
  const QString Text = Result.Text;
  const auto Shortened = [&Text](qsizetype Size) {
    if (Size > 0 && Text.at(Size - 1).isHighSurrogate())
      --Size;
    return Text.left(Size).trimmed() + QChar(0x2026);
  };
  qsizetype Fitting = 0, Over = Text.size();
  while (Over - Fitting > 1) {
    const qsizetype Middle = (Fitting + Over) / 2;
    (LaidOut(Label, Shortened(Middle)).Fits() ? Fitting : Over) = Middle;
  }
  return LaidOut(Label, Shortened(Fitting));
}

QString LabelCaptionProblem(const TLabelCaption& Caption) {
  if (Caption.Fits())
    return {};
  if (Caption.NeededWidthMm > 0)
    return Tr(CliText::LabelCaptionWide)
        .arg(MinCaptionPoints)
        .arg(QString::number(Caption.NeededWidthMm, 'f', 1));
  return Tr(CliText::LabelCaptionHigh)
      .arg(MinCaptionPoints)
      .arg(QString::number(Caption.NeededHeightMm, 'f', 1));
}
