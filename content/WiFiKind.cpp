// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A Wi-Fi network to join (TWiFiContent); read back by ReadWiFi (content/WiFiRead.cpp).
#include "content/KindRecord.h"

#include "content/AsciiText.h"
#include "content/ReadHelpers.h"
#include "content/WiFiContent.h"

#include <optional>
#include <utility>

namespace {

// The window's messages keep their catalogue keys, so their translations keep working.
const TResourceString WiFiSSID{"pixmark_main.string_wifi_ssid",
                               "Please enter the name of the network!"};
const TResourceString WiFiSSIDLong{
    "pixmark.kind.wifi.ssid.long",
    "A network name has at most 32 bytes (an accented letter takes two, an emoji four)!"};
const TResourceString WiFiWPA{
    "pixmark_main.string_wifi_wpa",
    "A WPA password has 8 to 63 bytes (an accented letter takes two) or 64 hexadecimal digits!"};
const TResourceString WiFiWEP{"pixmark_main.string_wifi_wep",
                              "A WEP key has 5 or 13 characters or 10 or 26 hexadecimal digits!"};
const TResourceString WiFiCaption{"pixmark.kind.wifi.caption", "Network: %1"};

// The security by the names routers, phones and the window's list give it: empty is the
// first choice, WPA; none for a name that is none of them.
std::optional<TWiFiSecurity> SecurityNamed(const std::string& Name) {
  static const std::pair<const char*, TWiFiSecurity> Names[] = {
      {"", TWiFiSecurity::WPA},
      {"wpa", TWiFiSecurity::WPA},
      {"wpa2", TWiFiSecurity::WPA},
      {"wpa/wpa2", TWiFiSecurity::WPA},
      {"wpa2/wpa3", TWiFiSecurity::WPA}, // a transition network takes WPA2 phones too
      {"wpa/wpa2/wpa3", TWiFiSecurity::WPA},
      {"psk", TWiFiSecurity::WPA},
      {"wpa-psk", TWiFiSecurity::WPA},
      {"wpa2-psk", TWiFiSecurity::WPA},
      {"wpa3", TWiFiSecurity::WPA3},
      {"wpa3 only", TWiFiSecurity::WPA3},
      {"sae", TWiFiSecurity::WPA3},
      {"wpa3-sae", TWiFiSecurity::WPA3},
      {"wep", TWiFiSecurity::WEP},
      {"none", TWiFiSecurity::None},
      {"open", TWiFiSecurity::None},
      {"nopass", TWiFiSecurity::None}};
  const std::string Lower = LowerAscii(Name);
  for (const auto& [Known, Security] : Names)
    if (Lower == Known)
      return Security;
  return std::nullopt;
}

std::string ComposeWiFi(TFieldReader& Read) {
  TWiFiContent Content;
  // The name and the password keep their spaces: they are part of them.
  const std::string SSID = Read.Raw("ssid");
  Read.Check(Content.SetSSID(SSID), "ssid", SSID.empty() ? WiFiSSID : WiFiSSIDLong);
  if (const auto Security = SecurityNamed(Read.Trimmed("security"))) {
    Content.SetSecurity(*Security);
    const bool WEP = *Security == TWiFiSecurity::WEP;
    Read.Check(Content.SetPassword(Read.Raw("password")), "password", WEP ? WiFiWEP : WiFiWPA);
  } else {
    Read.Fail("security");
  }
  Content.SetHidden(Read.Flag("hidden"));
  return Content.GetCode();
}

// The name alone: the password never goes on paper.
std::string CaptionWiFi(const TFieldReader& Read, const TTranslate& Translate) {
  const std::string SSID = Read.Trimmed("ssid");
  if (SSID.empty())
    return {};
  std::string Text = Translate(WiFiCaption);
  const std::size_t At = Text.find("%1");
  if (At != std::string::npos)
    Text.replace(At, 2, SSID);
  return Text;
}

} // namespace

const TKindRecord& WiFiKind() {
  static const TKindRecord Record{
      {"wifi",
       {"pixmark.kind.wifi.name", "Wi-Fi network"},
       {Required("ssid", false, WiFiSSID, {"pixmark.kind.wifi.ssid.hint", "Type the network name"})
            .AlsoCalled({"network", "wifi"}),
        Checked("password", WiFiWPA),
        Ruled("security", TFieldType::Choice,
              {"pixmark.kind.wifi.security.message",
               "Please choose wpa (or wpa2, wpa/wpa2, wpa2/wpa3, psk), wpa3 (or sae), wep or none "
               "(or open)!"},
              {"wpa", "wpa3", "wep", "none"}),
        Ruled(
            "hidden", TFieldType::Flag,
            {"pixmark.kind.wifi.hidden.message", "Please write yes or no for a hidden network!"})},
       "ssid"},
      ComposeWiFi,
      CaptionWiFi,
      ReadWiFi,
      1, // reading rank
      {WiFiWEP, WiFiSSIDLong, WiFiCaption}};
  return Record;
}
