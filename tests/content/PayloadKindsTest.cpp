// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/CallContent.h"
#include "content/ContactContent.h"
#include "content/EventContent.h"
#include "content/GeoContent.h"
#include "content/WiFiContent.h"

#include "support/CentralEuropeanTime.h"

#include <gtest/gtest.h>

namespace {

const std::string CRLF = "\r\n";

TEST(WiFiContent, ChecksThePasswordAgainstTheSecurity) {
  const std::string Hex64(64, 'a'), Umlauts8 = "äöüäöüäö";
  const struct {
    TWiFiSecurity Security;
    std::string Password;
    bool Valid;
    const char* Why;
  } Cases[] = {
      {TWiFiSecurity::WPA, "1234567", false, "7 characters"},
      {TWiFiSecurity::WPA, "12345678", true, "8 characters"},
      {TWiFiSecurity::WPA, std::string(63, 'x'), true, "63 characters"},
      {TWiFiSecurity::WPA, std::string(64, 'x'), false, "64 characters that are no key"},
      {TWiFiSecurity::WPA, Hex64, true, "a 64-digit hex key"},
      {TWiFiSecurity::WPA, Hex64 + "a", false, "65 hex digits"},
      {TWiFiSecurity::WPA, "", false, "nothing"},
      {TWiFiSecurity::WPA, Umlauts8, true, "8 umlauts, 16 bytes"},
      {TWiFiSecurity::WPA3, "short", false, "WPA3 has the WPA rule"},
      {TWiFiSecurity::WEP, "abcde", true, "5 characters"},
      {TWiFiSecurity::WEP, "abcdefghijklm", true, "13 characters"},
      {TWiFiSecurity::WEP, "abcdef", false, "6 characters"},
      {TWiFiSecurity::WEP, "0123456789", true, "10 hex digits"},
      {TWiFiSecurity::WEP, "ghijklmnop", false, "10 characters that are not hex"},
      {TWiFiSecurity::WEP, std::string(26, 'F'), true, "26 hex digits"},
      {TWiFiSecurity::None, "", true, "an open network needs none"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    TWiFiContent Content;
    ASSERT_TRUE(Content.SetSSID("n"));
    Content.SetSecurity(Case.Security);
    EXPECT_EQ(Content.SetPassword(Case.Password), Case.Valid);
    if (Case.Security != TWiFiSecurity::None) {
      const std::string Stored = ";P:" + (Case.Valid ? Case.Password : "") + ";";
      EXPECT_NE(Content.GetCode().find(Stored), std::string::npos) << Content.GetCode();
    }
  }
}

TEST(WiFiContent, WritesTheTypeAlwaysAndEscapesNameAndPassword) {
  const struct {
    TWiFiSecurity Security;
    bool Hidden;
    std::string SSID, Password, Code;
    const char* Why;
  } Cases[] = {
      {TWiFiSecurity::WPA, false, "Home", "secret12", "WIFI:T:WPA;S:Home;P:secret12;;", "WPA"},
      {TWiFiSecurity::WPA3, true, "Home", "secret12", "WIFI:T:SAE;S:Home;P:secret12;H:true;;",
       "WPA3 only, hidden"},
      {TWiFiSecurity::WEP, false, "Home", "abcde", "WIFI:T:WEP;S:Home;P:abcde;;", "WEP"},
      {TWiFiSecurity::None, false, "Café", "ignored", "WIFI:T:nopass;S:Café;;",
       "open: no password"},
      {TWiFiSecurity::WPA, false, R"(a\b;c,d:e"f)", R"( p;w:\ ")",
       R"(WIFI:T:WPA;S:a\\b\;c\,d\:e\"f;P: p\;w\:\\ \";;)", "delimiters escaped, spaces kept"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    TWiFiContent Content;
    Content.SetSecurity(Case.Security);
    EXPECT_TRUE(Content.SetSSID(Case.SSID));
    EXPECT_TRUE(Content.SetPassword(Case.Password));
    Content.SetHidden(Case.Hidden);
    EXPECT_EQ(Content.GetCode(), Case.Code);
  }
  TWiFiContent Content;
  EXPECT_FALSE(Content.SetSSID(""));
  EXPECT_FALSE(Content.SetPassword("short"));
  EXPECT_EQ(Content.GetCode(), "WIFI:T:WPA;S:;P:;;");
}

TEST(PhoneNumber, TakesDigitsWithOneLeadingPlusAndVisualSeparators) {
  const struct {
    const char* Number;
    bool Valid;
    const char* Dialled;
  } Cases[] = {
      {"+49 (30) 123-45.67", true, "+49301234567"},
      {"030 123", true, "030123"},
      {"", false, "000"},
      {"+", false, "000"},
      {"()", false, "000"},
      {"1+2", false, "000"},
      {"++49", false, "000"},
      {" +49", false, "000"},
      {"12a", false, "000"},
      {"12/34", true, "1234"},
      {"١٢٣", false, "000"}, // Arabic-Indic digits are not ASCII digits
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Number);
    TCallContent Call;
    EXPECT_EQ(Call.SetNumber(Case.Number), Case.Valid);
    EXPECT_EQ(Call.GetCode(), std::string("tel:") + Case.Dialled);
    TContactContent Contact;
    EXPECT_EQ(Contact.SetPhone(Case.Number), Case.Valid || !*Case.Number) << "empty is no number";
  }
}

TEST(ContactContent, WritesOnlyTheGivenFieldsEscaped) {
  TContactContent Content;
  Content.SetFirstName("Jürgen");
  Content.SetLastName(R"(Dóe; Jr\, II)");
  Content.SetOrganization("Acme; Inc");
  EXPECT_TRUE(Content.SetPhone("+49 (30) 123"));
  EXPECT_TRUE(Content.SetEMail("jd@acme.example"));
  Content.SetURL("https://acme.example/a?b=1,2;c");
  Content.SetAddress({"Hauptstr. 1", "10115 Berlin, Germany"});
  Content.SetNote({"line 1", "", "C:\\Temp; ok"});
  EXPECT_EQ(Content.GetCode(),
            "BEGIN:VCARD" + CRLF + "VERSION:3.0" + CRLF + R"(N:Dóe\; Jr\\\, II;Jürgen;;;)" + CRLF +
                R"(FN:Jürgen Dóe\; Jr\\\, II)" + CRLF + R"(ORG:Acme\; Inc)" + CRLF +
                "TEL;TYPE=CELL:+4930123" + CRLF + "EMAIL:jd@acme.example" + CRLF +
                "URL:https://acme.example/a?b=1,2;c" + CRLF +
                R"(ADR:;;Hauptstr. 1\n10115 Berlin\, Germany;;;;)" + CRLF +
                R"(NOTE:line 1\n\nC:\\Temp\; ok)" + CRLF + "END:VCARD" + CRLF);
}

TEST(ContactContent, NeedsANameAndChecksNumberAndAddress) {
  const std::string Begin = "BEGIN:VCARD" + CRLF + "VERSION:3.0" + CRLF, End = "END:VCARD" + CRLF;
  TContactContent Content;
  EXPECT_FALSE(Content.HasName());
  EXPECT_EQ(Content.GetCode(), Begin + End);
  Content.SetAddress({"", ""});
  Content.SetNote({""});
  EXPECT_EQ(Content.GetCode(), Begin + End) << "empty memos write nothing";

  Content.SetOrganization("Acme");
  EXPECT_TRUE(Content.HasName());
  EXPECT_EQ(Content.GetCode(), Begin + "FN:Acme" + CRLF + "ORG:Acme" + CRLF + End)
      << "without a name the organisation is the formatted name";
  Content.SetOrganization("");
  Content.SetLastName("Doe");
  EXPECT_TRUE(Content.HasName());
  EXPECT_EQ(Content.GetCode(), Begin + "N:Doe;;;;" + CRLF + "FN:Doe" + CRLF + End);

  EXPECT_FALSE(Content.SetPhone("call me"));
  EXPECT_FALSE(Content.SetEMail("nobody"));
  EXPECT_EQ(Content.GetCode(), Begin + "N:Doe;;;;" + CRLF + "FN:Doe" + CRLF + "TEL;TYPE=CELL:000" +
                                   CRLF + "EMAIL:ERROR@AddressE" + CRLF + End);
  EXPECT_TRUE(Content.SetPhone(""));
  EXPECT_TRUE(Content.SetEMail(""));
  EXPECT_EQ(Content.GetCode(), Begin + "N:Doe;;;;" + CRLF + "FN:Doe" + CRLF + End);
}

TEST(GeoContent, KeepsTheTypedDegreesUpToSevenDecimals) {
  const struct {
    const char* Typed;
    bool Latitude; // passes as latitude; every row here passes as longitude unless noted
    bool Longitude;
    const char* Stored;
  } Cases[] = {
      {"52.5200066", true, true, "52.5200066"},
      {"52,52", true, true, "52.52"},
      {"-33.86881971234", true, true, "-33.8688197"},
      {"0000052.1", true, true, "0000052.1"},
      {"52.", true, true, "52"},
      {"90", true, true, "90"},
      {"-90.0000000", true, true, "-90.0000000"},
      {"90.00000001", false, true, "90.0000000"},
      {"-180", false, true, "-180"},
      {"180.000000001", false, false, "0"},
      {"", false, false, "0"},
      {".5", false, false, "0"},
      {"1e2", false, false, "0"},
      {" 52", false, false, "0"},
      {"52.5.1", false, false, "0"},
      {"+5", true, true, "5"}, // north or east, as some maps write it
      {"+", false, false, "0"},
      {"+-5", false, false, "0"},
      {"-+5", false, false, "0"},
      {"--1", false, false, "0"},
      {"-", false, false, "0"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    TGeoContent Content;
    EXPECT_EQ(Content.SetLatitude(Case.Typed), Case.Latitude);
    EXPECT_TRUE(Content.SetLongitude("13.4"));
    EXPECT_EQ(Content.GetCode(),
              std::string("geo:") + (Case.Latitude ? Case.Stored : "0") + ",13.4");
    EXPECT_TRUE(Content.SetLatitude("1"));
    EXPECT_EQ(Content.SetLongitude(Case.Typed), Case.Longitude);
    EXPECT_EQ(Content.GetCode(), std::string("geo:1,") + (Case.Longitude ? Case.Stored : "0"));
  }
}

class EventContentTest : public TCentralEuropeanTimeTest {};

TEST_F(EventContentTest, WritesUTCTimesOrDatesAndEscapedTexts) {
  const struct {
    TLocalDateTime Start, End;
    bool AllDay;
    const char* Times;
    const char* Why;
  } Cases[] = {
      {{2026, 7, 1, 18, 30, 0},
       {2026, 7, 1, 20, 0, 5},
       false,
       "DTSTART:20260701T163000Z\r\nDTEND:20260701T180005Z\r\n",
       "summer time"},
      {{2026, 1, 15, 0, 30, 0},
       {2026, 1, 15, 0, 30, 0},
       false,
       "DTSTART:20260114T233000Z\r\nDTEND:20260114T233000Z\r\n",
       "winter, the day before in UTC"},
      {{2026, 10, 24, 12, 0, 0},
       {2026, 10, 25, 12, 0, 0},
       false,
       "DTSTART:20261024T100000Z\r\nDTEND:20261025T110000Z\r\n",
       "across the change of clocks"},
      {{2026, 12, 31, 23, 0, 0},
       {2026, 12, 31, 1, 0, 0},
       true,
       "DTSTART;VALUE=DATE:20261231\r\nDTEND;VALUE=DATE:20270101\r\n",
       "one day, the end exclusive; the hours do not count"},
      {{2028, 2, 27, 0, 0, 0},
       {2028, 2, 28, 0, 0, 0},
       true,
       "DTSTART;VALUE=DATE:20280227\r\nDTEND;VALUE=DATE:20280229\r\n",
       "leap year"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    TEventContent Content;
    Content.SetSummary(R"(Meet; greet, \o/)");
    Content.SetLocation("Café Ålborg, 1st floor");
    Content.SetDescription({"Bring:", "cake;", ""});
    Content.SetAllDay(Case.AllDay);
    Content.SetStart(Case.Start);
    EXPECT_TRUE(Content.SetEnd(Case.End));
    EXPECT_EQ(Content.GetCode(), "BEGIN:VEVENT\r\n"
                                 "SUMMARY:Meet\\; greet\\, \\\\o/\r\n" +
                                     std::string(Case.Times) +
                                     "LOCATION:Café Ålborg\\, 1st floor\r\n"
                                     "DESCRIPTION:Bring:\\ncake\\;\\n\r\n"
                                     "END:VEVENT\r\n");
  }
}

TEST_F(EventContentTest, AnEndBeforeTheStartIsRejected) {
  TEventContent Content;
  Content.SetStart({2026, 5, 2, 10, 0, 0});
  EXPECT_FALSE(Content.SetEnd({2026, 5, 2, 9, 59, 59}));
  EXPECT_EQ(Content.GetCode(),
            "BEGIN:VEVENT\r\nDTSTART:20260502T080000Z\r\nDTEND:20260502T080000Z\r\nEND:VEVENT\r\n")
      << "the start stands in for a rejected end";
  Content.SetAllDay(true);
  EXPECT_TRUE(Content.SetEnd({2026, 5, 2, 9, 0, 0})) << "the same day, whatever the hour";
  EXPECT_FALSE(Content.SetEnd({2026, 5, 1, 23, 0, 0}));
}

TEST(GeoContent, SplitsAPastedPairOfCoordinates) {
  const struct {
    const char* Pasted;
    const char* Latitude; // nullptr: no pair
    const char* Longitude;
    const char* Why;
  } Cases[] = {
      {"52.52, 13.40", "52.52", "13.40", "as maps copy it"},
      {"52.52 13.40", "52.52", "13.40", "a space alone"},
      {"52.52,13.40", "52.52", "13.40", "a comma alone, decimal points"},
      {" -33.86881 ,\t151.2093 ", "-33.86881", "151.2093", "spaces around the comma"},
      {"52,52; 13,40", "52,52", "13,40", "decimal commas, a semicolon"},
      {"52,52 13,40", "52,52", "13,40", "decimal commas, a space"},
      {"52,52,13,40", "52,52", "13,40", "decimal commas only: the middle one"},
      {"52,52", nullptr, nullptr, "one number with a decimal comma"},
      {"52.52", nullptr, nullptr, "one number"},
      {"95.0, 13.4", nullptr, nullptr, "no latitude"},
      {"52.5, 190", nullptr, nullptr, "no longitude"},
      {"52.5, 13.4, 7", nullptr, nullptr, "three numbers"},
      {"52.5 N, 13.4 E", nullptr, nullptr, "letters"},
      {"", nullptr, nullptr, "nothing"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    std::string Latitude = "old", Longitude = "old";
    EXPECT_EQ(SplitCoordinates(Case.Pasted, Latitude, Longitude), Case.Latitude != nullptr);
    EXPECT_EQ(Latitude, Case.Latitude ? Case.Latitude : "old");
    EXPECT_EQ(Longitude, Case.Longitude ? Case.Longitude : "old");
  }
}

} // namespace
