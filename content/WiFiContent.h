// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/CodeContent.h"

#include <string>

// The longest network name (SSID) an access point can have, in bytes.
constexpr std::size_t MaxSSIDBytes = 32;

// The security of a Wi-Fi network, in the order of the window's list.
enum class TWiFiSecurity { WPA, WPA3, WEP, None };

// A network to join: "WIFI:T:<WPA|SAE|WEP|nopass>;S:<name>;P:<password>;H:true;;".
class TWiFiContent : public TStringContent {
public:
  // The network name; fails when empty or longer than the 32 bytes that 802.11 allows (in
  // UTF-8: "é" is two). Stored as given, nothing trimmed.
  bool SetSSID(const std::string& Value);
  void SetSecurity(TWiFiSecurity Value);
  // Checked against the security set before (set that first): WPA and WPA3 take 8 to 63
  // bytes of UTF-8 or 64 hex digits, WEP 5 or 13 bytes or 10 or 26 hex digits, an open
  // network anything (it is not written). A rejected password is stored empty.
  bool SetPassword(const std::string& Value);
  void SetHidden(bool Value);

  // T is always written (iPhones ignore a code without it), P only for a secured
  // network, H only for a hidden one. In S and P the characters \ ; , : " are escaped
  // with a backslash, so a scanner splits the fields where they end.
  std::string GetCode() override;

private:
  std::string FSSID, FPassword;
  TWiFiSecurity FSecurity = TWiFiSecurity::WPA;
  bool FHidden = false;
};
