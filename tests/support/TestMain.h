// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

// Runs every test inside an application object of type TApplication. Test discovery
// runs the binary at build time without the test environment, so the display-free
// platform is chosen here too.
template <typename TApplication> int RunAllTests(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  TApplication Application(argc, argv);
  return RUN_ALL_TESTS();
}
