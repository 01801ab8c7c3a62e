// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// What the real program showed on a terminal.
struct TTerminalRun {
  int Status = -1;
  QByteArray Screen; // what reached the pseudo-terminal, line breaks as written
  QByteArray Err;    // standard error when it was a pipe
};

// Runs the built pixmark with Arguments in Folder as RunPixmark does (no display, LANG
// C.UTF-8), its standard output on a pseudo-terminal Columns wide with its line
// discipline's output processing off; standard error on the same terminal when
// ErrorOnTerminal, else on a pipe. Standard input is empty.
TTerminalRun RunInTerminal(const QStringList& Arguments, const QString& Folder,
                           bool ErrorOnTerminal, int Columns = 80,
                           const QStringList& Environment = {});

// Whether this system gives out pseudo-terminals (a chroot without /dev/pts does not).
bool TerminalsAvailable();

// Skips the test, with the reason, where no pseudo-terminal can be had.
#define PIXMARK_NEEDS_TERMINAL()                                                                   \
  do {                                                                                             \
    if (!TerminalsAvailable())                                                                     \
      GTEST_SKIP() << "no pseudo-terminal here (is /dev/pts mounted?)";                            \
  } while (false)
