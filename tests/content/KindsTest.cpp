// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The kind descriptions as the command line and batch columns name them, and Compose
// giving the window's payloads and messages.
#include "content/Kinds.h"
#include "barcode/BarcodeQR.h"
#include "barcode/SymbolPicture.h"

#include "support/PhoneReader.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <set>

namespace {

std::string Keys(const TKindDescription& Kind) {
  std::string Out;
  for (const TFieldDescription& Field : Kind.Fields)
    Out += (Out.empty() ? "" : " ") + std::string(Field.Key);
  return Out;
}

TEST(Kinds, IdsAndFieldKeysInPageOrder) {
  const std::pair<const char*, const char*> Expected[] = {
      {"text", "text"},
      {"url", "address store"},
      {"sms", "phone message"},
      {"email", "to cc bcc subject body"},
      {"wifi", "ssid password security hidden"},
      {"contact", "first-name last-name phone email organization url address note"},
      {"call", "number"},
      {"location", "latitude longitude"},
      {"event", "summary location start end all-day description"},
  };
  ASSERT_EQ(Kinds().size(), std::size(Expected));
  for (std::size_t I = 0; I < Kinds().size(); ++I) {
    SCOPED_TRACE(Expected[I].first);
    EXPECT_STREQ(Kinds()[I].Id, Expected[I].first);
    EXPECT_EQ(Keys(Kinds()[I]), Expected[I].second);
    EXPECT_EQ(FindKind(Expected[I].first), &Kinds()[I]);
    EXPECT_NE(Kinds()[I].Field(Kinds()[I].MainField), nullptr) << "the positional field";
  }
  EXPECT_EQ(FindKind("WiFi"), nullptr);
  const TFieldDescription* Security = FindKind("wifi")->Field("security");
  ASSERT_NE(Security, nullptr);
  EXPECT_EQ(Security->Type, TFieldType::Choice);
  ASSERT_EQ(Security->Choices.size(), 4u);
  EXPECT_STREQ(Security->Choices[0], "wpa");
  EXPECT_STREQ(Security->Choices[3], "none");
}

TEST(Kinds, EveryTextOnceWithAKeyOfItsStyle) {
  std::set<std::string> Keys;
  for (const TResourceString& Text : AllKindTexts()) {
    SCOPED_TRACE(Text.Key);
    ASSERT_TRUE(Text.Key && Text.Text && *Text.Text);
    EXPECT_TRUE(Keys.insert(Text.Key).second) << "listed twice";
    const std::string Key = Text.Key;
    EXPECT_TRUE(Key.rfind("pixmark.kind.", 0) == 0 || Key.rfind("pixmark_main.string_", 0) == 0);
  }
  for (const TKindDescription& Kind : Kinds()) {
    EXPECT_TRUE(Keys.count(Kind.Name.Key)) << Kind.Id;
    for (const TFieldDescription& Field : Kind.Fields) {
      SCOPED_TRACE(Field.Key);
      EXPECT_TRUE(!Field.Message.Key || Keys.count(Field.Message.Key));
      // The store row stands in for the required address when it is the page's chosen row.
      const bool StandsIn = std::string(Kind.Id) == "url" && std::string(Field.Key) == "store";
      EXPECT_EQ(Field.Required || StandsIn, Field.Hint.Key != nullptr)
          << "a required field has a hint";
    }
  }
  // The window's catalogue keeps translating the messages it already had.
  EXPECT_TRUE(Keys.count("pixmark_main.string_wifi_wep"));
  EXPECT_TRUE(Keys.count("pixmark.kind.wifi.ssid.hint"));
}

struct TComposeCase {
  const char* Why;
  const char* Kind;
  TFieldValues Values;
  std::string Payload;    // when it composes
  const char* FailedKey;  // or the field that fails
  const char* MessageKey; // with this message
};

void ExpectComposed(const std::vector<TComposeCase>& Cases) {
  for (const TComposeCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TKindDescription* Kind = FindKind(Case.Kind);
    ASSERT_NE(Kind, nullptr);
    const TComposed Composed = Compose(*Kind, Case.Values);
    if (!Case.FailedKey) {
      EXPECT_TRUE(Composed.Ok()) << Composed.Failed->Key;
      EXPECT_EQ(Composed.Payload, Case.Payload);
      continue;
    }
    ASSERT_FALSE(Composed.Ok()) << Composed.Payload;
    EXPECT_STREQ(Composed.Failed->Key, Case.FailedKey);
    ASSERT_NE(Composed.Message.Key, nullptr);
    EXPECT_STREQ(Composed.Message.Key, Case.MessageKey);
    EXPECT_TRUE(Composed.Payload.empty());
  }
}

TEST(Compose, GivesTheWindowsPayloadsAndFirstFailure) {
  const std::string CRLF = "\r\n";
  ExpectComposed({
      {"text lines, LF as typed", "text", {{"text", "a\nb\r\nc"}}, "a\r\nb\r\nc", nullptr, nullptr},
      {"website prefixed",
       "url",
       {{"address", "example.org"}},
       "http://example.org",
       nullptr,
       nullptr},
      {"website with scheme",
       "url",
       {{"address", "https://x.org"}},
       "https://x.org",
       nullptr,
       nullptr},
      {"store row alone",
       "url",
       {{"store", "org.x"}},
       "market://details?id=org.x",
       nullptr,
       nullptr},
      {"nothing: no bare prefix", "url", {}, "", "address", "pixmark.kind.url.address.message"},
      {"an empty store row alone",
       "url",
       {{"store", ""}},
       "",
       "store",
       "pixmark.kind.url.store.message"},
      {"no text", "text", {{"text", ""}}, "", "text", "pixmark.kind.text.text.message"},
      {"both rows",
       "url",
       {{"address", "x.org"}, {"store", "org.x"}},
       "",
       "store",
       "pixmark.kind.url.both"},
      {"sms",
       "sms",
       {{"phone", "+4930123"}, {"message", "hi\nthere"}},
       "smsto:+4930123:hi\r\nthere",
       nullptr,
       nullptr},
      {"sms: spaces as a call's number has them",
       "sms",
       {{"phone", "030 123"}},
       "smsto:030123:",
       nullptr,
       nullptr},
      {"sms: the page's own check",
       "sms",
       {{"phone", "030 12a"}},
       "",
       "phone",
       "pixmark_main.string_onlynumbers"},
      {"sms: missing is empty", "sms", {}, "", "phone", "pixmark_main.string_onlynumbers"},
      {"mail",
       "email",
       {{"to", "anna@example.org"}, {"subject", "Hi you"}},
       "mailto:anna@example.org?subject=Hi%20you",
       nullptr,
       nullptr},
      {"mail: the first failure in field order",
       "email",
       {{"to", "anna@example.org"}, {"cc", "x"}, {"bcc", "y"}},
       "",
       "cc",
       "pixmark_main.string_validemail_cc"},
      {"wifi",
       "wifi",
       {{"ssid", "Home"}, {"password", "secret12"}, {"hidden", "yes"}},
       "WIFI:T:WPA;S:Home;P:secret12;H:true;;",
       nullptr,
       nullptr},
      {"wifi open",
       "wifi",
       {{"ssid", "Home"}, {"security", "none"}},
       "WIFI:T:nopass;S:Home;;",
       nullptr,
       nullptr},
      {"wifi: name first",
       "wifi",
       {{"password", "x"}},
       "",
       "ssid",
       "pixmark_main.string_wifi_ssid"},
      {"wifi: WPA's message",
       "wifi",
       {{"ssid", "n"}, {"password", "short"}},
       "",
       "password",
       "pixmark_main.string_wifi_wpa"},
      {"wifi: WEP's message",
       "wifi",
       {{"ssid", "n"}, {"password", "shorter"}, {"security", "wep"}},
       "",
       "password",
       "pixmark_main.string_wifi_wep"},
      {"wifi: no such security",
       "wifi",
       {{"ssid", "n"}, {"security", "wpa4"}},
       "",
       "security",
       "pixmark.kind.wifi.security.message"},
      {"wifi: no flag",
       "wifi",
       {{"ssid", "n"}, {"password", "secret12"}, {"hidden", "maybe"}},
       "",
       "hidden",
       "pixmark.kind.wifi.hidden.message"},
      {"contact: a name is needed, on the first name",
       "contact",
       {{"phone", "123"}},
       "",
       "first-name",
       "pixmark_main.string_contact_name"},
      {"contact: organisation is a name",
       "contact",
       {{"organization", "Acme"}},
       "BEGIN:VCARD" + CRLF + "VERSION:3.0" + CRLF + "FN:Acme" + CRLF + "ORG:Acme" + CRLF +
           "END:VCARD" + CRLF,
       nullptr,
       nullptr},
      {"contact: bad e-mail",
       "contact",
       {{"last-name", "Doe"}, {"email", "nobody"}},
       "",
       "email",
       "pixmark_main.string_contact_email"},
      {"call", "call", {{"number", "+49 30 123"}}, "tel:+4930123", nullptr, nullptr},
      {"call: required", "call", {}, "", "number", "pixmark_main.string_call_number"},
      {"location",
       "location",
       {{"latitude", "52,52"}, {"longitude", "13.4"}},
       "geo:52.52,13.4",
       nullptr,
       nullptr},
      {"location: longitude",
       "location",
       {{"latitude", "52"}, {"longitude", "200"}},
       "",
       "longitude",
       "pixmark_main.string_longitude"},
  });
}

// A value from a script or a spreadsheet may hold line breaks that no window field takes.
TEST(Compose, ALineBreakInAContactsAddressAddsNoField) {
  ExpectComposed({{"URL with CR LF and a field behind",
                   "contact",
                   {{"first-name", "A"}, {"url", "https://a.example/\r\nTEL:999"}},
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;A;;;\r\nFN:A\r\n"
                   "URL:https://a.example/%0D%0ATEL:999\r\nEND:VCARD\r\n",
                   nullptr,
                   nullptr}});
}

TEST(Compose, EventEndAsTheWindowChecksIt) {
  auto Zone = std::make_unique<TScopedEnv>("TZ", "UTC0");
  tzset();
  const std::string Begin = "BEGIN:VEVENT\r\nSUMMARY:Fest\r\n", End = "END:VEVENT\r\n";
  ExpectComposed({
      {"timed",
       "event",
       {{"summary", "Fest"}, {"start", "2026-07-01T18:30"}, {"end", "2026-07-01 20:00:05"}},
       Begin + "DTSTART:20260701T183000Z\r\nDTEND:20260701T200005Z\r\n" + End,
       nullptr,
       nullptr},
      {"no end: an hour",
       "event",
       {{"summary", "Fest"}, {"start", "2026-12-31T23:30"}},
       Begin + "DTSTART:20261231T233000Z\r\nDTEND:20270101T003000Z\r\n" + End,
       nullptr,
       nullptr},
      {"all day, no end: that day",
       "event",
       {{"summary", "Fest"}, {"start", "2026-07-01"}, {"all-day", "true"}},
       Begin + "DTSTART;VALUE=DATE:20260701\r\nDTEND;VALUE=DATE:20260702\r\n" + End,
       nullptr,
       nullptr},
      {"all day: the same day, earlier hour",
       "event",
       {{"summary", "Fest"},
        {"start", "2026-07-01T18:00"},
        {"end", "2026-07-01T08:00"},
        {"all-day", "1"}},
       Begin + "DTSTART;VALUE=DATE:20260701\r\nDTEND;VALUE=DATE:20260702\r\n" + End,
       nullptr,
       nullptr},
      {"ends before it starts",
       "event",
       {{"start", "2026-07-01T18:00"}, {"end", "2026-07-01T17:59"}},
       "",
       "end",
       "pixmark_main.string_event_end"},
      {"a day that February does not have",
       "event",
       {{"start", "2026-02-30"}},
       "",
       "start",
       "pixmark.kind.event.date.none"},
      {"no date",
       "event",
       {{"start", "30.02.2026"}},
       "",
       "start",
       "pixmark.kind.event.date.format"},
      {"no start", "event", {{"summary", "x"}}, "", "start", "pixmark.kind.event.date.format"},
  });
  Zone.reset();
  tzset();
}

// What people type and paste, composed as the pages compose it and read by a phone.
TEST(Compose, TakesNumbersPasswordsDatesAndPastesAsPeopleWriteThem) {
  using TRead = std::vector<std::pair<std::string, std::string>>;
  const std::string Umlaut = "ä"; // two bytes
  const auto Times = [](const std::string& S, int N) {
    std::string Out;
    while (N-- > 0)
      Out += S;
    return Out;
  };
  const struct {
    const char* Why;
    const char* Kind;
    TFieldValues Values;
    TRead Read;             // what the phone reads, when it composes
    const char* FailedKey;  // else the failing field
    const char* MessageKey; // and its message
  } Cases[] = {
      // A "(0)" is the national trunk prefix; "/" separates as people write in Germany.
      {"trunk (0) after the country code",
       "call",
       {{"number", "+49 (0)30 1234-567"}},
       {{"number", "+49301234567"}},
       nullptr,
       nullptr},
      {"trunk (0) with spaces around",
       "call",
       {{"number", "+44 (0) 20 7946 0958"}},
       {{"number", "+442079460958"}},
       nullptr,
       nullptr},
      {"a (0) further on is a digit",
       "call",
       {{"number", "+49 30 (0)123"}},
       {{"number", "+49300123"}},
       nullptr,
       nullptr},
      {"national (030) keeps its 0",
       "call",
       {{"number", "(030) 1234567"}},
       {{"number", "0301234567"}},
       nullptr,
       nullptr},
      {"a slash between digits",
       "call",
       {{"number", "030/1234567"}},
       {{"number", "0301234567"}},
       nullptr,
       nullptr},
      {"a slash not between digits",
       "call",
       {{"number", "030 / 1234567"}},
       {},
       "number",
       "pixmark_main.string_call_number"},
      {"a leading slash",
       "call",
       {{"number", "/030"}},
       {},
       "number",
       "pixmark_main.string_call_number"},
      {"the contact dials what it reads",
       "contact",
       {{"last-name", "Doe"}, {"phone", "+49 (0)30 1234-567"}},
       {{"tel", "+49301234567"}},
       nullptr,
       nullptr},
      {"the contact's slash",
       "contact",
       {{"last-name", "Doe"}, {"phone", "030/12 34"}},
       {{"tel", "0301234"}},
       nullptr,
       nullptr},
      {"the SMS number is written as a call's",
       "sms",
       {{"phone", "030/1234567"}},
       {},
       nullptr,
       nullptr},
      {"letters in an SMS number",
       "sms",
       {{"phone", "030 FLOWERS"}},
       {},
       "phone",
       "pixmark_main.string_onlynumbers"},
      // WPA takes 8 to 63 bytes, WEP 5 or 13: "ä" counts twice.
      {"60 umlauts are 120 bytes",
       "wifi",
       {{"ssid", "n"}, {"password", Times(Umlaut, 60)}},
       {},
       "password",
       "pixmark_main.string_wifi_wpa"},
      {"63 bytes",
       "wifi",
       {{"ssid", "n"}, {"password", Times(Umlaut, 31) + "x"}},
       {{"password", Times(Umlaut, 31) + "x"}},
       nullptr,
       nullptr},
      {"64 bytes that are no key",
       "wifi",
       {{"ssid", "n"}, {"password", Times(Umlaut, 32)}},
       {},
       "password",
       "pixmark_main.string_wifi_wpa"},
      {"4 umlauts are 8 bytes",
       "wifi",
       {{"ssid", "n"}, {"password", Times(Umlaut, 4)}},
       {{"password", Times(Umlaut, 4)}},
       nullptr,
       nullptr},
      {"the 64-digit key stays",
       "wifi",
       {{"ssid", "n"}, {"password", std::string(64, 'f')}},
       {{"password", std::string(64, 'f')}},
       nullptr,
       nullptr},
      {"WEP: 5 bytes",
       "wifi",
       {{"ssid", "n"}, {"security", "wep"}, {"password", Times(Umlaut, 2) + "x"}},
       {{"security", "WEP"}},
       nullptr,
       nullptr},
      {"WEP: 5 characters, 6 bytes",
       "wifi",
       {{"ssid", "n"}, {"security", "wep"}, {"password", "abcd" + Umlaut}},
       {},
       "password",
       "pixmark_main.string_wifi_wep"},
      {"the password keeps its spaces",
       "wifi",
       {{"ssid", " n "}, {"password", " secret12 "}},
       {{"ssid", " n "}, {"password", " secret12 "}},
       nullptr,
       nullptr},
      // Dates that calendars and ZXing read: the years 1900 to 9998.
      {"the last day that reads",
       "event",
       {{"start", "9998-12-31"}, {"end", "9998-12-31"}, {"all-day", "true"}},
       {{"start", "99981231"}, {"end", "99990101"}},
       nullptr,
       nullptr},
      {"an end in 9999",
       "event",
       {{"start", "2026-07-01"}, {"end", "9999-12-31"}, {"all-day", "true"}},
       {},
       "end",
       "pixmark.kind.event.date.range"},
      {"a start before 1900",
       "event",
       {{"start", "1899-12-31T23:00"}, {"end", "1900-01-01T01:00"}},
       {},
       "start",
       "pixmark.kind.event.date.range"},
      {"a start in 9999, end missing",
       "event",
       {{"start", "9999-01-01T10:00"}},
       {},
       "start",
       "pixmark.kind.event.date.range"},
      // Pasted values lose their surrounding spaces; a contact keeps only the address.
      {"latitude with a space",
       "location",
       {{"latitude", " 52.5"}, {"longitude", "13.4\t"}},
       {{"latitude", "52.5"}, {"longitude", "13.4"}},
       nullptr,
       nullptr},
      {"a no-break space",
       "location",
       {{"latitude", "\u00A052.5\u00A0"}, {"longitude", "13"}},
       {{"latitude", "52.5"}},
       nullptr,
       nullptr},
      {"the e-mail address",
       "email",
       {{"to", " anna@example.org "}},
       {{"raw", "mailto:anna@example.org"}},
       nullptr,
       nullptr},
      {"the number to call",
       "call",
       {{"number", " +49 30 123 "}},
       {{"number", "+4930123"}},
       nullptr,
       nullptr},
      {"a contact's mail as copied",
       "contact",
       {{"last-name", "Doe"}, {"email", " Anna Müller <anna@example.org> "}},
       {{"email", "anna@example.org"}},
       nullptr,
       nullptr},
      {"a name without brackets",
       "contact",
       {{"last-name", "Doe"}, {"email", "Anna Müller anna@example.org"}},
       {},
       "email",
       "pixmark_main.string_contact_email"},
      {"two addresses",
       "contact",
       {{"last-name", "Doe"}, {"email", "anna@example.org <bob@example.org"}},
       {},
       "email",
       "pixmark_main.string_contact_email"},
  };
  auto Zone = std::make_unique<TScopedEnv>("TZ", "UTC0");
  tzset();
  std::vector<QImage> Pictures;
  std::vector<std::string> Payloads;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TComposed Composed = Compose(*FindKind(Case.Kind), Case.Values);
    if (Case.FailedKey) {
      ASSERT_FALSE(Composed.Ok()) << Composed.Payload;
      EXPECT_STREQ(Composed.Failed->Key, Case.FailedKey);
      EXPECT_STREQ(Composed.Message.Key, Case.MessageKey);
      continue;
    }
    ASSERT_TRUE(Composed.Ok()) << Composed.Failed->Key;
    TBarcodeQR Barcode;
    Barcode.SetText(Composed.Payload);
    Pictures.push_back(SymbolPicture(Barcode.GetModules(), 4, 4));
    Payloads.push_back(Composed.Payload);
  }
  Zone.reset();
  tzset();
  const std::vector<TPhoneFields> Read = ReadAsPhone(Pictures);
  std::size_t Next = 0;
  for (const auto& Case : Cases) {
    if (Case.FailedKey)
      continue;
    SCOPED_TRACE(Case.Why);
    ASSERT_LT(Next, Read.size());
    EXPECT_EQ(Field(Read[Next], "raw"), Payloads[Next]) << Field(Read[Next], "error");
    for (const auto& [Name, Value] : Case.Read)
      EXPECT_EQ(Field(Read[Next], Name), Value) << Name;
    ++Next;
  }
}

