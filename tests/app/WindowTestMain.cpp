// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestMain.h"

#include "app/Application.h"

// The window runs under Pixmark's own application object, error report included.
int main(int argc, char** argv) {
  return RunAllTests<TPixmarkApplication>(argc, argv);
}
