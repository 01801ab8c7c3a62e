// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PrintModule.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

int PixmarkPrint(QWidget* Parent, QWidget* OptionsTab, TPixmarkPrintPage Paint, void* Context) {
  QPrinter Printer(QPrinter::HighResolution);
  QPrintDialog Dialog(&Printer, Parent);
  Dialog.setObjectName(QStringLiteral("PrintDialog"));
  Dialog.setOptionTabs({OptionsTab});
  if (Dialog.exec() != QDialog::Accepted)
    return 0;
  QPainter Painter(&Printer);
  if (!Painter.isActive())
    return -1;
  const int Resolution = Printer.resolution();
  const TPrintPage Page{&Painter, Printer.pageLayout().fullRectPixels(Resolution),
                        Printer.pageLayout().paintRectPixels(Resolution), Resolution};
  Paint(Context, &Page);
  return 1;
}
