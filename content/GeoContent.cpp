// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/GeoContent.h"

#include <charconv>

namespace {

constexpr std::size_t MaxDecimals = 7;

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// Target becomes Value with a point and at most MaxDecimals decimals, or "0" when Value
// is no decimal number within [-Limit, Limit].
bool CheckDegrees(std::string& Target, const std::string& Value, double Limit) {
  Target = "0";
  std::string Number;
  std::size_t I = 0;
  if (I < Value.size() && Value[I] == '-')
    Number += Value[I++];
  const std::size_t IntegerStart = I;
  while (I < Value.size() && IsDigit(Value[I]))
    Number += Value[I++];
  if (I == IntegerStart)
    return false;
  std::string Decimals;
  if (I < Value.size() && (Value[I] == '.' || Value[I] == ',')) {
    ++I;
    while (I < Value.size() && IsDigit(Value[I]))
      Decimals += Value[I++];
  }
  if (I != Value.size())
    return false;
  // Whole typed value against the range: 90.00000001 is out even though it is cut to 90.
  const std::string Full = Number + "." + Decimals + "0";
  double Degrees = 0;
  const auto [End, Error] = std::from_chars(Full.data(), Full.data() + Full.size(), Degrees);
  if (Error != std::errc() || End != Full.data() + Full.size() || Degrees < -Limit ||
      Degrees > Limit)
    return false;
  if (Decimals.size() > MaxDecimals)
    Decimals.resize(MaxDecimals);
  Target = Decimals.empty() ? Number : Number + "." + Decimals;
  return true;
}

} // namespace

bool TGeoContent::SetLatitude(const std::string& Value) {
  return CheckDegrees(FLatitude, Value, 90);
}

bool TGeoContent::SetLongitude(const std::string& Value) {
  return CheckDegrees(FLongitude, Value, 180);
}

std::string TGeoContent::GetCode() {
  FCode = "geo:" + FLatitude + "," + FLongitude;
  return FCode;
}
