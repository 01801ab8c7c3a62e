// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iconv.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

// Bytes and UTF-8: the one check of well-formed UTF-8 and the conversions into it. Header
// only and the C library alone, so the catalogue readers, the payloads' readers, the
// command line and the reader module share it without linking anything.

// Where the first byte of a sequence that is no well-formed UTF-8 (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF) stands in Text; npos when there is none.
inline std::size_t FirstInvalidUtf8(const std::string& Text) {
  const auto* Bytes = reinterpret_cast<const unsigned char*>(Text.data());
  const std::size_t Size = Text.size();
  for (std::size_t I = 0; I < Size;) {
    const unsigned char Lead = Bytes[I];
    if (Lead < 0x80) {
      ++I;
      continue;
    }
    std::size_t Follow = 0;
    unsigned char Low = 0x80, High = 0xBF;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
      Follow = 1;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
      Follow = 2;
      Low = Lead == 0xE0 ? 0xA0 : 0x80;  // overlong
      High = Lead == 0xED ? 0x9F : 0xBF; // surrogates
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
      Follow = 3;
      Low = Lead == 0xF0 ? 0x90 : 0x80;  // overlong
      High = Lead == 0xF4 ? 0x8F : 0xBF; // past U+10FFFF
    } else {
      return I;
    }
    if (Size - I - 1 < Follow || Bytes[I + 1] < Low || Bytes[I + 1] > High)
      return I;
    for (std::size_t K = 2; K <= Follow; ++K)
      if (Bytes[I + K] < 0x80 || Bytes[I + K] > 0xBF)
        return I;
    I += Follow + 1;
  }
  return std::string::npos;
}

inline bool IsUtf8(const std::string& Text) {
  return FirstInvalidUtf8(Text) == std::string::npos;
}

// Bytes of Windows-1252 (what Outlook and Windows programs write without a charset) as
// UTF-8; every byte is some character, so nothing fails: the five bytes that Windows
// leaves unassigned stay the C1 controls they are in Latin-1, as browsers take them.
inline std::string FromWindows1252(const std::string& Bytes) {
  // 0x80 to 0x9F.
  static const char16_t Upper[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string Out;
  Out.reserve(Bytes.size() * 2);
  for (const char C : Bytes) {
    const auto Byte = static_cast<unsigned char>(C);
    const unsigned Code = Byte >= 0x80 && Byte < 0xA0 ? Upper[Byte - 0x80] : Byte;
    if (Code < 0x80) {
      Out += char(Code);
    } else if (Code < 0x800) {
      Out += char(0xC0 | Code >> 6);
      Out += char(0x80 | (Code & 0x3F));
    } else {
      Out += char(0xE0 | Code >> 12);
      Out += char(0x80 | (Code >> 6 & 0x3F));
      Out += char(0x80 | (Code & 0x3F));
    }
  }
  return Out;
}

// Bytes in Charset (a name iconv knows) as UTF-8, through the C library's iconv with a
// handle of its own, so threads share no state; nothing when iconv does not know the
// charset or a byte is not in it. Four output bytes per input byte suffice for UTF-8 from
// a byte charset; a multi-byte source that needs more is refused rather than half
// converted.
inline std::optional<std::string> IconvToUtf8(const std::string& Bytes,
                                              const std::string& Charset) {
  // iconv_t is a pointer type, so the handle itself is what the unique_ptr holds.
  using TIconv = std::unique_ptr<std::remove_pointer_t<iconv_t>, decltype(&iconv_close)>;
  const iconv_t Opened = iconv_open("UTF-8", Charset.c_str());
  if (Opened == reinterpret_cast<iconv_t>(-1))
    return std::nullopt;
  const TIconv Handle(Opened, &iconv_close);
  std::string In = Bytes, Out(Bytes.size() * 4 + 16, '\0');
  char* InPos = In.data();
  char* OutPos = Out.data();
  std::size_t InLeft = In.size(), OutLeft = Out.size();
  if (iconv(Handle.get(), &InPos, &InLeft, &OutPos, &OutLeft) == static_cast<std::size_t>(-1) ||
      iconv(Handle.get(), nullptr, nullptr, &OutPos, &OutLeft) == static_cast<std::size_t>(-1) ||
      InLeft != 0)
    return std::nullopt;
  Out.resize(Out.size() - OutLeft);
  return Out;
}
