// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Internal to the catalogue readers: what keeps a hostile catalogue from costing more
// than its size in memory and time. The limits themselves are stated in
// CatalogueReaders.h.

// The whole file, read without following it past MaxCatalogueBytes + 1 bytes; nullopt
// when it cannot be opened or read to its end (a FIFO without data, a directory,
// /proc/self/mem) or is larger than MaxCatalogueBytes.
std::optional<std::string> ReadCatalogueBytes(const std::string& FileName);

// Counts the texts of one catalogue as its reader walks them, before any is copied.
class TTextBudget {
public:
  explicit TTextBudget(std::size_t CatalogueBytes);

  // Header or other text that is not a translation; false once the total is spent.
  bool Spend(std::size_t Bytes);
  // One entry; false also when its translation is too long, for itself or for its
  // original.
  bool SpendEntry(std::string_view Key, std::string_view Original, std::string_view Translation);

private:
  std::uint64_t FLeft;
};
