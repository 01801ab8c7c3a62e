// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Contact cards and places as other programs write them, read back into their pages.
#include "content/ReadPayload.h"

#include <gtest/gtest.h>

namespace {

TEST(CardsReadTest, WebAddressesLoseTheEscapesOfTextValues) {
  const struct {
    const char* Why;
    const char* Line;
    const char* Address;
  } Cases[] = {
      {"Apple's Contacts", "item1.URL;type=pref:http\\://www.ibm.com", "http://www.ibm.com"},
      {"Google Contacts, a comma and a semicolon", "URL:https\\://example.org/a?b=1\\,2\\;c",
       "https://example.org/a?b=1,2;c"},
      {"a backslash of the address's own stays", "URL:https://example.org/C:\\dir\\n",
       "https://example.org/C:\\dir\\n"},
      {"as Pixmark writes it", "URL:https://example.org/a?b=1,2;c",
       "https://example.org/a?b=1,2;c"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TReadPayload Read = ReadPayload(std::string("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;J\r\n") +
                                          Case.Line + "\r\nEND:VCARD\r\n");
    ASSERT_STREQ(Read.Kind->Id, "contact");
    EXPECT_EQ(Read.Values.at("url"), Case.Address);
  }
}

TEST(CardsReadTest, VCard21WithoutCharsetIsWindows1252WhenItIsNoUTF8) {
  const struct {
    const char* Why;
    std::string Card;
    const char* LastName;
    const char* Note;
  } Cases[] = {
      {"Outlook's export: Latin letters, the euro sign and quotes",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:M\xFCller;J\xFCrgen\r\n"
       "NOTE:5 \x80 f\xFCr \x84Gr\xFC\xDF"
       "e\x93 \x96 ok\r\nEND:VCARD\r\n",
       "Müller", "5 € für „Grüße“ – ok"},
      {"quoted-printable bytes",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:K=F6hler\r\n"
       "NOTE:\x81\r\nEND:VCARD\r\n",
       "Köhler", "\xC2\x81"},
      {"UTF-8 without CHARSET stays",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:M\xC3\xBCller\r\nEND:VCARD\r\n", "Müller", ""},
      {"a CHARSET is followed",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-2:\xB3\xF3"
       "d\xBC\r\nEND:VCARD\r\n",
       "łódź", ""},
      {"vCard 3.0 is UTF-8: its bytes stay",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\xFCller\r\nEND:VCARD\r\n", "M\xFCller", ""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TReadPayload Read = ReadPayload(Case.Card);
    ASSERT_STREQ(Read.Kind->Id, "contact");
    EXPECT_EQ(Read.Values.at("last-name"), Case.LastName);
    EXPECT_EQ(Read.Values.at("note"), Case.Note);
  }
}

TEST(GeoReadTest, CoordinatesThatAreNoNumbersAreLeftOutWithANote) {
  const struct {
    const char* Payload;
    const char* Latitude;
    const char* Longitude;
    std::vector<std::string> NotKept;
  } Cases[] = {
      {"geo:NaN,inf", "", "", {"latitude NaN", "longitude inf"}},
      {"geo:52.52,-Infinity", "52.52", "", {"longitude -Infinity"}},
      {"geo:1e3,2", "", "2", {"latitude 1e3"}},
      {"geo:52.52,13.40", "52.52", "13.40", {}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Payload);
    const TReadPayload Read = ReadPayload(Case.Payload);
    ASSERT_STREQ(Read.Kind->Id, "location");
    EXPECT_EQ(Read.Values.at("latitude"), Case.Latitude);
    EXPECT_EQ(Read.Values.at("longitude"), Case.Longitude);
    EXPECT_EQ(Read.NotKept, Case.NotKept);
  }
}

} // namespace
