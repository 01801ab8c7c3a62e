// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Terminal.h"

#include "barcode/DarkRuns.h"

#include <QImage>

QByteArray TerminalPicture(const QImage& Modules, int QuietZone) {
  const int Side = Modules.width() + 2 * QuietZone;
  const auto Dark = [&](int X, int Y) {
    X -= QuietZone;
    Y -= QuietZone;
    return X >= 0 && Y >= 0 && X < Modules.width() && Y < Modules.height() &&
           IsDarkModule(Modules, X, Y);
  };
  QByteArray Text;
  for (int Y = 0; Y < Side; Y += 2) {
    Text += "\x1b[30;107m";
    for (int X = 0; X < Side; ++X) {
      const bool Top = Dark(X, Y), Bottom = Y + 1 < Side && Dark(X, Y + 1);
      Text += Top && Bottom ? "█" : Top ? "▀" : Bottom ? "▄" : " ";
    }
    Text += "\x1b[0m\n";
  }
  return Text;
}
