// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/CodeContent.h"

#include "content/Browser.h"
#include "content/CardText.h"
#include "content/WildcardMask.h"

#include <string_view>

namespace {

const std::string AddressSubstitute = "ERROR@AddressE";

// Percent-encodes what a mailto reader would otherwise take for a delimiter.
std::string EncodeMailValue(const std::string& Value) {
  std::string Out;
  Out.reserve(Value.size());
  for (std::size_t I = 0; I < Value.size(); ++I) {
    const char C = Value[I];
    if (C == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n') {
      Out += "%0A";
      ++I;
      continue;
    }
    switch (C) {
    case ' ':
      Out += "%20";
      break;
    case '%':
      Out += "%25";
      break;
    case '&':
      Out += "%26";
      break;
    case '#':
      Out += "%23";
      break;
    case '+':
      Out += "%2B";
      break;
    case '?':
      Out += "%3F";
      break;
    case '=':
      Out += "%3D";
      break;
    default:
      Out += C;
    }
  }
  return Out;
}

bool IsAsciiLetter(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

// Whether Text begins with "scheme://".
bool StartsWithScheme(const std::string& Text) {
  if (Text.empty() || !IsAsciiLetter(Text[0]))
    return false;
  std::size_t I = 1;
  while (I < Text.size() && (IsAsciiLetter(Text[I]) || (Text[I] >= '0' && Text[I] <= '9') ||
                             Text[I] == '+' || Text[I] == '-' || Text[I] == '.'))
    ++I;
  return Text.compare(I, 3, "://") == 0;
}

std::string EncodeURI(const std::string& URI) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Out;
  Out.reserve(URI.size());
  for (const char C : URI) {
    const auto Byte = static_cast<unsigned char>(C);
    if (Byte <= 0x20 || Byte == 0x7F ||
        std::string_view("\"<>\\^`{|}").find(C) != std::string_view::npos) {
      Out += '%';
      Out += Hex[Byte >> 4];
      Out += Hex[Byte & 15];
    } else {
      Out += C;
    }
  }
  return Out;
}

bool IsAsciiSpace(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\v' || C == '\f';
}

bool CheckOptionalAddress(std::string& Target, const std::string& Value) {
  if (Value.empty()) {
    Target.clear();
    return true;
  }
  return CheckEMailAddress(Target, Value);
}

} // namespace

bool ContainsOnly(const std::string& S, const std::bitset<256>& Chars) {
  if (S.empty())
    return false;
  for (auto It = S.rbegin(); It != S.rend(); ++It)
    if (!Chars.test(static_cast<unsigned char>(*It)))
      return false;
  return true;
}

std::string TrimmedSpace(const std::string& S) {
  static const char NoBreakSpace[] = "\xC2\xA0";
  std::size_t Begin = 0, End = S.size();
  for (;;) {
    if (Begin < End && IsAsciiSpace(S[Begin]))
      ++Begin;
    else if (End - Begin >= 2 && S.compare(Begin, 2, NoBreakSpace) == 0)
      Begin += 2;
    else
      break;
  }
  for (;;) {
    if (End > Begin && IsAsciiSpace(S[End - 1]))
      --End;
    else if (End - Begin >= 2 && S.compare(End - 2, 2, NoBreakSpace) == 0)
      End -= 2;
    else
      break;
  }
  return S.substr(Begin, End - Begin);
}

bool CheckEMailAddress(std::string& Target, const std::string& Value) {
  // The mask has no "one or more": a part of one letter or digit gets masks of its own.
  static const TWildcardMask AddressMasks[] = {
      TWildcardMask("[A-Z0-9]*[A-Z0-9]@[A-Z0-9]*[A-Z0-9].[A-Z0-9]*"),
      TWildcardMask("[A-Z0-9]@[A-Z0-9]*[A-Z0-9].[A-Z0-9]*"),
      TWildcardMask("[A-Z0-9]*[A-Z0-9]@[A-Z0-9].[A-Z0-9]*"),
      TWildcardMask("[A-Z0-9]@[A-Z0-9].[A-Z0-9]*")};
  bool Valid = false;
  for (const TWildcardMask& Mask : AddressMasks)
    Valid = Valid || Mask.Matches(Value);
  Target = Valid ? Value : AddressSubstitute;
  return Valid;
}

void TStringContent::SetText(const std::string& Value) {
  FText = Value;
}

std::string TStringContent::GetCode() {
  FCode = FText;
  return FCode;
}

void TTextContent::SetLines(const std::vector<std::string>& Lines) {
  FText.clear();
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    if (I > 0)
      FText += "\r\n";
    FText += Lines[I];
  }
}

void TURLContent::SetPrefix(const std::string& Value) {
  FPrefix = Value;
}

std::string TURLContent::GetCode() {
  const std::string Text = TrimmedSpace(FText);
  FCode = EncodeURI(StartsWithScheme(Text) ? Text : FPrefix + Text);
  return FCode;
}

void TURLContent::OpenURL() {
  StartBrowser(GetCode());
}

bool TSMSContent::SetPhoneNumber(const std::string& Value) {
  // Written as a call's number may be; a phone sends to the digits alone.
  const bool Valid = CheckPhoneNumber(FPhoneNumber, Value);
  if (Valid)
    FPhoneNumber = DialString(FPhoneNumber);
  return Valid;
}

std::string TSMSContent::GetCode() {
  FCode = "smsto:" + FPhoneNumber + ":" + FText;
  return FCode;
}

bool TMailContent::SetAddress(const std::string& Value) {
  return CheckEMailAddress(FAddress, Value);
}

void TMailContent::SetSubject(const std::string& Value) {
  FSubject = Value;
}

bool TMailContent::SetCC(const std::string& Value) {
  return CheckOptionalAddress(FCC, Value);
}

bool TMailContent::SetBCC(const std::string& Value) {
  return CheckOptionalAddress(FBCC, Value);
}

std::string TMailContent::GetCode() {
  const std::pair<const char*, const std::string*> Fields[] = {
      {"subject=", &FSubject}, {"cc=", &FCC}, {"bcc=", &FBCC}, {"body=", &FText}};
  FCode = "mailto:" + EncodeMailValue(FAddress);
  char Separator = '?';
  for (const auto& [Name, Value] : Fields) {
    if (Value->empty())
      continue;
    FCode += Separator;
    FCode += Name;
    FCode += EncodeMailValue(*Value);
    Separator = '&';
  }
  return FCode;
}
