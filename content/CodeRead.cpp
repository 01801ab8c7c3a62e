// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the payloads of content/CodeContent.h back: e-mail (mailto:, MATMSG:, SMTP:),
// SMS (smsto:, sms:) and web or app addresses.
#include "content/ReadHelpers.h"

namespace {

bool ReadMailTo(const std::string& Payload, TReadPayload& Read) {
  if (!StartsNoCase(Payload, "mailto:"))
    return false;
  Read = StartRead("email");
  TFieldValues& Values = Read.Values;
  const std::string Rest = Payload.substr(7);
  const std::size_t Query = Rest.find('?');
  // TMailContent writes a CR LF as "%0A"; in the one-line fields it gets that back.
  Values["to"] = PercentDecoded(Rest.substr(0, Query), false, "\r\n");
  bool HasSubject = false, HasBody = false;
  if (Query != std::string::npos) {
    for (const TNameValue& Parameter : QueryParameters(Rest.substr(Query + 1))) {
      const std::string Value = PercentDecoded(Parameter.Value, true, "\r\n");
      if (Parameter.Name == "to" || Parameter.Name == "cc" || Parameter.Name == "bcc") {
        // Several addresses stay together, as the page's line takes them.
        Values[Parameter.Name] = Joined(Values[Parameter.Name], ",", Value);
      } else if (Parameter.Name == "subject") {
        if (!HasSubject)
          Values["subject"] = Value;
        HasSubject = true;
      } else if (Parameter.Name == "body") {
        if (!HasBody)
          Values["body"] = LineFeeds(PercentDecoded(Parameter.Value, true));
        HasBody = true;
      } else {
        AddNotKept(Read, NamedPhrase(NotKept::EMailField.Text, Parameter.Name));
      }
    }
  }
  return true;
}

// DoCoMo's "MATMSG:TO:address;SUB:subject;BODY:text;;".
bool ReadMatMsg(const std::string& Payload, TReadPayload& Read) {
  if (!StartsNoCase(Payload, "MATMSG:"))
    return false;
  Read = StartRead("email");
  TSeenNames Seen;
  for (const TTaggedField& Field : TaggedFields(Payload.substr(7), false)) {
    const char* Key = Field.Key == "TO"     ? "to"
                      : Field.Key == "SUB"  ? "subject"
                      : Field.Key == "BODY" ? "body"
                      : Field.Key == "CC"   ? "cc"
                      : Field.Key == "BCC"  ? "bcc"
                                            : nullptr;
    if (!Key) {
      AddNotKept(Read, NamedPhrase(NotKept::MATMSGField.Text, Field.Key));
      continue;
    }
    if (Seen.Meet(Field.Key))
      continue;
    Read.Values[Key] = Field.Key == "BODY" ? LineFeeds(Field.Value) : Field.Value;
  }
  return true;
}

// "SMTP:address:subject:body".
bool ReadSMTP(const std::string& Payload, TReadPayload& Read) {
  if (!StartsNoCase(Payload, "SMTP:"))
    return false;
  Read = StartRead("email");
  const std::string Rest = Payload.substr(5);
  const std::size_t Subject = Rest.find(':');
  Read.Values["to"] = Rest.substr(0, Subject);
  if (Subject == std::string::npos)
    return true;
  const std::size_t Body = Rest.find(':', Subject + 1);
  Read.Values["subject"] =
      Rest.substr(Subject + 1, Body == std::string::npos ? Body : Body - Subject - 1);
  if (Body != std::string::npos)
    Read.Values["body"] = LineFeeds(Rest.substr(Body + 1));
  return true;
}

// A number as the SMS page takes it: digits and a leading "+", without the separators
// that people and other generators write.
std::string SMSNumber(const std::string& Number) {
  std::string Out;
  for (const char C : Number)
    if (C != ' ' && C != '-' && C != '.' && C != '(' && C != ')')
      Out += C;
  return Out;
}

bool IsPlayStoreLink(const std::string& Address, std::size_t& Query) {
  for (const char* Prefix : {"https://play.google.com/store/apps/details?",
                             "http://play.google.com/store/apps/details?", "market://details?"})
    if (StartsNoCase(Address, Prefix)) {
      Query = std::string(Prefix).size();
      return true;
    }
  return false;
}

bool HasBlank(const std::string& Text) {
  for (const char C : Text)
    if (static_cast<unsigned char>(C) <= 0x20 || C == 0x7F)
      return true;
  return false;
}

// "scheme://", as TURLContent takes an address for one that has its scheme already.
bool StartsWithScheme(const std::string& Text) {
  const auto Letter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); };
  if (Text.empty() || !Letter(Text[0]))
    return false;
  std::size_t I = 1;
  while (I < Text.size() && (Letter(Text[I]) || (Text[I] >= '0' && Text[I] <= '9') ||
                             Text[I] == '+' || Text[I] == '-' || Text[I] == '.'))
    ++I;
  return Text.compare(I, 3, "://") == 0;
}

