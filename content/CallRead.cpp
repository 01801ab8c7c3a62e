// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads "tel:" numbers back, as TCallContent writes them and as RFC 3966 has them.
#include "content/ReadHelpers.h"

bool ReadCall(const std::string& Payload, TReadPayload& Read) {
  if (!StartsNoCase(Payload, "tel:"))
    return false;
  Read = StartRead("call");
  std::string Rest = Payload.substr(4);
  if (Rest.compare(0, 2, "//") == 0)
    Rest.erase(0, 2);
  const std::size_t Parameters = Rest.find(';');
  Read.Values["number"] = PercentDecoded(Rest.substr(0, Parameters), false);
  for (std::size_t Begin = Parameters; Begin != std::string::npos;) {
    const std::size_t End = Rest.find(';', Begin + 1);
    const std::string Parameter =
        Rest.substr(Begin + 1, End == std::string::npos ? End : End - Begin - 1);
    const std::string Name = LowerAscii(Parameter.substr(0, Parameter.find('=')));
    if (Name == "ext")
      AddNotKept(Read, NotKept::PhoneExtension.Text);
    else if (!Name.empty() && Name != "phone-context")
      AddNotKept(Read, NamedPhrase(NotKept::PhoneNumberParameter.Text, Name));
    Begin = End;
  }
  return true;
}
