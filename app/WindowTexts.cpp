// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WindowTexts.h"

namespace Pixmark_Main {
#define PIXMARK_TEXT(Name, Key, ...) const TResourceString Name{Key, __VA_ARGS__};
#include "app/WindowTexts.def"
#undef PIXMARK_TEXT

const std::vector<const TResourceString*>& AllWindowTexts() {
#define PIXMARK_TEXT(Name, Key, ...) &Name,
  static const std::vector<const TResourceString*> All = {
#include "app/WindowTexts.def"
  };
#undef PIXMARK_TEXT
  return All;
}
} // namespace Pixmark_Main
