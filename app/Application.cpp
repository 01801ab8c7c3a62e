// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"

#include "app/WindowTexts.h"

#include <QMessageBox>
#include <QPushButton>

#include <exception>

TPixmarkApplication::TPixmarkApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TPixmarkApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& Error) {
    if (!ShowErrorReport(QString::fromUtf8(Error.what())))
      exit(1);
    return false;
  }
}

bool ShowErrorReport(const QString& Text) {
  QMessageBox Box(QMessageBox::Critical, QApplication::applicationDisplayName(), Text,
                  QMessageBox::NoButton, QApplication::activeWindow());
  Box.setObjectName(QStringLiteral("ErrorReport"));
  QPushButton* Continue =
      Box.addButton(LoadResString(Pixmark_Main::ErrorReportContinue), QMessageBox::AcceptRole);
  Box.addButton(LoadResString(Pixmark_Main::ErrorReportQuit), QMessageBox::DestructiveRole);
  Box.setDefaultButton(Continue);
  Box.setEscapeButton(Continue);
  Box.exec();
  return Box.clickedButton() == Continue;
}
