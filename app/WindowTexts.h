// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "translation/ResourceStrings.h"

#include <vector>

// The window's own texts, from the one table in WindowTexts.def. Read each at every use
// with LoadResString, never cache it.
namespace Pixmark_Main {
#define PIXMARK_TEXT(Name, Key, ...) extern const TResourceString Name;
#include "app/WindowTexts.def"
#undef PIXMARK_TEXT

// Every text of the table, in its order: what the translators' template lists first.
const std::vector<const TResourceString*>& AllWindowTexts();
} // namespace Pixmark_Main