// The store row from an app's link; false when the link names no app.
bool ReadStoreLink(const std::string& Address, TReadPayload& Read) {
  std::size_t Query = 0;
  if (!IsPlayStoreLink(Address, Query))
    return false;
  TReadPayload Store = StartRead("url");
  bool HasId = false;
  for (const TNameValue& Parameter : QueryParameters(Address.substr(Query))) {
    if (Parameter.Name == "id" && !HasId && !Parameter.Value.empty()) {
      // Written as it stands, as the store row composes it.
      Store.Values["store"] = Parameter.Value;
      HasId = true;
    } else if (Parameter.Name != "id") {
      AddNotKept(Store, NamedPhrase(NotKept::AppLinkParameter.Text, Parameter.Name));
    }
  }
  if (!HasId)
    return false;
  Read = Store;
  return true;
}

// DoCoMo's bookmark, "MEBKM:TITLE:name;URL:address;;".
bool ReadBookmark(const std::string& Payload, TReadPayload& Read) {
  if (!StartsNoCase(Payload, "MEBKM:"))
    return false;
  std::string Address;
  bool HasTitle = false;
  for (const TTaggedField& Field : TaggedFields(Payload.substr(6), false)) {
    if (Field.Key == "URL" && Address.empty())
      Address = TrimAscii(Field.Value);
    else if (Field.Key == "TITLE")
      HasTitle = !Field.Value.empty();
  }
  if (Address.empty())
    return false;
  if (!ReadStoreLink(Address, Read)) {
    Read = StartRead("url");
    Read.Values["address"] = Address;
  }
  if (HasTitle)
    AddNotKept(Read, NotKept::BookmarkTitle.Text);
  return true;
}

} // namespace

bool ReadMail(const std::string& Payload, TReadPayload& Read) {
  return ReadMailTo(Payload, Read) || ReadMatMsg(Payload, Read) || ReadSMTP(Payload, Read);
}

bool ReadSMS(const std::string& Payload, TReadPayload& Read) {
  const bool To = StartsNoCase(Payload, "smsto:");
  if (!To && !StartsNoCase(Payload, "sms:"))
    return false;
  Read = StartRead("sms");
  const std::string Rest = Payload.substr(To ? 6 : 4);
  // The number ends at smsto's ":" before the message, or at a query ("?body=", and
  // "&body=" as iPhones write it).
  const std::size_t End = Rest.find_first_of(":?&");
  std::string Number = Rest.substr(0, End);
  if (!To)
    Number = PercentDecoded(Number, false);
  Number = Number.substr(0, Number.find(';')); // sms: URIs' ";via=" parameters
  const std::size_t Comma = Number.find(',');
  if (Comma != std::string::npos) {
    AddNotKept(Read, NotKept::MoreSMSRecipients.Text);
    Number.erase(Comma);
  }
  Read.Values["phone"] = SMSNumber(Number);
  if (End == std::string::npos)
    return true;
  if (Rest[End] == ':') {
    Read.Values["message"] = LineFeeds(Rest.substr(End + 1));
    return true;
  }
  bool HasBody = false;
  for (const TNameValue& Parameter : QueryParameters(Rest.substr(End + 1))) {
    if (Parameter.Name == "body") {
      if (!HasBody)
        Read.Values["message"] = LineFeeds(PercentDecoded(Parameter.Value, true));
      HasBody = true;
    } else if (Parameter.Name == "subject") {
      AddNotKept(Read, NotKept::SMSSubject.Text);
    } else {
      AddNotKept(Read, NamedPhrase(NotKept::SMSField.Text, Parameter.Name));
    }
  }
  return true;
}

bool ReadURL(const std::string& Payload, TReadPayload& Read) {
  if (ReadBookmark(Payload, Read))
    return true;
  const std::string Address = TrimAscii(Payload);
  if (Address.empty() || HasBlank(Address))
    return false;
  if (ReadStoreLink(Address, Read))
    return true;
  if (!StartsWithScheme(Address) && !(StartsNoCase(Address, "www.") && Address.size() > 4))
    return false;
  Read = StartRead("url");
  Read.Values["address"] = Address;
  return true;
}
