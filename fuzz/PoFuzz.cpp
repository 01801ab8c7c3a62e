// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a PO catalogue: refused or read, never a crash or an exit. libgettextpo
// keeps a few strings of every read, so this target runs without leak checks.
#include "translation/CatalogueReaders.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  (void)ReadPoCatalogueText(std::string_view(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
