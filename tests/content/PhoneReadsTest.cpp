// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every new kind as a phone reads it: painted, then decoded and parsed by ZXing's Java
// library, field by field. The typed values hold each format's delimiters.
#include "barcode/BarcodeQR.h"
#include "barcode/SymbolPicture.h"
#include "content/CallContent.h"
#include "content/ContactContent.h"
#include "content/EventContent.h"
#include "content/GeoContent.h"
#include "content/WiFiContent.h"

#include "support/PhoneReader.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace {

using TExpected = std::vector<std::pair<std::string, std::string>>;

struct TCase {
  const char* Why;
  std::string Payload;
  TExpected Fields;
};

QImage Painted(const std::string& Payload) {
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  return SymbolPicture(Barcode.GetModules(), 4, 4);
}

void ExpectPhoneReads(const std::vector<TCase>& Cases) {
  std::vector<QImage> Pictures;
  for (const TCase& Case : Cases)
    Pictures.push_back(Painted(Case.Payload));
  const std::vector<TPhoneFields> Read = ReadAsPhone(Pictures);
  for (std::size_t I = 0; I < Cases.size(); ++I) {
    SCOPED_TRACE(Cases[I].Why);
    EXPECT_EQ(Field(Read[I], "raw"), Cases[I].Payload) << Field(Read[I], "error");
    for (const auto& [Name, Value] : Cases[I].Fields)
      EXPECT_EQ(Field(Read[I], Name), Value) << Name;
  }
}

TCase WiFi(const char* Why, TWiFiSecurity Security, const std::string& SSID,
           const std::string& Password, bool Hidden, TExpected Fields) {
  TWiFiContent Content;
  Content.SetSecurity(Security);
  EXPECT_TRUE(Content.SetSSID(SSID));
  EXPECT_TRUE(Content.SetPassword(Password));
  Content.SetHidden(Hidden);
  return {Why, Content.GetCode(), std::move(Fields)};
}

TEST(PhoneReads, WiFiNameTypePasswordAndHiddenFlag) {
  ExpectPhoneReads({
      WiFi("every delimiter in name and password", TWiFiSecurity::WPA, R"(Gäste;WLAN,"1":\)",
           R"(p;a,s"s:w\rd)", false,
           {{"type", "WIFI"},
            {"ssid", R"(Gäste;WLAN,"1":\)"},
            {"password", R"(p;a,s"s:w\rd)"},
            {"security", "WPA"},
            {"hidden", "false"}}),
      WiFi("spaces kept, hidden WPA3", TWiFiSecurity::WPA3, " Home ", " S:P:H:true ", true,
           {{"ssid", " Home "},
            {"password", " S:P:H:true "},
            {"security", "SAE"},
            {"hidden", "true"}}),
      WiFi("WEP", TWiFiSecurity::WEP, "Alt", "0123456789", false,
           {{"password", "0123456789"}, {"security", "WEP"}}),
      WiFi("open", TWiFiSecurity::None, "Café 😀", "unused", false,
           {{"ssid", "Café 😀"}, {"password", "<none>"}, {"security", "nopass"}}),
  });
}

TEST(PhoneReads, ContactCardFieldByField) {
  TContactContent Card;
  Card.SetFirstName("Zoë");
  Card.SetLastName(R"(Dúbois; Jr, \III)");
  Card.SetOrganization("Müller, Söhne; Co");
  EXPECT_TRUE(Card.SetPhone("+49 (30) 123-45.67"));
  EXPECT_TRUE(Card.SetEMail("zoe;x@mueller.example"));
  Card.SetURL("https://mueller.example/?a=1,2;b");
  Card.SetAddress({"Hauptstraße 1; Hof", "10115 Berlin, Deutschland"});
  Card.SetNote({"Allergies: none,", "C:\\Temp\\x; ok", "日本語"});
  TContactContent OrgOnly;
  OrgOnly.SetOrganization("Acme");
  ExpectPhoneReads({
      {"all fields",
       Card.GetCode(),
       {{"type", "ADDRESSBOOK"},
        {"name", R"(Zoë Dúbois; Jr, \III)"},
        {"org", "Müller, Söhne; Co"},
        {"tel", "+49301234567"},
        {"email", "zoe;x@mueller.example"},
        {"url", "https://mueller.example/?a=1,2;b"},
        {"address", "Hauptstraße 1; Hof\n10115 Berlin, Deutschland"},
        {"note", "Allergies: none,\nC:\\Temp\\x; ok\n日本語"}}},
      {"an organisation alone", OrgOnly.GetCode(), {{"name", "Acme"}, {"org", "Acme"}}},
  });
}

TEST(PhoneReads, NumberAndPlace) {
  TCallContent Call;
  EXPECT_TRUE(Call.SetNumber("+49 (30) 123-45.67"));
  TGeoContent South, Comma;
  EXPECT_TRUE(South.SetLatitude("-33.86881971234"));
  EXPECT_TRUE(South.SetLongitude("-151.2092955"));
  EXPECT_TRUE(Comma.SetLatitude("90"));
  EXPECT_TRUE(Comma.SetLongitude("180,0"));
  ExpectPhoneReads({
      {"call", Call.GetCode(), {{"type", "TEL"}, {"number", "+49301234567"}}},
      {"southern and western, cut to 7 decimals",
       South.GetCode(),
       {{"type", "GEO"}, {"latitude", "-33.8688197"}, {"longitude", "-151.2092955"}}},
      {"the edges, a decimal comma",
       Comma.GetCode(),
       {{"type", "GEO"}, {"latitude", "90.0"}, {"longitude", "180.0"}}},
  });
}

TEST(PhoneReads, EventTextsAndTimes) {
  // Composed in Central European time; the reader gives UTC.
  auto Zone = std::make_unique<TScopedEnv>("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  tzset();
  TEventContent Timed;
  Timed.SetSummary(R"(Sommerfest; Grill, Bier \o/)");
  Timed.SetLocation("Café Größe, Hof; hinten");
  Timed.SetDescription({"Mitbringen: Salat,", "Besteck; Teller", "C:\\Bilder"});
  Timed.SetStart({2026, 7, 1, 18, 30, 0});
  EXPECT_TRUE(Timed.SetEnd({2026, 7, 2, 1, 15, 0}));
  TEventContent AllDay;
  AllDay.SetSummary("Silvester");
  AllDay.SetAllDay(true);
  AllDay.SetStart({2026, 12, 31, 0, 0, 0});
  EXPECT_TRUE(AllDay.SetEnd({2027, 1, 1, 0, 0, 0}));
  const std::vector<TCase> Cases = {
      {"timed",
       Timed.GetCode(),
       {{"type", "CALENDAR"},
        {"summary", R"(Sommerfest; Grill, Bier \o/)"},
        {"location", "Café Größe, Hof; hinten"},
        {"description", "Mitbringen: Salat,\nBesteck; Teller\nC:\\Bilder"},
        {"start", "20260701T163000Z"},
        {"end", "20260701T231500Z"}}},
      {"all day, over two days",
       AllDay.GetCode(),
       {{"summary", "Silvester"}, {"start", "20261231"}, {"end", "20270102"}}},
  };
  Zone.reset();
  tzset();
  ExpectPhoneReads(Cases);
}

} // namespace
