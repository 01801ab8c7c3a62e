// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/GeoContent.h"

#include "content/AsciiText.h"

#include <charconv>
#include <utility>
#include <vector>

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
  // "+52.5" as some maps write a north or east: the payload needs no sign for it.
  if (I < Value.size() && Value[I] == '-')
    Number += Value[I++];
  else if (I < Value.size() && Value[I] == '+')
    ++I;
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

bool IsSpace(char C) {
  return C == ' ' || C == '\t';
}

std::string Trimmed(const std::string& S, const char* Also = "") {
  return TrimmedOf(S, (std::string(" \t") + Also).c_str());
}

// The two halves of Text at the separator, "" for both when there is none.
std::pair<std::string, std::string> Halves(const std::string& Text) {
  const auto At = [&Text](std::size_t Begin, std::size_t End) {
    return std::pair{Trimmed(Text.substr(0, Begin), ","), Trimmed(Text.substr(End), ",")};
  };
  if (const std::size_t Semicolon = Text.find(';'); Semicolon != std::string::npos)
    return At(Semicolon, Semicolon + 1);
  // "52.52, 13.40" and "52,52 13,40": the space separates, a comma beside it too.
  for (std::size_t I = 0; I < Text.size(); ++I)
    if (IsSpace(Text[I]))
      return At(I, I + 1);
  std::vector<std::size_t> Commas;
  for (std::size_t I = 0; I < Text.size(); ++I)
    if (Text[I] == ',')
      Commas.push_back(I);
  // With decimal points the one comma separates; with decimal commas the middle one.
  const bool Points = Text.find('.') != std::string::npos;
  if (Points && Commas.size() == 1)
    return At(Commas[0], Commas[0] + 1);
  if (!Points && Commas.size() == 3)
    return At(Commas[1], Commas[1] + 1);
  return {};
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

bool SplitCoordinates(const std::string& Text, std::string& Latitude, std::string& Longitude) {
  const auto [First, Second] = Halves(Trimmed(Text));
  TGeoContent Check;
  if (!Check.SetLatitude(First) || !Check.SetLongitude(Second))
    return false;
  Latitude = First;
  Longitude = Second;
  return true;
}
