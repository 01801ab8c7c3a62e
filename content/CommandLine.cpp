// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/CommandLine.h"

#include "content/AsciiText.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsBare(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
         std::strchr("@%+=:,./_-", C) != nullptr;
}

std::string WithoutNul(const std::string& S) {
  std::string Out;
  for (char C : S)
    if (C != '\0')
      Out += C;
  return Out;
}

// A printf format that writes S and one line break: every byte that printf or the shell
// could take for something else is written in octal.
std::string PrintfFormat(const std::string& S) {
  std::string Format;
  for (unsigned char C : S) {
    if (C == '\0' || C == '\\' || C == '%' || C == '\'' || C < 0x20 || C == 0x7F) {
      char Octal[5];
      std::snprintf(Octal, sizeof Octal, "\\%03o", C);
      Format += Octal;
    } else {
      Format += char(C);
    }
  }
  return "'" + Format + "\\n'";
}

} // namespace

std::string ShellQuote(const std::string& Word) {
  bool Bare = !Word.empty();
  for (char C : Word)
    Bare = Bare && IsBare(C);
  if (Bare)
    return Word;
  std::string Quoted = "'";
  for (char C : Word)
    Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Quoted + "'";
}

std::string MakeCommandLine(const TKindDescription& Kind, const TFieldValues& Values, char Level) {
  const auto ValueOf = [&Values](const char* Key) {
    const auto Found = Values.find(Key);
    return Found == Values.end() ? std::string() : Found->second;
  };
  std::string Prefix, Line = "pixmark make " + ShellQuote(Kind.Id);
  const std::string Main = Kind.MainField ? ValueOf(Kind.MainField) : std::string();
  bool MainDone = false;
  if (Main.find('\0') != std::string::npos) {
    Prefix = "printf " + PrintfFormat(Main) + " | ";
    Line += " -";
    MainDone = true;
  } else if (!Main.empty() && Main[0] != '-') {
    Line += " " + ShellQuote(Main);
    MainDone = true;
  }
  for (const TFieldDescription& Field : Kind.Fields) {
    const bool IsMain = Kind.MainField && std::strcmp(Field.Key, Kind.MainField) == 0;
    if (IsMain && MainDone)
      continue;
    const std::string Value = WithoutNul(ValueOf(Field.Key));
    if (Value.empty())
      continue;
    const std::string Option = std::string(" --") + Field.Key;
    if (Field.Type == TFieldType::Flag) {
      static const char* const True[] = {"true", "1", "yes", "on"};
      for (const char* T : True)
        if (LowerAscii(Value) == T)
          Line += Option;
      continue;
    }
    Line += Option + " " + ShellQuote(Value);
  }
  if (Level != '\0' && std::strchr("LMQH", Level))
    Line += std::string(" --level ") + Level;
  return Prefix + Line;
}
