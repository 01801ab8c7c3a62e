// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The command line's two streams: data on standard output, words on standard error.
// Every write is checked; what reaches a terminal cannot drive it.

// Exit status when standard output cannot take what a command writes (a full disk, a
// closed pipe, /dev/full).
constexpr int ExitOutputLost = 2;

// How text for people is escaped on a terminal. Shown: every control character other than
// tab and line break written out, as ls and git show names (C0 as "\x1b", DEL and C1 as
// "\u007f", "\u009b"), and each direction control (content/DirectionControls.h) as
// "<U+202E>", as the window shows them. Json: the same, but direction controls as JSON's
// own "\u202e", so that what is read back stays the same. A code or a file name shown on
// a terminal cannot clear it, set its title, write to the clipboard or turn round what is
// shown with it. Other bytes stay as they are. Bytes: nothing escaped.
enum class TOutputKind { Bytes, Shown, Json };
QByteArray TerminalSafe(const QByteArray& Utf8, TOutputKind Kind = TOutputKind::Shown);

// Writes Bytes to standard output and flushes it; when that fails, fails with
// ExitOutputLost and the reason. Escaped by TerminalSafe as Kind says when standard output
// is a terminal (text for people); otherwise written as they are (--raw, pictures).
void WriteStandardOutput(const QByteArray& Bytes, TOutputKind Kind = TOutputKind::Bytes);
// Whether everything written to standard output reached it; the reason otherwise. Called
// once a command is done: an error that a buffered write hid shows here.
QString StandardOutputProblem();

// One line on standard error, UTF-8, escaped by TerminalSafe when it is a terminal.
void Say(const QString& Line);
// Bytes on standard error as they are (the progress bar's own control sequences).
void WriteStandardError(const QByteArray& Bytes);
bool StandardErrorIsTerminal();
bool StandardOutputIsTerminal();
// The terminal's width in columns when standard output is one, else 0.
int StandardOutputColumns();

// While one exists, what libraries print on standard error themselves (libpng's "libpng
// error: Read Error", zbar's D-Bus notes) goes nowhere; the command's own words (Say)
// still reach standard error, and say what failed in the command's words. Threads may
// hold one each. PIXMARK_QT_MESSAGES in the environment keeps the libraries' lines.
class TLibraryWordsMuted {
public:
  TLibraryWordsMuted();
  ~TLibraryWordsMuted();
  TLibraryWordsMuted(const TLibraryWordsMuted&) = delete;
  TLibraryWordsMuted& operator=(const TLibraryWordsMuted&) = delete;
};
