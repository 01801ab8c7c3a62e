// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestMain.h"

#include <QApplication>

int main(int argc, char** argv) {
  return RunAllTests<QApplication>(argc, argv);
}
