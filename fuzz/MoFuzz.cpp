// Any bytes as an MO catalogue: refused or read, never a read out of bounds.
#include "translation/CatalogueReaders.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  (void)ReadMoCatalogue(std::string_view(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
