// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads contact cards back: the vCard 3.0 that TContactContent writes, vCard 2.1 and 4.0
// as phones and address books export them, and DoCoMo's MECARD.
#include "content/CardLines.h"
#include "translation/Utf8Text.h"

#include <cstring>

namespace {

// Fields a card keeps for its own housekeeping: nothing a person wrote.
bool IsHousekeeping(const std::string& Name) {
  static const char* const Names[] = {"VERSION", "PRODID",  "REV",         "UID",
                                      "PROFILE", "NAME",    "SOURCE",      "SORT-STRING",
                                      "KIND",    "X-ABUID", "CLIENTPIDMAP"};
  for (const char* Each : Names)
    if (Name == Each)
      return true;
  return false;
}

// Fields of which the page holds one: what a second one is called in the note.
const char* MoreOf(const std::string& Name) {
  if (Name == "TEL")
    return NotKept::MorePhoneNumbers.Text;
  if (Name == "EMAIL")
    return NotKept::MoreEMailAddresses.Text;
  if (Name == "URL")
    return NotKept::MoreWebAddresses.Text;
  if (Name == "ADR")
    return NotKept::MorePostalAddresses.Text;
  if (Name == "NOTE")
    return NotKept::MoreNotes.Text;
  return nullptr;
}

// A number as a card's TEL holds it: "tel:" URIs (vCard 4.0) without scheme and
// parameters.
std::string PhoneNumber(const std::string& Value, TReadPayload& Read) {
  if (!StartsNoCase(Value, "tel:"))
    return Value;
  const std::size_t Parameters = Value.find(';');
  if (Parameters != std::string::npos)
    AddNotKept(Read, NotKept::PhoneNumberParameters.Text);
  return PercentDecoded(
      Value.substr(4, Parameters == std::string::npos ? Parameters : Parameters - 4), false);
}

// A web address with the escapes of a text value that it can hold undone: "\:", "\,"
// and "\;". A backslash before anything else is the address's own.
std::string AddressUnescaped(const std::string& Value) {
  std::string Out;
  Out.reserve(Value.size());
  for (std::size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] == '\\' && I + 1 < Value.size() &&
        (Value[I + 1] == ':' || Value[I + 1] == ',' || Value[I + 1] == ';'))
      ++I;
    Out += Value[I];
  }
  return Out;
}

class TCardReader {
public:
  explicit TCardReader(TReadPayload& Read) : FRead(Read) {}

  // Keeps the first of a field the page holds once; names the others as not kept.
  bool First(const std::string& Name, const char* Key, const std::string& Value) {
    if (FSeen.Meet(Name)) {
      const char* More = MoreOf(Name);
      AddNotKept(FRead, More ? More : NamedPhrase(NotKept::VCardField.Text, Name));
      return false;
    }
    FRead.Values[Key] = Value;
    return true;
  }

  void Line(const TContentLine& Line) {
    const std::string& Name = Line.Name;
    if (Name == "N") {
      const std::vector<std::string> Parts = CardComponents(Line.Value, ';');
      const auto Part = [&Parts](std::size_t I) { return I < Parts.size() ? Parts[I] : ""; };
      if (First("N", "last-name", Part(0))) {
        FRead.Values["first-name"] = Joined(Part(1), " ", Part(2));
        if (!Part(3).empty())
          AddNotKept(FRead, NotKept::NamePrefix.Text);
        if (!Part(4).empty())
          AddNotKept(FRead, NotKept::NameSuffix.Text);
      }
    } else if (Name == "FN") {
      if (!FHasFN)
        FFN = CardUnescaped(Line.Value);
      FHasFN = true;
    } else if (Name == "ORG") {
      const std::vector<std::string> Parts = CardComponents(Line.Value, ';');
      if (First("ORG", "organization", Parts.front()))
        for (std::size_t I = 1; I < Parts.size(); ++I)
          if (!Parts[I].empty())
            AddNotKept(FRead, NotKept::OrganisationUnit.Text);
    } else if (Name == "TEL") {
      First("TEL", "phone", PhoneNumber(CardUnescaped(Line.Value), FRead));
    } else if (Name == "EMAIL") {
      std::string Address = CardUnescaped(Line.Value);
      if (StartsNoCase(Address, "mailto:"))
        Address.erase(0, 7);
      First("EMAIL", "email", Address);
    } else if (Name == "URL") {
      // Pixmark writes it as typed, a URI being no text value; Apple's and Google's
      // address books escape it as text ("http\://").
      First("URL", "url", AddressUnescaped(Line.Value));
    } else if (Name == "ADR") {
      std::string Lines;
      for (const std::string& Part : CardComponents(Line.Value, ';'))
        if (!Part.empty())
          Lines += (Lines.empty() ? "" : "\n") + LineFeeds(Part);
      First("ADR", "address", Lines);
    } else if (Name == "LABEL") {
      if (FLabel.empty())
        FLabel = LineFeeds(CardUnescaped(Line.Value));
    } else if (Name == "NOTE") {
      First("NOTE", "note", LineFeeds(CardUnescaped(Line.Value)));
    } else if (!IsHousekeeping(Name)) {
      AddNotKept(FRead, NamedPhrase(NotKept::VCardField.Text, Name));
    }
  }

