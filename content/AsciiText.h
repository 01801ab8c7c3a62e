// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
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

// S without the bytes of Drop at either end.
inline std::string TrimmedOf(const std::string& S, const char* Drop) {
  const std::size_t Begin = S.find_first_not_of(Drop);
  if (Begin == std::string::npos)
    return {};
  return S.substr(Begin, S.find_last_not_of(Drop) - Begin + 1);
}

// A and B with Separator between them, or whichever of them is not empty.
inline std::string Joined(const std::string& A, const char* Separator, const std::string& B) {
  return A.empty() || B.empty() ? A + B : A + Separator + B;
}

// Reads Count decimal digits at Text[I] into Value, moving I past them; false when there
// are fewer (I then stands somewhere among them).
inline bool Digits(const std::string& Text, std::size_t& I, std::size_t Count, int& Value) {
  if (I + Count > Text.size())
    return false;
  Value = 0;
  for (const std::size_t End = I + Count; I < End; ++I) {
    if (Text[I] < '0' || Text[I] > '9')
      return false;
    Value = Value * 10 + (Text[I] - '0');
  }
  return true;
}