TEST(Caption, SaysWhatTheCodeIsNeverASecret) {
  const struct {
    const char* Kind;
    TFieldValues Values;
    std::string Caption;
    const char* Why;
  } Cases[] = {
      {"text", {{"text", " Hello\nworld"}}, "Hello", "the first line"},
      {"url", {{"address", "example.org"}}, "example.org", "the address as typed"},
      {"url", {{"store", "org.x"}}, "org.x", "the store row"},
      {"sms", {{"phone", "+4930123"}, {"message", "secret"}}, "+4930123", "the number"},
      {"email", {{"to", "anna@example.org"}, {"body", "b"}}, "anna@example.org", "the address"},
      {"wifi", {{"ssid", "Home"}, {"password", "secret12"}}, "Network: Home", "never the password"},
      {"wifi", {}, "", "nothing to say"},
      {"contact",
       {{"first-name", "Anna"}, {"last-name", "Müller"}, {"organization", "Acme"}},
       "Anna Müller",
       "the name"},
      {"contact", {{"organization", "Acme"}}, "Acme", "else the organisation"},
      {"call", {{"number", "+49 30 123"}}, "+49 30 123", "the number"},
      {"location", {{"latitude", "52.52"}, {"longitude", "13.4"}}, "52.52, 13.4", "coordinates"},
      {"event",
       {{"summary", "Fest"}, {"start", "2026-07-01T18:30:15"}},
       "Fest, 2026-07-01 18:30",
       "title and start"},
      {"event",
       {{"summary", "Fest"}, {"start", "2026-07-01T00:00"}, {"all-day", "true"}},
       "Fest, 2026-07-01",
       "all day: the date"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(Caption(*FindKind(Case.Kind), Case.Values), Case.Caption);
  }
  const auto German = [](const TResourceString& Text) {
    return std::strcmp(Text.Key, "pixmark.kind.wifi.caption") == 0 ? "Netzwerk: %1" : Text.Text;
  };
  EXPECT_EQ(Caption(*FindKind("wifi"), {{"ssid", "Gäste"}}, German), "Netzwerk: Gäste");
}

} // namespace
