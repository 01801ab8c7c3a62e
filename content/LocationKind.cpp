// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A place on the map (TGeoContent); read back by ReadLocation (content/GeoRead.cpp).
#include "content/KindRecord.h"

#include "content/GeoContent.h"
#include "content/ReadHelpers.h"

namespace {

std::string ComposeLocation(TFieldReader& Read) {
  TGeoContent Content;
  Read.Check(Content.SetLatitude(Read.Line("latitude")), "latitude");
  Read.Check(Content.SetLongitude(Read.Line("longitude")), "longitude");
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