  void Finish() {
    TFieldValues& Values = FRead.Values;
    // A delivery label stands for the address only when the card has none.
    if (!FSeen.Has("ADR"))
      Values["address"] = FLabel;
    const std::string Formatted = Values["first-name"].empty() && Values["last-name"].empty()
                                      ? Values["organization"]
                                      : Joined(Values["first-name"], " ", Values["last-name"]);
    if (!FHasFN || FFN == Formatted)
      return;
    // vCard 4.0 and many exporters name a person by FN alone.
    if (Values["first-name"].empty() && Values["last-name"].empty())
      Values["first-name"] = FFN;
    else if (!FFN.empty())
      AddNotKept(FRead, NamedPhrase(NotKept::VCardField.Text, "FN"));
  }

private:
  TReadPayload& FRead;
  TSeenNames FSeen;
  std::string FFN, FLabel;
  bool FHasFN = false;
};

bool ReadVCard(const std::string& Payload, TReadPayload& Read) {
  const std::size_t Start = SkipBlank(Payload);
  if (!StartsNoCase(Payload, "BEGIN:VCARD", Start))
    return false;
  Read = StartRead("contact");
  TCardReader Card(Read);
  int Depth = 0;
  bool Ended = false, Version21 = false;
  ForEachContentLine(Payload.substr(Start), [&](const TContentLine& Line) {
    if (Ended)
      return;
    const bool IsCard = (Line.Name == "BEGIN" || Line.Name == "END") &&
                        UpperAscii(TrimAscii(Line.Value)) == "VCARD";
    if (Line.Name == "BEGIN" && IsCard) {
      // A card inside the card is vCard 2.1's AGENT.
      if (++Depth > 1)
        AddNotKept(Read, NamedPhrase(NotKept::VCardField.Text, "AGENT"));
    } else if (Line.Name == "END" && IsCard) {
      Ended = --Depth <= 0;
    } else if (Depth == 1) {
      if (Line.Name == "VERSION")
        Version21 = TrimAscii(Line.Value) == "2.1";
      // vCard 2.1 leaves the charset to the writer's system: without CHARSET, bytes that
      // are no UTF-8 come from Windows (old Outlook exports).
      if (Version21 && Line.Parameter("CHARSET").empty() && !IsUtf8(Line.Value)) {
        TContentLine Converted = Line;
        Converted.Value = FromWindows1252(Line.Value);
        Card.Line(Converted);
      } else {
        Card.Line(Line);
      }
    }
  });
  Card.Finish();
  return true;
}

bool ReadMECard(const std::string& Payload, TReadPayload& Read) {
  if (!StartsNoCase(Payload, "MECARD:"))
    return false;
  Read = StartRead("contact");
  TSeenNames Seen;
  for (const TTaggedField& Field : TaggedFields(Payload.substr(7), false)) {
    const char* Key = nullptr;
    if (Field.Key == "N") {
      // "Last,First"; a name without a comma is given whole.
      if (Seen.Meet("N"))
        continue;
      const std::size_t Comma = Field.Value.find(',');
      if (Comma == std::string::npos) {
        Read.Values["first-name"] = TrimAscii(Field.Value);
      } else {
        Read.Values["last-name"] = TrimAscii(Field.Value.substr(0, Comma));
        Read.Values["first-name"] = TrimAscii(Field.Value.substr(Comma + 1));
      }
      continue;
    }
    if (Field.Key == "TEL")
      Key = "phone";
    else if (Field.Key == "EMAIL")
      Key = "email";
    else if (Field.Key == "URL")
      Key = "url";
    else if (Field.Key == "ORG")
      Key = "organization";
    else if (Field.Key == "ADR")
      Key = "address";
    else if (Field.Key == "NOTE")
      Key = "note";
    if (!Key) {
      AddNotKept(Read, NamedPhrase(NotKept::MECARDField.Text, Field.Key));
    } else if (Seen.Meet(Field.Key)) {
      const char* More = MoreOf(Field.Key);
      AddNotKept(Read, More ? More : NamedPhrase(NotKept::MECARDField.Text, Field.Key));
    } else {
      const bool Lines = std::strcmp(Key, "address") == 0 || std::strcmp(Key, "note") == 0;
      Read.Values[Key] = Lines ? LineFeeds(Field.Value) : Field.Value;
    }
  }
  return true;
}

} // namespace

bool ReadContact(const std::string& Payload, TReadPayload& Read) {
  return ReadVCard(Payload, Read) || ReadMECard(Payload, Read) || ReadBizCard(Payload, Read);
}
