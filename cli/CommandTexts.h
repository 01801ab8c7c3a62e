// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "translation/ResourceStrings.h"

#include <string_view>
#include <vector>

// The command line's own texts, from the one table in CommandTexts.def. Read each at
// every use (Tr in FrontEnd.h), never cache it.
namespace CliText {
#define PIXMARK_COMMAND_TEXT(Name, Key, ...) extern const TResourceString Name;
#include "cli/CommandTexts.def"
#undef PIXMARK_COMMAND_TEXT

// Every text of the table, in its order: what the translators' template lists after the
// window's texts.
const std::vector<const TResourceString*>& AllCommandTexts();

// The table's text whose English is English, or nullptr. The CSV reader, the name
// template and the sheet's layout report their problems in English, from this table.
const TResourceString* FindCommandText(std::string_view English);
} // namespace CliText
