// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QImage;

// The symbol in Modules (one pixel per module, dark pixels black) as UTF-8 text for a
// terminal: two module rows per line in Unicode half blocks ("▀", "▄", "█", " "), with
// QuietZone light modules on every side. Each line sets black on bright white (ANSI
// SGR 30;107) and resets at its end, so that a dark terminal theme does not invert the
// symbol, which a phone's camera then reads from the screen.
QByteArray TerminalPicture(const QImage& Modules, int QuietZone);
