// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the old BIZCARD business card ("BIZCARD:N:Sean;X:Owen;C:Google;B:+12125551212;;"),
// which older phones write and ZXing's readers take: N first name, X last name, T title,
// C company, A address, B phone, M mobile, F fax, E e-mail.
#include "content/ReadHelpers.h"

#include <cstring>

namespace {

// The page's field for a BIZCARD key, and what a second one is called in the note.
struct TBizCardKey {
  const char* Key;
  const char* Field;
  const TResourceString* More;
};

const TBizCardKey Keys[] = {
    {"N", "first-name", nullptr},
    {"X", "last-name", nullptr},
    {"C", "organization", nullptr},
    {"A", "address", &NotKept::MorePostalAddresses},
    // The page holds one number: the business one before the mobile and the fax, as
    // ZXing lists them.
    {"B", "phone", &NotKept::MorePhoneNumbers},
    {"M", "phone", &NotKept::MorePhoneNumbers},
    {"F", "phone", &NotKept::MorePhoneNumbers},
    {"E", "email", &NotKept::MoreEMailAddresses},
};

} // namespace

bool ReadBizCard(const std::string& Payload, TReadPayload& Read) {
  if (!StartsNoCase(Payload, "BIZCARD:"))
    return false;
  Read = StartRead("contact");
  TSeenNames Seen;
  for (const TTaggedField& Field : TaggedFields(Payload.substr(8), false)) {
    const TBizCardKey* Known = nullptr;
    for (const TBizCardKey& Each : Keys)
      if (Field.Key == Each.Key)
        Known = &Each;
    const std::string Value = TrimAscii(Field.Value);
    if (!Known) {
      AddNotKept(Read, NamedPhrase(NotKept::BizCardField.Text, Field.Key));
    } else if (Value.empty()) {
      continue;
    } else if (Seen.Meet(Known->Field)) {
      AddNotKept(Read, Known->More ? Known->More->Text
                                   : NamedPhrase(NotKept::BizCardField.Text, Field.Key));
    } else {
      const bool Lines = std::strcmp(Known->Field, "address") == 0;
      Read.Values[Known->Field] = Lines ? LineFeeds(Value) : Value;
    }
  }
  return true;
}
