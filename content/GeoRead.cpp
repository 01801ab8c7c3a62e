// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads "geo:" places back: TGeoContent's "geo:latitude,longitude", and RFC 5870's
// altitude and parameters and Android's "?q=" as other generators write them.
#include "content/ReadHelpers.h"

namespace {

// Degrees as the page takes them: without spaces and a leading "+".
std::string Degrees(const std::string& Text) {
  std::string Value = TrimAscii(Text);
  if (!Value.empty() && Value[0] == '+')
    Value.erase(0, 1);
  return Value;
}

std::vector<std::string> Split(const std::string& Text, char Separator) {
  std::vector<std::string> Parts(1);
  for (const char C : Text) {
    if (C == Separator)
      Parts.emplace_back();
    else
      Parts.back() += C;
  }
  return Parts;
}

bool IsDecimal(const std::string& Text) {
  std::size_t I = Text[0] == '-' ? 1 : 0, Digits = 0;
  for (; I < Text.size() && Text[I] >= '0' && Text[I] <= '9'; ++I)
    ++Digits;
  if (I < Text.size() && Text[I] == '.')
    for (++I; I < Text.size() && Text[I] >= '0' && Text[I] <= '9'; ++I)
      ++Digits;
  return Digits > 0 && I == Text.size();
}

// "52.52,13.40" or "52.52,13.40(Label)" of a "?q=": the place and whether it had a label.
bool QueryPlace(const std::string& Query, std::string& Latitude, std::string& Longitude,
                bool& Labelled) {
  const std::size_t Open = Query.find('(');
  const std::vector<std::string> Parts = Split(Query.substr(0, Open), ',');
  if (Parts.size() != 2)
    return false;
  const std::string A = Degrees(Parts[0]), B = Degrees(Parts[1]);
  if (A.empty() || B.empty() || !IsDecimal(A) || !IsDecimal(B))
    return false;
  Latitude = A;
  Longitude = B;
  Labelled = Open != std::string::npos && Query.find_first_not_of(" ()", Open) != std::string::npos;
  return true;
}

bool IsZero(const std::string& Degrees) {
  return Degrees.empty() || Degrees.find_first_not_of("-0.") == std::string::npos;
}

} // namespace

bool ReadLocation(const std::string& Payload, TReadPayload& Read) {
  if (!StartsNoCase(Payload, "geo:"))
    return false;
  Read = StartRead("location");
  const std::string Rest = Payload.substr(4);
  const std::size_t Query = Rest.find('?');
  const std::vector<std::string> Parts = Split(Rest.substr(0, Query), ';');
  const std::vector<std::string> Coordinates = Split(Parts.front(), ',');
  std::string Latitude = Degrees(Coordinates[0]);
  std::string Longitude = Coordinates.size() > 1 ? Degrees(Coordinates[1]) : std::string();
  if (Coordinates.size() > 2 && !TrimAscii(Coordinates[2]).empty())
    AddNotKept(Read, NotKept::Altitude.Text);
  for (std::size_t I = 1; I < Parts.size(); ++I) {
    const std::string Name = LowerAscii(TrimAscii(Parts[I].substr(0, Parts[I].find('='))));
    if (Name == "u")
      AddNotKept(Read, NotKept::LocationUncertainty.Text);
    else if (Name != "crs" && !Name.empty())
      AddNotKept(Read, NamedPhrase(NotKept::GeoParameter.Text, Name));
  }
  if (Query != std::string::npos) {
    for (const TNameValue& Parameter : QueryParameters(Rest.substr(Query + 1))) {
      if (Parameter.Name == "q") {
        std::string QueryLatitude, QueryLongitude;
        bool Labelled = false;
        const std::string Value = PercentDecoded(Parameter.Value, true);
        if (!QueryPlace(Value, QueryLatitude, QueryLongitude, Labelled)) {
          if (!TrimAscii(Value).empty())
            AddNotKept(Read, NotKept::MapSearch.Text);
          continue;
        }
        // Android's "geo:0,0?q=lat,lon(Label)" puts the place in the query.
        if (IsZero(Latitude) && IsZero(Longitude)) {
          Latitude = QueryLatitude;
          Longitude = QueryLongitude;
        }
        if (Labelled)
          AddNotKept(Read, NotKept::PlaceName.Text);
      } else if (Parameter.Name != "z") {
        AddNotKept(Read, NamedPhrase(NotKept::GeoParameter.Text, Parameter.Name));
      }
    }
  }
  // "NaN", "inf" and other words are no place: left out, with a note that shows them.
  const auto Keep = [&Read](const char* Key, const char* Phrase, const std::string& Degrees) {
    if (Degrees.empty() || IsDecimal(Degrees))
      Read.Values[Key] = Degrees;
    else
      AddNotKept(Read, NamedPhrase(Phrase, Degrees));
  };
  Keep("latitude", NotKept::Latitude.Text, Latitude);
  Keep("longitude", NotKept::Longitude.Text, Longitude);
  return true;
}
