// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/PrintModule.h"

#include <QImage>
#include <QString>

class QWidget;

struct TPrintOptions {
  double SizeCm = 5.0;  // side of the symbol itself, 1 to 20 cm
  bool WithText = true; // the payload's first line in small type underneath
};

// Draws the symbol (Modules: one pixel per module) centred on the page, SizeCm wide
// without its 4-module quiet zone, each run of dark modules a filled rectangle so that
// it stays sharp at any resolution; with Options.WithText, Caption's first line below.
void PrintSymbol(const TPrintPage& Page, const QImage& Modules, const QString& Caption,
                 const TPrintOptions& Options);

// A tab for the print dialog that edits Options while it lives.
QWidget* PrintOptionsTab(TPrintOptions& Options);
