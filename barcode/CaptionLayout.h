// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// How a caption fills the width under a symbol without going below its least size.

constexpr int MaxCaptionLines = 3;

// The font that captions and frame texts are drawn in, at 100 pixels to the em.
QFont CaptionFont(bool Bold);

struct TCaptionLines {
  QStringList Lines; // top to bottom; empty when the caption does not fit
  double Font = 0;   // the size it is drawn at, in the units of the width
  double Needed = 0; // when it does not fit: the width that MaxCaptionLines lines need at
                     // the least size
  bool Fits() const { return !Lines.isEmpty(); }
};

// Text laid out in Width at font size Font: one line at Font when it fits, else one line
// shrunk as far as LeastFont, else wrapped (at spaces, else anywhere) onto up to
// MaxCaptionLines lines at LeastFont. Line breaks in
// Text count as spaces. Needs a QGuiApplication (fonts).
TCaptionLines CaptionLines(const QString& Text, double Font, double LeastFont, double Width);
