// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/DirectionControls.h"

#include <cstdio>

bool IsDirectionControl(char32_t Character) {
  return Character == 0x200E || Character == 0x200F || Character == 0x061C ||
         (Character >= 0x202A && Character <= 0x202E) ||
         (Character >= 0x2066 && Character <= 0x2069);
}

std::size_t DirectionControlAt(const std::string& Utf8, std::size_t At, char32_t& Character) {
  // Every one of them takes two or three bytes.
  const auto Byte = [&Utf8](std::size_t I) {
    return char32_t(static_cast<unsigned char>(Utf8[I]));
  };
  const auto Continues = [&](std::size_t I) { return I < Utf8.size() && (Byte(I) & 0xC0) == 0x80; };
  if (At >= Utf8.size() || !Continues(At + 1))
    return 0;
  std::size_t Length = 0;
  if ((Byte(At) & 0xE0) == 0xC0) {
    Character = (Byte(At) & 0x1F) << 6 | (Byte(At + 1) & 0x3F);
    Length = 2;
  } else if ((Byte(At) & 0xF0) == 0xE0 && Continues(At + 2)) {
    Character = (Byte(At) & 0x0F) << 12 | (Byte(At + 1) & 0x3F) << 6 | (Byte(At + 2) & 0x3F);
    Length = 3;
  }
  return Length > 0 && IsDirectionControl(Character) ? Length : 0;
}

std::string DirectionControlName(char32_t Character) {
  char Name[16];
  std::snprintf(Name, sizeof Name, "<U+%04X>", unsigned(Character));
  return Name;
}
