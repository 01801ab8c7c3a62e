// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

// What a caption keeps clear of the label's edges, in mm: cutting is not that exact.
constexpr double CaptionEdgeMm = 1;

// A caption as a label holds it under its symbol, by the rule of files (CaptionLines): at
// the label's own size (three quarters of a band a tenth of the label's height, within 2 to
// 4 mm), shrunk to fit the label's width less CaptionEdgeMm on either side but never below
// 4 pt, else wrapped onto up to three lines at 4 pt. Lines that need more than that band
// take it from the symbol, which keeps at least half the label's height.
struct TLabelCaption {
  QString Text;      // as written, each run of spaces and line breaks one space; empty: none
  QStringList Lines; // top to bottom; empty when there is none or it does not fit
  double FontMm = 0; // the lines' font size
  double BandMm = 0; // the band under the symbol that the lines are centred in
  // When it does not fit: the least label width that holds it on three lines, or else the
  // least label height that leaves the symbol half of it; 0 otherwise.
  double NeededWidthMm = 0, NeededHeightMm = 0;

  bool Fits() const { return Text.isEmpty() || !Lines.isEmpty(); }
  // The height under the symbol that the caption takes, its edge included.
  double RoomMm() const { return Lines.isEmpty() ? 0 : BandMm + CaptionEdgeMm; }
};

// Caption on a label Label (mm) wide and high. Shorten, for a caption that the user did not
// write: one that does not fit is cut short with "…" where it fits, Text the part shown.
// Needs a QGuiApplication (fonts); made on any thread.
TLabelCaption LabelCaption(const QSizeF& Label, const QString& Caption, bool Shorten = false);

// Why Caption does not fit its label, with the label size that would hold it, in the
// command line's language; empty when it fits.
QString LabelCaptionProblem(const TLabelCaption& Caption);
