// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

// Central European time, given by rule so that no time-zone database is needed: local times
// differ from UTC and change in the year.
class TCentralEuropeanTimeTest : public ::testing::Test {
protected:
  void SetUp() override { tzset(); }
  void TearDown() override {
    Zone.reset();
    tzset();
  }
  std::unique_ptr<TScopedEnv> Zone =
      std::make_unique<TScopedEnv>("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
};
