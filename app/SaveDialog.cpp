// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SaveDialog.h"

#include "app/WindowTexts.h"

#include <QFileDialog>

QFileDialog* NewSaveDialog(QWidget* Parent, const char* ObjectName) {
  auto* Dialog = new QFileDialog(Parent);
  Dialog->setObjectName(QLatin1String(ObjectName));
  Dialog->setWindowTitle(LoadResString(Pixmark_Main::SaveDialogTitle));
  Dialog->setAcceptMode(QFileDialog::AcceptSave);
  Dialog->setFileMode(QFileDialog::AnyFile);
  return Dialog;
}
