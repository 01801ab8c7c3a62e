// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/CodeContent.h"

#include <string>

// A place on the map, in decimal degrees.
class TGeoContent : public TStringContent {
public:
  // A decimal number: an optional "-" or "+" (not stored), digits, then optionally a point or a
  // comma and more digits; no spaces, no exponent. Latitude passes in [-90, 90], longitude in
  // [-180, 180], both tested at every typed decimal. Stored with a point and at most 7
  // decimals (cut, not rounded: about a centimetre); a rejected or empty value is stored
  // as "0".
  bool SetLatitude(const std::string& Value);
  bool SetLongitude(const std::string& Value);
  // "geo:<latitude>,<longitude>".
  std::string GetCode() override;

private:
  std::string FLatitude = "0", FLongitude = "0";
};

// Splits a pasted pair of coordinates, latitude first, as maps and web pages give them:
// "52.52, 13.40", "52.52 13.40", "52.52,13.40", "52,52; 13,40", "52,52 13,40" and
// "52,52,13,40". True when both parts pass as SetLatitude and SetLongitude take them;
// then Latitude and Longitude get the parts as written, without spaces. Otherwise they
// are left as they were: a single number such as "52,52" (a decimal comma) is no pair.
bool SplitCoordinates(const std::string& Text, std::string& Latitude, std::string& Longitude);
