// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/CodeContent.h"

#include <string>

// A place on the map, in decimal degrees.
class TGeoContent : public TStringContent {
public:
  // A decimal number: an optional "-", digits, then optionally a point or a comma and
  // more digits; no spaces, no exponent. Latitude passes in [-90, 90], longitude in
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
