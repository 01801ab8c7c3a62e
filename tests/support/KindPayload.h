// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/Kinds.h"

#include <gtest/gtest.h>

#include <string>

// What the window and the program write for Values of Kind: the payload a test expects
// to read back from a file.
inline std::string PayloadOf(const char* Kind, const TFieldValues& Values) {
  const TComposed Composed = Compose(*FindKind(Kind), Values);
  EXPECT_TRUE(Composed.Ok()) << Kind;
  return Composed.Payload;
}
