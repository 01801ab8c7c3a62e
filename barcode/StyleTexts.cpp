// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/StyleTexts.h"

#include "barcode/SymbolStyle.h"

namespace StyleText {
#define PIXMARK_STYLE_TEXT(Name, Key, Text) const TResourceString Name{Key, Text};
#include "barcode/StyleTexts.def"
#undef PIXMARK_STYLE_TEXT
} // namespace StyleText

const std::vector<const TResourceString*>& AllStyleTexts() {
#define PIXMARK_STYLE_TEXT(Name, Key, Text) &StyleText::Name,
  static const std::vector<const TResourceString*> All = {
#include "barcode/StyleTexts.def"
  };
#undef PIXMARK_STYLE_TEXT
  return All;
}
