// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The address check against an independent reading of its mask (a regular expression
// over bytes, which agrees with the mask for every input), and the general matcher on
// random masks, which must simply answer.
#include "content/CodeContent.h"
#include "content/WildcardMask.h"

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

bool ByRegex(const std::string& Value) {
  static const std::regex Address(
      R"([A-Z0-9]([\s\S]*[A-Z0-9])?@[A-Z0-9]([\s\S]*[A-Z0-9])?\.[A-Z0-9][\s\S]*)",
      std::regex::icase | std::regex::optimize);
  return std::regex_match(Value, Address);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Input(reinterpret_cast<const char*>(Data), Size);
  std::string Target;
  const bool Valid = CheckEMailAddress(Target, Input);
  if (Target != (Valid ? Input : "ERROR@AddressE"))
    std::abort();
  // The regex engine recurses per byte; keep its inputs short.
  if (Size <= 64 && Valid != ByRegex(Input))
    std::abort();

  const std::size_t Split = Input.find('\n');
  if (Split != std::string::npos)
    (void)TWildcardMask(Input.substr(0, Split)).Matches(Input.substr(Split + 1));
  return 0;
}
