// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

// Pixmark's application object. An error that escapes an event handler ends in the
// generic error report instead of ending the program.
class TPixmarkApplication : public QApplication {
public:
  TPixmarkApplication(int& Argc, char** Argv);
  bool notify(QObject* Receiver, QEvent* Event) override;
};

// Shows Text in a modal message box (object name "ErrorReport") with the choice to
// continue or to quit; returns true for continue.
bool ShowErrorReport(const QString& Text);
