// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/WiFiContent.h"

namespace {

bool IsHex(const std::string& S) {
  for (const char C : S)
    if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F')))
      return false;
  return !S.empty();
}

bool PasswordFits(TWiFiSecurity Security, const std::string& Value) {
  // Bytes, as the network's key derivation counts them: "ä" is two.
  const std::size_t Length = Value.size();
  switch (Security) {
  case TWiFiSecurity::WPA:
  case TWiFiSecurity::WPA3:
    return (Length >= 8 && Length <= 63) || (Value.size() == 64 && IsHex(Value));
  case TWiFiSecurity::WEP:
    return Length == 5 || Length == 13 ||
           ((Value.size() == 10 || Value.size() == 26) && IsHex(Value));
  case TWiFiSecurity::None:
    break;
  }
  return true;
}

std::string EscapeWiFiValue(const std::string& Value) {
  std::string Out;
  Out.reserve(Value.size());
  for (const char C : Value) {
    if (C == '\\' || C == ';' || C == ',' || C == ':' || C == '"')
      Out += '\\';
    Out += C;
  }
  return Out;
}

} // namespace

bool TWiFiContent::SetSSID(const std::string& Value) {
  FSSID = Value;
  return !Value.empty() && Value.size() <= MaxSSIDBytes;
}

void TWiFiContent::SetSecurity(TWiFiSecurity Value) {
  FSecurity = Value;
}

bool TWiFiContent::SetPassword(const std::string& Value) {
  const bool Valid = PasswordFits(FSecurity, Value);
  FPassword = Valid ? Value : std::string();
  return Valid;
}

void TWiFiContent::SetHidden(bool Value) {
  FHidden = Value;
}

std::string TWiFiContent::GetCode() {
  static const char* const Types[] = {"WPA", "SAE", "WEP", "nopass"};
  FCode = "WIFI:T:";
  FCode += Types[static_cast<int>(FSecurity)];
  FCode += ";S:" + EscapeWiFiValue(FSSID) + ";";
  if (FSecurity != TWiFiSecurity::None)
    FCode += "P:" + EscapeWiFiValue(FPassword) + ";";
  if (FHidden)
    FCode += "H:true;";
  FCode += ";";
  return FCode;
}
