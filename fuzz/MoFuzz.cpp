// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as an MO catalogue: refused or read, never a read out of bounds, and never
// more memory than a fixed multiple of the input at any moment. Inputs of a few MB are
// needed to build entries that all name one long string; run with -max_len=4194304.
#include "translation/CatalogueReaders.h"

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Live bytes allocated since the read began (frees of older blocks may take it below
// zero, which only makes the peak smaller than the truth by what was there before).
bool Counting = false;
std::int64_t Live = 0, Peak = 0;

void OnMalloc(const volatile void*, std::size_t Size) {
  if (!Counting)
    return;
  Live += std::int64_t(Size);
  Peak = std::max(Peak, Live);
}

void OnFree(const volatile void* Block) {
  if (Counting && Block)
    Live -= std::int64_t(__sanitizer_get_allocated_size(const_cast<const void*>(Block)));
}

// Room for the converter's tables, loaded on the first use of a charset and then kept.
constexpr std::int64_t Fixed = 1 << 20;
constexpr std::int64_t PerInputByte = 64;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  Live = Peak = 0;
  Counting = true;
  {
    const auto Catalogue =
        ReadMoCatalogue(std::string_view(reinterpret_cast<const char*>(Data), Size));
    Counting = false;
  }
  if (Peak > Fixed + PerInputByte * std::int64_t(Size))
    std::abort();
  return 0;
}
