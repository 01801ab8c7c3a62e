// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// ASCII alone, whatever the locale: payload syntax (keys, hex digits, schemes) is ASCII,
// and a stranger's other bytes stay as they are.

inline char LowerChar(char C) {
  return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C;
}

inline std::string LowerAscii(std::string S) {
  for (char& C : S)
    C = LowerChar(C);
  return S;
}

// The value of a hexadecimal digit in either case; -1 for any other byte.
inline int HexDigit(char C) {
  if (C >= '0' && C <= '9')
    return C - '0';
  if (C >= 'a' && C <= 'f')
    return C - 'a' + 10;
  if (C >= 'A' && C <= 'F')
    return C - 'A' + 10;
  return -1;
}
