// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads "WIFI:T:WPA;S:name;P:password;H:true;;" back, as TWiFiContent writes it and as
// phones take what other generators write.
#include "content/ReadHelpers.h"
#include "content/WiFiContent.h"

namespace {

// Pixmark's security choice for a T value; Enterprise is set for an EAP network, which
// the page cannot sign in to.
std::string Security(const std::string& Type, bool HasPassword, bool& Enterprise, bool& Known) {
  const std::string T = LowerAscii(TrimAscii(Type));
  Enterprise = T.find("eap") != std::string::npos;
  Known = true;
  if (T.empty())
    return HasPassword ? "wpa" : "none";
  if (T == "nopass" || T == "none" || T == "open")
    return "none";
  if (T == "wep")
    return "wep";
  if (T == "sae" || T == "wpa3")
    return "wpa3";
  if (T == "wpa" || T == "wpa2" || T == "wpa/wpa2" || T == "wpa2/wpa3" || T == "wpa-psk" ||
      T == "wpa2-psk" || Enterprise)
    return "wpa";
  Known = false;
  return "wpa";
}

bool IsTrue(const std::string& Value) {
  const std::string V = LowerAscii(TrimAscii(Value));
  return V == "true" || V == "1" || V == "yes";
}

} // namespace

bool ReadWiFi(const std::string& Payload, TReadPayload& Read) {
  if (!StartsNoCase(Payload, "WIFI:"))
    return false;
  bool HasSSID = false, HasType = false, HasPassword = false, HasHidden = false;
  std::string Type, Password, Hidden, SSID;
  std::vector<std::string> Others;
  for (const TTaggedField& Field : TaggedFields(Payload.substr(5), true)) {
    // The first of each wins, as on phones.
    if (Field.Key == "S" && !HasSSID) {
      SSID = Field.Value;
      HasSSID = true;
    } else if (Field.Key == "T" && !HasType) {
      Type = Field.Value;
      HasType = true;
    } else if (Field.Key == "P" && !HasPassword) {
      Password = Field.Value;
      HasPassword = true;
    } else if (Field.Key == "H" && !HasHidden) {
      Hidden = Field.Value;
      HasHidden = true;
    } else if (Field.Key != "S" && Field.Key != "T" && Field.Key != "P" && Field.Key != "H") {
      Others.push_back(Field.Key);
    }
  }
  if (!HasSSID)
    return false;
  Read = StartRead("wifi");
  bool Enterprise = false, Known = true;
  Read.Values["ssid"] = SSID;
  // Kept whole, so the page names what the code holds; no access point has such a name.
  if (SSID.size() > MaxSSIDBytes)
    AddNotKept(Read, NotKept::LongNetworkName.Text);
  Read.Values["password"] = Password;
  Read.Values["security"] = Security(Type, !Password.empty(), Enterprise, Known);
  Read.Values["hidden"] = IsTrue(Hidden) ? "true" : "false";
  if (!Known)
    AddNotKept(Read, NamedPhrase(NotKept::WiFiSecurity.Text, TrimAscii(Type)));
  for (const std::string& Key : Others) {
    // The sign-in fields of an EAP network (method, identity, anonymous identity, phase 2).
    if (Key == "E" || Key == "I" || Key == "A" || Key == "PH2" || Enterprise)
      Enterprise = true;
    else
      AddNotKept(Read, NamedPhrase(NotKept::WiFiField.Text, Key));
  }
  if (Enterprise)
    AddNotKept(Read, NotKept::WiFiEnterprise.Text);
  return true;
}
