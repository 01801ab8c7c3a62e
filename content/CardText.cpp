// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/CardText.h"

namespace {

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

bool IsSeparator(char C) {
  return C == ' ' || C == '-' || C == '.' || C == '(' || C == ')';
}

// Whether Dialled, the number so far, is "+" and a country code (one to three digits).
bool IsCountryCode(const std::string& Dialled) {
  if (Dialled.size() < 2 || Dialled.size() > 4 || Dialled[0] != '+')
    return false;
  for (std::size_t I = 1; I < Dialled.size(); ++I)
    if (!IsDigit(Dialled[I]))
      return false;
  return true;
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

void AddLine(std::string& Card, const char* Name, const std::string& Value) {
  if (Value.empty())
    return;
  Card += Name;
  Card += Value;
  Card += "\r\n";
}

bool CheckPhoneNumber(std::string& Target, const std::string& Value) {
  bool HasDigit = false, Valid = true;
  for (std::size_t I = 0; I < Value.size() && Valid; ++I) {
    const char C = Value[I];
    if (IsDigit(C))
      HasDigit = true;
    else if (C == '/')
      Valid = I > 0 && IsDigit(Value[I - 1]) && I + 1 < Value.size() && IsDigit(Value[I + 1]);
    else
      Valid = IsSeparator(C) || (C == '+' && I == 0);
  }
  Valid = Valid && HasDigit;
  Target = Valid ? Value : PhoneSubstitute;
  return Valid;
}

std::string DialString(const std::string& Number) {
  std::string Out;
  Out.reserve(Number.size());
  for (std::size_t I = 0; I < Number.size(); ++I) {
    const char C = Number[I];
    if (C == '(' && Number.compare(I, 3, "(0)") == 0 && IsCountryCode(Out))
      I += 2;
    else if (!IsSeparator(C) && C != '/')
      Out += C;
  }
  return Out;
}
