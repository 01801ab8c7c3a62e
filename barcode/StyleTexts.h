// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "translation/ResourceStrings.h"

// The styles' sentences, from the one table in StyleTexts.def; AllStyleTexts
// (SymbolStyle.h) lists them for the translators' template.
namespace StyleText {
#define PIXMARK_STYLE_TEXT(Name, Key, Text) extern const TResourceString Name;
#include "barcode/StyleTexts.def"
#undef PIXMARK_STYLE_TEXT
} // namespace StyleText
