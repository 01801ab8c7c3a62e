// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/TextFields.h"

namespace {

bool IsSeparator(char C) {
  return C == ' ' || C == '-' || C == '.' || C == '(' || C == ')';
}

} // namespace

std::string EscapeCardText(const std::string& Value) {
  std::string Out;
  Out.reserve(Value.size());
  for (std::size_t I = 0; I < Value.size(); ++I) {
    const char C = Value[I];
    switch (C) {
    case '\\':
    case ',':
    case ';':
      Out += '\\';
      Out += C;
      break;
    case '\r':
      if (I + 1 < Value.size() && Value[I + 1] == '\n')
        ++I;
      Out += "\\n";
      break;
    case '\n':
      Out += "\\n";
      break;
    default:
      Out += C;
    }
  }
  return Out;
}

std::string EscapeCardLines(const std::vector<std::string>& Lines) {
  std::string Out;
  bool AllEmpty = true;
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    if (I > 0)
      Out += "\\n";
    Out += EscapeCardText(Lines[I]);
    AllEmpty = AllEmpty && Lines[I].empty();
  }
  return AllEmpty ? std::string() : Out;
}

bool CheckPhoneNumber(std::string& Target, const std::string& Value) {
  bool HasDigit = false, Valid = true;
  for (std::size_t I = 0; I < Value.size() && Valid; ++I) {
    const char C = Value[I];
    if (C >= '0' && C <= '9')
      HasDigit = true;
    else
      Valid = IsSeparator(C) || (C == '+' && I == 0);
  }
  Valid = Valid && HasDigit;
  Target = Valid ? Value : "000";
  return Valid;
}

std::string DialString(const std::string& Number) {
  std::string Out;
  Out.reserve(Number.size());
  for (const char C : Number)
    if (!IsSeparator(C))
      Out += C;
  return Out;
}
