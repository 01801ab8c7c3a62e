// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A place on the map (TGeoContent); read back by ReadLocation (content/GeoRead.cpp).
#include "content/KindRecord.h"

#include "content/GeoContent.h"
#include "content/ReadHelpers.h"

namespace {

// A place given whole in the latitude ("52.52, 13.40") fills both, as the window's paste
// does, when no longitude stands beside it.
std::string ComposeLocation(TFieldReader& Read) {
  std::string Latitude = Read.Line("latitude"), Longitude = Read.Line("longitude");
  if (Longitude.empty())
    SplitCoordinates(Latitude, Latitude, Longitude);
  TGeoContent Content;
  Read.Check(Content.SetLatitude(Latitude), "latitude");
  Read.Check(Content.SetLongitude(Longitude), "longitude");
  return Content.GetCode();
}

// "latitude, longitude".
std::string CaptionLocation(const TFieldReader& Read, const TTranslate&) {
  return Joined(Read.Trimmed("latitude"), ", ", Read.Trimmed("longitude"));
}

} // namespace

const TKindRecord& LocationKind() {
  static const TKindRecord Record{
      {"location",
       {"pixmark.kind.location.name", "Location"},
       {Required("latitude", true,
                 {"pixmark_main.string_latitude",
                  "Please enter the latitude in degrees from -90 to 90, such as 52.5163!"},
                 {"pixmark.kind.location.latitude.hint", "Type the latitude"})
            .AlsoCalled({"lat"}),
        Required("longitude", true,
                 {"pixmark_main.string_longitude",
                  "Please enter the longitude in degrees from -180 to 180, such as 13.3777!"},
                 {"pixmark.kind.location.longitude.hint", "Type the longitude"})
            .AlsoCalled({"lon", "lng"})},
       "latitude"},
      ComposeLocation,
      CaptionLocation,
      ReadLocation,
      7, // reading rank
      {}};
  return Record;
}
