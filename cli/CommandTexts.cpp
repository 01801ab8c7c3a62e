// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandTexts.h"

namespace CliText {
#define PIXMARK_COMMAND_TEXT(Name, Key, ...) const TResourceString Name{Key, __VA_ARGS__};
#include "cli/CommandTexts.def"
#undef PIXMARK_COMMAND_TEXT

const std::vector<const TResourceString*>& AllCommandTexts() {
#define PIXMARK_COMMAND_TEXT(Name, Key, ...) &Name,
  static const std::vector<const TResourceString*> All = {
#include "cli/CommandTexts.def"
  };
#undef PIXMARK_COMMAND_TEXT
  return All;
}

const TResourceString* FindCommandText(std::string_view English) {
  for (const TResourceString* Text : AllCommandTexts())
    if (English == Text->Text)
      return Text;
  return nullptr;
}
} // namespace CliText
