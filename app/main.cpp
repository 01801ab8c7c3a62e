// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "app/Pixmark_Main.h"
#include "app/Version.h"
#include "cli/Commands.h"
#include "translation/LoadTranslations.h"

int main(int argc, char** argv) {
  // The commands run before any window system is touched, so they need no display.
  if (const auto Status = RunCommand(argc, argv))
    return *Status;
  if (const auto Answer = AnswerInformationOptions(argc, argv, PIXMARK_VERSION))
    return *Answer;
  TPixmarkApplication Application(argc, argv);
  Application.setApplicationDisplayName(QStringLiteral("Pixmark"));
  Application.setApplicationVersion(QStringLiteral(PIXMARK_VERSION));
  Application.setDesktopFileName(QStringLiteral("org.example.Pixmark"));
  LoadTranslations(Application);
  TPixmarkForm PixmarkForm;
  PixmarkForm.show();
  return Application.exec();
}
