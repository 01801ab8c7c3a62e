// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/ReadPayload.h"

#include "support/CentralEuropeanTime.h"

#include <gtest/gtest.h>

namespace {

// Every field of Kind: the given values, the others empty ("false", the first choice).
TFieldValues Complete(const TKindDescription& Kind, TFieldValues Values) {
  for (const TFieldDescription& Field : Kind.Fields)
    if (!Values.count(Field.Key))
      Values[Field.Key] = Field.Type == TFieldType::Flag     ? "false"
                          : Field.Type == TFieldType::Choice ? Field.Choices.front()
                                                             : "";
  return Values;
}

class ReadPayloadTest : public TCentralEuropeanTimeTest {};

TEST_F(ReadPayloadTest, WhatPixmarkComposesReadsBackFieldForField) {
  const struct {
    const char* Why;
    const char* Kind;
    TFieldValues Values;
  } Cases[] = {
      {"text: kept as it is, CR LF lines", "text", {{"text", "Grüße; a,b:c\\d \"q\"\r\n2. Zeile"}}},
      {"url: scheme, non-ASCII and URI delimiters",
       "url",
       {{"address", "https://例え.jp/ä?q=1,2;x&y=%41#frag"}}},
      {"url: an upper-case scheme", "url", {{"address", "HTTP://EXAMPLE.ORG/"}}},
      {"url: the store row", "url", {{"store", "org.pixmark.app_2"}}},
      {"sms: message with the separators and percent signs",
       "sms",
       {{"phone", "+4930123"}, {"message", "Hallo: wie geht's?\n2. Zeile; a,b & c=d %41 ü"}}},
      {"email: every field, each delimiter",
       "email",
       {{"to", "anna.müller@example.org"},
        {"cc", "b.c@xy.org"},
        {"bcc", "cd@yz.org"},
        {"subject", "Grüße & Küsse? 100% = #1 + more"},
        {"body", "Zeile 1\n\nZeile 3: a,b;c?d=e&f"}}},
      {"wifi: escaped delimiters, spaces kept, hidden",
       "wifi",
       {{"ssid", " Café \\;,:\" Ω "},
        {"password", "p;a:s,s\\w\"örd"},
        {"security", "wpa"},
        {"hidden", "true"}}},
      {"wifi: WPA3, a name in quotes",
       "wifi",
       {{"ssid", "\"Home\""}, {"password", "12345678"}, {"security", "wpa3"}}},
      {"wifi: WEP", "wifi", {{"ssid", "W"}, {"password", "ab;:c"}, {"security", "wep"}}},
      {"wifi: open", "wifi", {{"ssid", "Gäste"}, {"security", "none"}}},
      {"contact: every field, escapes and a backslash before n",
       "contact",
       {{"first-name", "Jürgen"},
        {"last-name", "Dóe; Jr\\, II"},
        {"phone", "+4930123"},
        {"email", "jd@acme.example"},
        {"organization", "Acme; Inc, Ltd\\"},
        {"url", "https://acme.example/a?b=1,2;c\\d"},
        {"address", "Hauptstr. 1\n10115 Berlin, Germany; EU"},
        {"note", "Zeile 1\n\nC:\\new; ok, \\n no break"}}},
      {"contact: an organisation alone", "contact", {{"organization", "Ätna GmbH"}}},
      {"contact: a last name alone", "contact", {{"last-name", "Ñandú"}}},
      {"call", "call", {{"number", "+4930123"}}},
      {"location", "location", {{"latitude", "-52.5200066"}, {"longitude", "13.4"}}},
      {"event: summer time, every text field",
       "event",
       {{"summary", "Fest; Grill, Bier \\ Ü"},
        {"location", "Garten: hinten"},
        {"start", "2026-07-01T18:30:00"},
        {"end", "2026-07-01T23:45:10"},
        {"description", "Bring:\nSalat, Brot; Käse"}}},
      {"event: winter, the day before in UTC",
       "event",
       {{"summary", "Früh"}, {"start", "2026-01-15T00:30:00"}, {"end", "2026-01-15T01:00:00"}}},
      {"event: all day, the end its last day",
       "event",
       {{"summary", "Feiertage"},
        {"start", "2026-12-24T00:00:00"},
        {"end", "2026-12-26T00:00:00"},
        {"all-day", "true"}}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TKindDescription& Kind = *FindKind(Case.Kind);
    const TComposed Composed = Compose(Kind, Case.Values);
    ASSERT_TRUE(Composed.Ok()) << Composed.Failed->Key;
    const TReadPayload Read = ReadPayload(Composed.Payload);
    ASSERT_NE(Read.Kind, nullptr);
    EXPECT_STREQ(Read.Kind->Id, Case.Kind) << Composed.Payload;
    EXPECT_EQ(Read.Values, Complete(Kind, Case.Values)) << Composed.Payload;
    EXPECT_TRUE(Read.NotKept.empty()) << Read.NotKept.front();
    EXPECT_EQ(Compose(*Read.Kind, Read.Values).Payload, Composed.Payload);
  }
}

TEST_F(ReadPayloadTest, ReadsWhatOtherGeneratorsWrite) {
  using TNotKept = std::vector<std::string>;
  const std::string BeginCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\n";
  const std::string EasternTime =
      "BEGIN:VTIMEZONE\r\nTZID:Eastern Standard Time\r\n"
      "BEGIN:STANDARD\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\n"
      "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\n"
      "RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
  const struct {
    const char* Why;
    std::string Payload;
    const char* Kind;
    TFieldValues Values; // the fields that this row is about
    TNotKept NotKept;
  } Cases[] = {
      // Wi-Fi
      {"wifi: fields in another order",
       "WIFI:S:Home;T:WPA;P:secret12;;",
       "wifi",
       {{"ssid", "Home"}, {"security", "wpa"}, {"password", "secret12"}},
       {}},
      {"wifi: unescaped delimiters, no closing ;;",
       "WIFI:T:WPA;S:My;Net;P:a:b,c",
       "wifi",
       {{"ssid", "My;Net"}, {"password", "a:b,c"}},
       {}},
      {"wifi: quoted values",
       "WIFI:S:\"Home\";T:WEP;P:\"abcde\";;",
       "wifi",
       {{"ssid", "Home"}, {"password", "abcde"}, {"security", "wep"}},
       {}},
      {"wifi: a backslash that escapes nothing stays",
       "WIFI:S:C:\\new;T:nopass;;",
       "wifi",
       {{"ssid", "C:\\new"}, {"security", "none"}},
       {}},
      {"wifi: keys and values in lower case",
       "wifi:t:sae;s:X;p:12345678;h:TRUE;;",
       "wifi",
       {{"security", "wpa3"}, {"hidden", "true"}},
       {}},
      {"wifi: no type but a password",
       "WIFI:S:Home;P:secret12;;",
       "wifi",
       {{"security", "wpa"}},
       {}},
      {"wifi: an enterprise network",
       "WIFI:T:WPA2-EAP;S:Corp;E:PEAP;I:anna;P:pw;;",
       "wifi",
       {{"ssid", "Corp"}, {"security", "wpa"}, {"password", "pw"}},
       {"Wi-Fi enterprise sign-in (EAP)"}},
      {"wifi: bytes that are no UTF-8 kept",
       "WIFI:S:\xFF\xC3;;",
       "wifi",
       {{"ssid", "\xFF\xC3"}},
       {}},
      // Contacts
      {"vCard 2.1: quoted-printable, soft line break, CHARSET=UTF-8",
       "BEGIN:VCARD\r\nVERSION:2.1\r\n"
       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen\r\n"
       "TEL;CELL:+49 30 123\r\n"
       "NOTE;ENCODING=QUOTED-PRINTABLE:Zeile 1=0D=0A=\r\nZeile 2\r\nEND:VCARD\r\n",
       "contact",
       {{"last-name", "Müller"},
        {"first-name", "Jürgen"},
        {"phone", "+49 30 123"},
        {"note", "Zeile 1\nZeile 2"}},
       {}},
      {"vCard 2.1: Latin-1 and a bare QUOTED-PRINTABLE",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;"
       "Hans\r\n"
       "ORG;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:B=E4ckerei\r\nEND:VCARD\r\n",
       "contact",
       {{"last-name", "Müller"}, {"first-name", "Hans"}, {"organization", "Bäckerei"}},
       {}},
      {"vCard 3.0: LF lines, folded, groups, fields the page has not",
       "BEGIN:VCARD\nVERSION:3.0\nN:Doe;John;;;\nFN:John Doe\nTITLE:Boss\n"
       "item1.TEL;TYPE=WORK:+1 555 01\n 00\nTEL;TYPE=HOME:+1 555 0199\n"
       "EMAIL;TYPE=INTERNET:john@\n example.org\nEND:VCARD",
       "contact",
       {{"first-name", "John"},
        {"last-name", "Doe"},
        {"phone", "+1 555 0100"},
        {"email", "john@example.org"}},
       {"vCard field TITLE", "more phone numbers"}},
      {"vCard 4.0: FN alone, tel: URI, quoted parameter, a structured address",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna Svensson\r\n"
       "TEL;VALUE=uri;TYPE=\"voice,cell\":tel:+46-8-123\r\n"
       "ADR;TYPE=home:;;Storgatan 1;Stockholm;;111 22;Sweden\r\nEND:VCARD\r\n",
       "contact",
       {{"first-name", "Anna Svensson"},
        {"phone", "+46-8-123"},
        {"address", "Storgatan 1\nStockholm\n111 22\nSweden"}},
       {}},
      {"vCard 4.0: an e-mail address as a mailto: URI",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bo\r\nEMAIL:mailto:bo@example.org\r\nEND:VCARD\r\n",
       "contact",
       {{"first-name", "Bo"}, {"email", "bo@example.org"}},
       {}},
      {"MECARD: last,first and escapes",
       "MECARD:N:Doe,John;TEL:+1555;EMAIL:j@x.org;ADR:Main St 1\\, Springfield;"
       "NOTE:hi\\: there;BDAY:19800101;;",
       "contact",
       {{"last-name", "Doe"},
        {"first-name", "John"},
        {"phone", "+1555"},
        {"address", "Main St 1, Springfield"},
        {"note", "hi: there"}},
       {"MECARD field BDAY"}},
      // Events, read in Central European time
      {"VEVENT in VCALENDAR, UTC, with a reminder",
       BeginCalendar +
           "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Meeting\r\n"
           "DTSTART:20260701T100000Z\r\nDTEND:20260701T110000Z\r\nBEGIN:VALARM\r\n"
           "TRIGGER:-PT15M\r\nACTION:DISPLAY\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       "event",
       {{"summary", "Meeting"},
        {"start", "2026-07-01T12:00:00"},
        {"end", "2026-07-01T13:00:00"},
        {"all-day", "false"}},
       {"reminder"}},
      {"floating time with a duration, LF lines",
       "BEGIN:VEVENT\nSUMMARY:Lunch\nDTSTART:20260301T123000\nDURATION:PT1H30M\nEND:VEVENT",
       "event",
       {{"start", "2026-03-01T12:30:00"}, {"end", "2026-03-01T14:00:00"}},
       {}},
      {"TZID from the TZ database",
       "BEGIN:VEVENT\r\nDTSTART;TZID=America/New_York:20260701T120000\r\n"
       "DTEND;TZID=\"America/New_York\":20260701T130000\r\nEND:VEVENT\r\n",
       "event",
       {{"start", "2026-07-01T18:00:00"}, {"end", "2026-07-01T19:00:00"}},
       {}},
      {"TZID after the database's last listed change: its rule",
       "BEGIN:VEVENT\r\nDTSTART;TZID=/mozilla.org/20050126_1/America/New_York:20400115T120000\r\n"
       "END:VEVENT\r\n",
       "event",
       {{"start", "2040-01-15T18:00:00"}},
       {}},
      {"TZID of the calendar's own VTIMEZONE, winter and summer",
       BeginCalendar + EasternTime +
           "BEGIN:VEVENT\r\nDTSTART;TZID=Eastern Standard Time:20260115T120000\r\n"
           "DTEND;TZID=Eastern Standard Time:20260701T120000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       "event",
       {{"start", "2026-01-15T18:00:00"}, {"end", "2026-07-01T18:00:00"}},
       {}},
      {"an unknown TZID: the time as written",
       "BEGIN:VEVENT\r\nDTSTART;TZID=Mars/Olympus:20260701T120000\r\nEND:VEVENT\r\n",
       "event",
       {{"start", "2026-07-01T12:00:00"}, {"end", "2026-07-01T12:00:00"}},
       {"time zone rule"}},
      {"all-day dates that repeat",
       "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20261224\r\nDTEND;VALUE=DATE:20261227\r\n"
       "SUMMARY:Feiertage\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n",
       "event",
       {{"start", "2026-12-24T00:00:00"}, {"end", "2026-12-26T00:00:00"}, {"all-day", "true"}},
       {"repeat rule"}},
      {"a date without VALUE=DATE, no end",
       "BEGIN:VEVENT\r\nDTSTART:20260501\r\nEND:VEVENT\r\n",
       "event",
       {{"start", "2026-05-01T00:00:00"}, {"end", "2026-05-01T00:00:00"}, {"all-day", "true"}},
       {}},
      {"a start that is no time",
       "BEGIN:VEVENT\r\nSUMMARY:Soon\r\nDTSTART:soon\r\nEND:VEVENT\r\n",
       "event",
       {{"summary", "Soon"}, {"start", ""}},
       {"start time"}},
      {"two events: the first",
       BeginCalendar +
           "BEGIN:VEVENT\r\nSUMMARY:One\r\nDTSTART:20260701T100000Z\r\nEND:VEVENT\r\n"
           "BEGIN:VEVENT\r\nSUMMARY:Two\r\nDTSTART:20260702T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR",
       "event",
       {{"summary", "One"}},
       {"more calendar events"}},
      // E-mail
      {"mailto: names in any case and order, CR LF and + in the body",
       "MAILTO:anna@example.org?BODY=Hi%20there%0D%0Aline&Subject=Hello+World&CC=b@x.org",
       "email",
       {{"to", "anna@example.org"},
        {"subject", "Hello World"},
        {"body", "Hi there\nline"},
        {"cc", "b@x.org"}},
       {}},
      {"mailto: recipients as to= parameters, a header the page has not",
       "mailto:?to=a@x.org&to=b@x.org&bcc=c@x.org&In-Reply-To=%3Cid%3E",
       "email",
       {{"to", "a@x.org,b@x.org"}, {"bcc", "c@x.org"}},
       {"e-mail field in-reply-to"}},
      {"MATMSG",
       "MATMSG:TO:a@x.org;SUB:Hi\\;there;BODY:Line 1\r\nLine 2;;",
       "email",
       {{"to", "a@x.org"}, {"subject", "Hi;there"}, {"body", "Line 1\nLine 2"}},
       {}},
      {"SMTP",
       "SMTP:a@x.org:Subject:Body: text",
       "email",
       {{"subject", "Subject"}, {"body", "Body: text"}},
       {}},
      // SMS
      {"SMSTO: in capitals, spaces in the number",
       "SMSTO:+49 30 123:Hallo",
       "sms",
       {{"phone", "+4930123"}, {"message", "Hallo"}},
       {}},
      {"sms: with ?body=",
       "sms:+4930123?body=Hallo%20Welt",
       "sms",
       {{"message", "Hallo Welt"}},
       {}},
      {"sms: with &body=, as iPhones write it",
       "sms:+4930123&body=Hi",
       "sms",
       {{"message", "Hi"}},
       {}},
      {"sms: two recipients, via and subject",
       "sms:+1555,+1556;via=x?body=Hi&subject=S",
       "sms",
       {{"phone", "+1555"}, {"message", "Hi"}},
       {"more SMS recipients", "SMS subject"}},
      // Calls and places
      {"TEL: with separators and an extension",
       "TEL:+49-30-123;ext=5",
       "call",
       {{"number", "+49-30-123"}},
       {"phone extension"}},
      {"geo: with altitude",
       "geo:52.52,13.40,35",
       "location",
       {{"latitude", "52.52"}},
       {"altitude"}},
      {"GEO: with parameters and a zoom",
       "GEO:52.52,13.40;u=10;crs=wgs84?z=10",
       "location",
       {{"latitude", "52.52"}, {"longitude", "13.40"}},
       {"location uncertainty"}},
      {"geo:0,0 with the place in ?q=",
       "geo:0,0?q=52.52,13.40(Brandenburger+Tor)",
       "location",
       {{"latitude", "52.52"}, {"longitude", "13.40"}},
       {"place name"}},
      {"geo:0,0 with a search in ?q=",
       "geo:0,0?q=1600+Amphitheatre+Parkway",
       "location",
       {{"latitude", "0"}, {"longitude", "0"}},
       {"map search"}},
      {"geo: with a plus sign and a space",
       "geo:+52.52, 13.40",
       "location",
       {{"latitude", "52.52"}, {"longitude", "13.40"}},
       {}},
      // Web and app addresses
      {"market://details with a referrer",
       "market://details?id=org.pixmark.app&referrer=abc",
       "url",
       {{"store", "org.pixmark.app"}, {"address", ""}},
       {"app link parameter referrer"}},
      {"the Play store's web address",
       "https://play.google.com/store/apps/details?id=org.pixmark.app&hl=de",
       "url",
       {{"store", "org.pixmark.app"}},
       {"app link parameter hl"}},
      {"https keeps its scheme",
       "https://example.org/a?b=c",
       "url",
       {{"address", "https://example.org/a?b=c"}},
       {}},
      {"a bare www. host", "www.example.org/x", "url", {{"address", "www.example.org/x"}}, {}},
      {"MEBKM bookmark",
       "MEBKM:TITLE:Pixmark;URL:https\\://pixmark.example;;",
       "url",
       {{"address", "https://pixmark.example"}},
       {"bookmark title"}},
      // No kind
      {"plain text", "Hello, World", "text", {{"text", "Hello, World"}}, {}},
      {"an address in a sentence",
       "see https://x.org now",
       "text",
       {{"text", "see https://x.org now"}},
       {}},
      {"a calendar without events",
       "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:x\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
       "text",
       {},
       {}},
      {"WIFI: without a name", "WIFI:hello", "text", {{"text", "WIFI:hello"}}, {}},
      {"bytes that are no UTF-8", "\xFF\xFE abc \xC3", "text", {{"text", "\xFF\xFE abc \xC3"}}, {}},
      {"an EAN's digits", "4006381333931", "text", {{"text", "4006381333931"}}, {}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TReadPayload Read = ReadPayload(Case.Payload);
    ASSERT_NE(Read.Kind, nullptr);
    EXPECT_STREQ(Read.Kind->Id, Case.Kind);
    for (const auto& [Key, Value] : Case.Values) {
      ASSERT_TRUE(Read.Values.count(Key)) << Key;
      EXPECT_EQ(Read.Values.at(Key), Value) << Key;
    }
    EXPECT_EQ(Read.Values.size(), Read.Kind->Fields.size()) << "every field, no other";
    EXPECT_EQ(Read.NotKept, Case.NotKept);
    for (const std::string& Word : Read.NotKept)
      EXPECT_EQ(SaidNotKept(Word, [](const TResourceString&) { return "?"; }).front(), '?')
          << Word << ": a phrase the translators have";
  }
}

TEST_F(ReadPayloadTest, TheNoteSaysWhatWasRead) {
  const std::string Long(100, 'x');
  const struct {
    const char* Why;
    std::string Payload, Note;
  } Cases[] = {
      {"the Wi-Fi name bare, never the password", "WIFI:T:WPA;S:Café;P:secret12;;",
       "Wi-Fi network Café"},
      {"an event's title and start",
       "BEGIN:VEVENT\r\nSUMMARY:Party\r\nDTSTART:20260701T163000Z\r\nEND:VEVENT\r\n",
       "Event Party, 2026-07-01 18:30"},
      {"a contact's name", "MECARD:N:Doe,John;;", "Contact John Doe"},
      {"a text's first line", "Hello\r\nWorld", "Text Hello"},
      {"nothing to say: the kind alone", "", "Text"},
      {"a long line cut with an ellipsis", Long, "Text " + Long.substr(0, 80) + "…"},
      {"cut before a character, not inside it", std::string(79, 'x') + "é",
       "Text " + std::string(79, 'x') + "…"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TReadPayload Read = ReadPayload(Case.Payload);
    EXPECT_EQ(Read.Note, Case.Note);
    EXPECT_EQ(ReadNote(Read), Case.Note);
  }
}

TEST_F(ReadPayloadTest, NamesSixteenThingsNotKeptThenMore) {
  std::string Card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Many\r\n";
  for (int I = 0; I < 20; ++I)
    Card += "X-FIELD" + std::to_string(I) + ":x\r\n";
  const TReadPayload Read = ReadPayload(Card + "END:VCARD\r\n");
  ASSERT_EQ(Read.NotKept.size(), 17u);
  EXPECT_EQ(Read.NotKept.front(), "vCard field X-FIELD0");
  EXPECT_EQ(Read.NotKept[15], "vCard field X-FIELD15");
  EXPECT_EQ(Read.NotKept.back(), "more");

  // Said in the window's language: the phrase translated, the field's name kept.
  const auto German = [](const TResourceString& Text) {
    return std::string(Text.Text) == "vCard field" ? "vCard-Feld"
           : std::string(Text.Text) == "more"      ? "weitere"
                                                   : Text.Text;
  };
  EXPECT_EQ(SaidNotKept(Read.NotKept.front(), German), "vCard-Feld X-FIELD0");
  EXPECT_EQ(SaidNotKept(Read.NotKept.back(), German), "weitere");
  EXPECT_EQ(SaidNotKept("more phone numbers", German), "more phone numbers")
      << "the longest phrase, not its first word";
  EXPECT_EQ(SaidNotKept("vCard fieldX", German), "vCard fieldX") << "a phrase ends at a space";
}

TEST_F(ReadPayloadTest, AsTextKeepsAnyPayloadWhole) {
  // Other symbologies' codes and "Open as text": the Text page, even for a kind's payload.
  for (const std::string Payload : {"WIFI:S:Home;;", "4006381333931", "\xFF\r\n\xC3"}) {
    SCOPED_TRACE(Payload);
    const TReadPayload Read = ReadAsText(Payload);
    EXPECT_STREQ(Read.Kind->Id, "text");
    EXPECT_EQ(Read.Values, (TFieldValues{{"text", Payload}}));
    EXPECT_TRUE(Read.NotKept.empty());
    EXPECT_EQ(Read.Note, ReadNote(Read));
  }
}

} // namespace
