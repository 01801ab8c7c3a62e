// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/CatalogueReaders.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <memory>
#include <type_traits>

namespace {

bool IsUtf8Name(std::string Name) {
  for (char& C : Name)
    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Name.empty() || Name == "utf-8" || Name == "utf8" || Name == "charset";
}

// Well-formed UTF-8 as RFC 3629 defines it.
bool IsUtf8(const std::string& Text) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* End = P + Text.size();
  while (P < End) {
    const unsigned char Lead = *P++;
    if (Lead < 0x80)
      continue;
    int Follow;
    unsigned char Low = 0x80, High = 0xBF;
    if (Lead >= 0xC2 && Lead <= 0xDF)
      Follow = 1;
    else if (Lead >= 0xE0 && Lead <= 0xEF) {
      Follow = 2;
      if (Lead == 0xE0)
        Low = 0xA0; // overlong
      else if (Lead == 0xED)
        High = 0x9F; // surrogates
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
      Follow = 3;
      if (Lead == 0xF0)
        Low = 0x90; // overlong
      else if (Lead == 0xF4)
        High = 0x8F; // past U+10FFFF
    } else
      return false;
    if (End - P < Follow || *P < Low || *P > High)
      return false;
    ++P;
    for (int I = 1; I < Follow; ++I, ++P)
      if (*P < 0x80 || *P > 0xBF)
        return false;
  }
  return true;
}

// iconv_t is a pointer type, so the handle itself is what the unique_ptr holds.
using TIconv = std::unique_ptr<std::remove_pointer_t<iconv_t>, decltype(&iconv_close)>;

} // namespace

std::string HeaderCharset(const std::string& Header) {
  const std::size_t At = Header.find("charset=");
  if (At == std::string::npos)
    return {};
  const std::size_t Start = At + 8;
  const std::size_t End = Header.find_first_of(" \t\r\n;", Start);
  return Header.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
}

std::optional<std::string> ToUtf8(const std::string& Text, const std::string& Charset) {
  if (IsUtf8Name(Charset))
    return IsUtf8(Text) ? std::optional<std::string>(Text) : std::nullopt;
  const iconv_t Opened = iconv_open("UTF-8", Charset.c_str());
  if (Opened == reinterpret_cast<iconv_t>(-1))
    return std::nullopt;
  const TIconv Handle(Opened, &iconv_close);
  std::string Out(Text.size() * 4 + 4, '\0');
  char* In = const_cast<char*>(Text.data());
  std::size_t InLeft = Text.size();
  char* OutPos = Out.data();
  std::size_t OutLeft = Out.size();
  // Four output bytes per input byte always suffice for UTF-8 from a byte charset; a
  // multi-byte source that needs more is refused rather than half converted.
  if (iconv(Handle.get(), &In, &InLeft, &OutPos, &OutLeft) == static_cast<std::size_t>(-1))
    return std::nullopt;
  if (iconv(Handle.get(), nullptr, nullptr, &OutPos, &OutLeft) == static_cast<std::size_t>(-1))
    return std::nullopt;
  Out.resize(Out.size() - OutLeft);
  return Out;
}
