// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Old BIZCARD business cards read into the contact page, and the card that page then makes
// read by a phone with the same fields as the BIZCARD itself.
#include "barcode/BarcodeQR.h"
#include "barcode/SymbolPicture.h"
#include "content/ReadPayload.h"

#include "support/PhoneReader.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
  const char* Why;
  std::string Payload;
  TFieldValues Values; // the fields this row is about; the others are empty
  std::vector<std::string> NotKept;
};

const TCase Cases[] = {
    {"ZXing's own example",
     "BIZCARD:N:Sean;X:Owen;T:Software Engineer;C:Google;A:76 9th Avenue, New York, NY 10011;"
     "B:+12125551212;E:srowen@google.com;;",
     {{"first-name", "Sean"},
      {"last-name", "Owen"},
      {"organization", "Google"},
      {"address", "76 9th Avenue, New York, NY 10011"},
      {"phone", "+12125551212"},
      {"email", "srowen@google.com"}},
     {"BIZCARD field T"}},
    {"a mobile and a fax, no business number: the mobile is the page's one number",
     "BIZCARD:N:Anna;M:+4917012345;F:+49301234;;",
     {{"first-name", "Anna"}, {"phone", "+4917012345"}},
     {"more phone numbers"}},
    {"escaped delimiters, umlauts, no closing ;;",
     "BIZCARD:X:Müller;C:Müller\\, Söhne\\; Co;E:info@mueller.example;",
     {{"last-name", "Müller"},
      {"organization", "Müller, Söhne; Co"},
      {"email", "info@mueller.example"}},
     {}},
    {"a company alone, a field the page has no place for",
     "BIZCARD:C:Acme;Z:zz;;",
     {{"organization", "Acme"}},
     {"BIZCARD field Z"}},
};

QImage Painted(const std::string& Payload) {
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  return SymbolPicture(Barcode.GetModules(), 4, 4);
}

TEST(BizCardRead, OpensOnTheContactPageFieldByField) {
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TReadPayload Read = ReadPayload(Case.Payload);
    ASSERT_STREQ(Read.Kind->Id, "contact");
    for (const TFieldDescription& Field : Read.Kind->Fields) {
      const auto Expected = Case.Values.find(Field.Key);
      EXPECT_EQ(Read.Values.at(Field.Key), Expected == Case.Values.end() ? "" : Expected->second)
          << Field.Key;
    }
    EXPECT_EQ(Read.NotKept, Case.NotKept);
    for (const std::string& Word : Read.NotKept)
      EXPECT_EQ(SaidNotKept(Word, [](const TResourceString&) { return "?"; }).front(), '?')
          << Word << ": a phrase the translators have";
    EXPECT_TRUE(Compose(*Read.Kind, Read.Values).Ok()) << "the page makes a code of it";
  }
}

TEST(BizCardRead, ThePagesCardReadsOnAPhoneAsTheBizCardDid) {
  std::vector<QImage> Pictures;
  for (const TCase& Case : Cases) {
    const TReadPayload Read = ReadPayload(Case.Payload);
    const TComposed Card = Compose(*Read.Kind, Read.Values);
    ASSERT_TRUE(Card.Ok()) << Case.Why;
    Pictures.push_back(Painted(Case.Payload));
    Pictures.push_back(Painted(Card.Payload));
  }
  const std::vector<TPhoneFields> Phone = ReadAsPhone(Pictures);
  ASSERT_EQ(Phone.size(), Pictures.size());
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    SCOPED_TRACE(Cases[I].Why);
    const TPhoneFields& BizCard = Phone[2 * I];
    const TPhoneFields& Card = Phone[2 * I + 1];
    ASSERT_EQ(Field(BizCard, "type"), "ADDRESSBOOK") << Field(BizCard, "error");
    ASSERT_EQ(Field(Card, "type"), "ADDRESSBOOK") << Field(Card, "error");
    for (const char* Name : {"name", "org", "email", "address"}) {
      // A card always has a formatted name: the company's, when no person is named.
      if (BizCard.count(Name) || std::string(Name) != "name") {
        EXPECT_EQ(Field(Card, Name), Field(BizCard, Name)) << Name;
      }
    }
    // The page holds one number: the first the phone lists.
    const auto Numbers = BizCard.find("tel");
    if (Numbers != BizCard.end()) {
      EXPECT_EQ(Field(Card, "tel"), Numbers->second.front());
    }
  }
}

} // namespace
