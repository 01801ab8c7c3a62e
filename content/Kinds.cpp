// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/Kinds.h"

#include "content/AsciiText.h"

#include "content/CallContent.h"
#include "content/CodeContent.h"
#include "content/ContactContent.h"
#include "content/EventContent.h"
#include "content/GeoContent.h"
#include "content/WiFiContent.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The window's messages keep their catalogue keys, so their translations keep working.
const TKindText OnlyNumbers{"pixmark_main.string_onlynumbers",
                            "Please enter only digits as phone number! (prefix + allowed)"};
const TKindText ValidEMail{"pixmark_main.string_validemail",
                           "Please insert a valid email address!"};
const TKindText ValidEMailCC{"pixmark_main.string_validemail_cc",
                             "Please insert a valid email address as cc:!"};
const TKindText ValidEMailBCC{"pixmark_main.string_validemail_bcc",
                              "Please insert a valid email address as bcc:!"};
const TKindText WiFiSSID{"pixmark_main.string_wifi_ssid", "Please enter the name of the network!"};
const TKindText WiFiSSIDLong{
    "pixmark.kind.wifi.ssid.long",
    "A network name has at most 32 bytes (an accented letter takes two, an emoji four)!"};
const TKindText WiFiWPA{
    "pixmark_main.string_wifi_wpa",
    "A WPA password has 8 to 63 bytes (an accented letter takes two) or 64 hexadecimal digits!"};
const TKindText WiFiWEP{"pixmark_main.string_wifi_wep",
                        "A WEP key has 5 or 13 characters or 10 or 26 hexadecimal digits!"};
const TKindText ContactName{"pixmark_main.string_contact_name",
                            "Please enter a first name, a last name or an organisation!"};
const TKindText ContactPhone{
    "pixmark_main.string_contact_phone",
    "Please enter the phone number with digits only (a leading + and spaces - . / ( ) allowed)!"};
const TKindText ContactEMail{"pixmark_main.string_contact_email",
                             "Please enter a valid e-mail address for the contact!"};
const TKindText CallNumber{
    "pixmark_main.string_call_number",
    "Please enter the number to call with digits only (a leading + and spaces - . / ( ) allowed)!"};
const TKindText Latitude{"pixmark_main.string_latitude",
                         "Please enter the latitude in degrees from -90 to 90, such as 52.5163!"};
const TKindText Longitude{
    "pixmark_main.string_longitude",
    "Please enter the longitude in degrees from -180 to 180, such as 13.3777!"};
const TKindText EventEnd{"pixmark_main.string_event_end", "The event cannot end before it starts!"};

// Texts of the kinds that no field holds as its first message.
const TKindText WiFiCaption{"pixmark.kind.wifi.caption", "Network: %1"};
const TKindText EventDateFormat{"pixmark.kind.event.date.format",
                                "Please write the date and time as 2026-07-01 18:30!"};
const TKindText EventDateRange{"pixmark.kind.event.date.range",
                               "Please choose dates in the years 1900 to 9998!"};
const TKindText StoreEmpty{"pixmark.kind.url.store.message",
                           "Please enter the app's package name, such as org.example.app!"};
const TKindText* const OtherTexts[] = {&WiFiWEP, &WiFiSSIDLong, &WiFiCaption, &EventDateRange,
                                       &StoreEmpty};

using T = TFieldType;

TFieldDescription Plain(const char* Key, TFieldType Type = T::Line) {
  return {Key, Type, {}, false, false, {}, {}};
}

TFieldDescription Checked(const char* Key, const TKindText& Message, TFieldType Type = T::Line) {
  return {Key, Type, {}, false, true, Message, {}};
}

TFieldDescription Required(const char* Key, bool IsChecked, const TKindText& Message,
                           const TKindText& Hint, TFieldType Type = T::Line) {
  return {Key, Type, {}, true, IsChecked, Message, Hint};
}

// A field with no format of its own that still fails: a flag or choice that is none (the
// pages never give one), or the store row beside a website (or empty, with Hint).
TFieldDescription Ruled(const char* Key, TFieldType Type, const TKindText& Message,
                        std::vector<const char*> Choices = {}, const TKindText& Hint = {}) {
  return {Key, Type, std::move(Choices), false, false, Message, Hint};
}

std::vector<TKindDescription> MakeKinds() {
  const TKindText BothURLs{"pixmark.kind.url.both",
                           "Please fill in the website or the Google Play app, not both!"};
  const TKindText NoSecurity{"pixmark.kind.wifi.security.message",
                             "Please choose wpa, wpa3, wep or none!"};
  const TKindText NoHiddenFlag{"pixmark.kind.wifi.hidden.message",
                               "Please write yes or no for a hidden network!"};
  const TKindText NoAllDayFlag{"pixmark.kind.event.all-day.message",
                               "Please write yes or no for an all-day event!"};
  return {
      {"text",
       {"pixmark.kind.text.name", "Text"},
       {Required("text", false, {"pixmark.kind.text.text.message", "Please enter the text!"},
                 {"pixmark.kind.text.text.hint", "Type the text"}, T::Lines)},
       "text"},
      {"url",
       {"pixmark.kind.url.name", "Website or app"},
       {Required("address", false,
                 {"pixmark.kind.url.address.message",
                  "Please enter the website's address or a Google Play app!"},
                 {"pixmark.kind.url.address.hint", "Type the website's address"}),
        Ruled("store", T::Line, BothURLs, {},
              {"pixmark.kind.url.store.hint", "Type the app's package name"})},
       "address"},
      {"sms",
       {"pixmark.kind.sms.name", "SMS"},
       {Required("phone", true, OnlyNumbers,
                 {"pixmark.kind.sms.phone.hint", "Type the phone number"}),
        Plain("message", T::Lines)},
       "phone"},
      {"email",
       {"pixmark.kind.email.name", "E-mail"},
       {Required("to", true, ValidEMail, {"pixmark.kind.email.to.hint", "Type the e-mail address"}),
        Checked("cc", ValidEMailCC), Checked("bcc", ValidEMailBCC), Plain("subject"),
        Plain("body", T::Lines)},
       "to"},
      {"wifi",
       {"pixmark.kind.wifi.name", "Wi-Fi network"},
       {Required("ssid", false, WiFiSSID, {"pixmark.kind.wifi.ssid.hint", "Type the network name"}),
        Checked("password", WiFiWPA),
        Ruled("security", T::Choice, NoSecurity, {"wpa", "wpa3", "wep", "none"}),
        Ruled("hidden", T::Flag, NoHiddenFlag)},
       "ssid"},
      {"contact",
       {"pixmark.kind.contact.name", "Contact"},
       {Required("first-name", false, ContactName,
                 {"pixmark.kind.contact.first-name.hint", "Type a name or an organisation"}),
        Plain("last-name"), Checked("phone", ContactPhone), Checked("email", ContactEMail),
        Plain("organization"), Plain("url"), Plain("address", T::Lines), Plain("note", T::Lines)},
       "first-name"},
      {"call",
       {"pixmark.kind.call.name", "Phone call"},
       {Required("number", true, CallNumber,
                 {"pixmark.kind.call.number.hint", "Type the number to call"})},
       "number"},
      {"location",
       {"pixmark.kind.location.name", "Location"},
       {Required("latitude", true, Latitude,
                 {"pixmark.kind.location.latitude.hint", "Type the latitude"}),
        Required("longitude", true, Longitude,
                 {"pixmark.kind.location.longitude.hint", "Type the longitude"})},
       "latitude"},
      {"event",
       {"pixmark.kind.event.name", "Event"},
       {Plain("summary"), Plain("location"),
        Required("start", true, EventDateFormat,
                 {"pixmark.kind.event.start.hint", "Choose when the event starts"}, T::DateTime),
        Checked("end", EventEnd, T::DateTime), Ruled("all-day", T::Flag, NoAllDayFlag),
        Plain("description", T::Lines)},
       "summary"},
  };
}

std::string Trimmed(const std::string& S) {
  return TrimmedSpace(S);
}

std::vector<std::string> SplitLines(const std::string& Value) {
  std::vector<std::string> Lines(1);
  for (std::size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] == '\r' || Value[I] == '\n') {
      if (Value[I] == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n')
        ++I;
      Lines.emplace_back();
    } else {
      Lines.back() += Value[I];
    }
  }
  return Lines;
}

// A flag as written: empty is false; false for a text that is no flag.
bool ParseFlag(const std::string& Text, bool& Value) {
  const std::string Word = LowerAscii(Trimmed(Text));
  for (const char* Yes : {"true", "1", "yes", "on"})
    if (Word == Yes) {
      Value = true;
      return true;
    }
  Value = false;
  for (const char* No : {"", "false", "0", "no", "off"})
    if (Word == No)
      return true;
  return false;
}

int DaysInMonth(int Year, int Month) {
  static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  return Month == 2 && Leap ? 29 : Days[Month - 1];
}

// Reads Count digits at Text[I], moving I past them.
bool Digits(const std::string& Text, std::size_t& I, std::size_t Count, int& Value) {
  if (I + Count > Text.size())
    return false;
  Value = 0;
  for (std::size_t End = I + Count; I < End; ++I) {
    if (Text[I] < '0' || Text[I] > '9')
      return false;
    Value = Value * 10 + (Text[I] - '0');
  }
  return true;
}

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space for the "T"); a
// date that no calendar has fails.
bool ParseDateTime(const std::string& Text, TLocalDateTime& Value) {
  TLocalDateTime Read;
  std::size_t I = 0;
  const auto Literal = [&](char C) { return I < Text.size() && Text[I++] == C; };
  if (!Digits(Text, I, 4, Read.Year) || !Literal('-') || !Digits(Text, I, 2, Read.Month) ||
      !Literal('-') || !Digits(Text, I, 2, Read.Day))
    return false;
  if (I < Text.size()) {
    if (Text[I] != 'T' && Text[I] != ' ')
      return false;
    ++I;
    if (!Digits(Text, I, 2, Read.Hour) || !Literal(':') || !Digits(Text, I, 2, Read.Minute))
      return false;
    if (I < Text.size() && (!Literal(':') || !Digits(Text, I, 2, Read.Second)))
      return false;
    if (I != Text.size())
      return false;
  }
  if (Read.Month < 1 || Read.Month > 12 || Read.Day < 1 ||
      Read.Day > DaysInMonth(Read.Year, Read.Month) || Read.Hour > 23 || Read.Minute > 59 ||
      Read.Second > 59)
    return false;
  Value = Read;
  return true;
}

bool InEventYears(const TLocalDateTime& T) {
  return T.Year >= FirstEventYear && T.Year <= LastEventYear;
}

// An hour later on the wall clock.
TLocalDateTime HourLater(TLocalDateTime T) {
  if (++T.Hour < 24)
    return T;
  T.Hour = 0;
  if (++T.Day <= DaysInMonth(T.Year, T.Month))
    return T;
  T.Day = 1;
  if (++T.Month <= 12)
    return T;
  T.Month = 1;
  ++T.Year;
  return T;
}

std::string DateTimeText(const TLocalDateTime& T, bool DateOnly) {
  char Text[40];
  if (DateOnly)
    std::snprintf(Text, sizeof Text, "%04d-%02d-%02d", T.Year, T.Month, T.Day);
  else
    std::snprintf(Text, sizeof Text, "%04d-%02d-%02d %02d:%02d", T.Year, T.Month, T.Day, T.Hour,
                  T.Minute);
  return Text;
}

std::string Joined(const std::string& A, const char* Separator, const std::string& B) {
  return A.empty() || B.empty() ? A + B : A + Separator + B;
}

// Reads a kind's values and keeps the first failure in field order.
class TFieldReader {
public:
  TFieldReader(const TKindDescription& Kind, const TFieldValues& Values)
      : FKind(Kind), FValues(Values) {}

  // The value as given; empty when missing.
  std::string Raw(const char* Key) const {
    const auto It = FValues.find(Key);
    return It == FValues.end() ? std::string() : It->second;
  }
  // A checked single-line field without its surrounding spaces, others as given.
  std::string Line(const char* Key) const {
    const TFieldDescription* Field = FKind.Field(Key);
    return Field && Field->Checked ? Trimmed(Raw(Key)) : Raw(Key);
  }
  // A web address or store id without its surrounding spaces: a paste brings them.
  std::string Address(const char* Key) const { return Trimmed(Raw(Key)); }
  std::vector<std::string> Lines(const char* Key) const { return SplitLines(Raw(Key)); }
  bool Given(const char* Key) const { return FValues.count(Key) > 0; }

  bool Flag(const char* Key) {
    bool Value = false;
    Check(ParseFlag(Raw(Key), Value), Key);
    return Value;
  }
  // The index of the value among the field's choices; -1 (and a failure) for none.
  int Choice(const char* Key) {
    const std::string Value = LowerAscii(Trimmed(Raw(Key)));
    const std::vector<const char*>& Choices = FKind.Field(Key)->Choices;
    for (std::size_t I = 0; I < Choices.size(); ++I)
      if (Value == Choices[I] || (I == 0 && Value.empty()))
        return int(I);
    Fail(Key);
    return -1;
  }
  // A date-time field that is not empty: fails for a text that is no date or a year
  // that calendars do not read.
  bool DateTime(const char* Key, TLocalDateTime& Value) {
    if (!ParseDateTime(Line(Key), Value))
      return Fail(Key, EventDateFormat);
    return InEventYears(Value) || Fail(Key, EventDateRange);
  }

  // Records a failure of Key, with Message or else the field's own; the field first in
  // order wins. Returns false, for use in conditions.
  bool Fail(const char* Key, const TKindText& Message = {}) {
    const TFieldDescription* Field = FKind.Field(Key);
    if (!Field)
      return false;
    if (!FFailed || Field < FFailed) {
      FFailed = Field;
      FMessage = Message.Key ? Message : Field->Message;
    }
    return false;
  }
  bool Check(bool Passes, const char* Key, const TKindText& Message = {}) {
    return Passes || Fail(Key, Message);
  }

  TComposed Result(const std::string& Payload) const {
    TComposed Composed;
    if (FFailed) {
      Composed.Failed = FFailed;
      Composed.Message = FMessage;
    } else {
      Composed.Payload = Payload;
    }
    return Composed;
  }

private:
  const TKindDescription& FKind;
  const TFieldValues& FValues;
  const TFieldDescription* FFailed = nullptr;
  TKindText FMessage;
};

std::string ComposeText(TFieldReader& Read) {
  Read.Check(!Read.Raw("text").empty(), "text");
  TTextContent Content;
  Content.SetLines(Read.Lines("text"));
  return Content.GetCode();
}

// As the window's URL page: the website row when it holds something, else the store row.
// With both empty, the store row fails when it alone is given (the page's chosen row).
std::string ComposeURL(TFieldReader& Read) {
  const std::string Address = Read.Address("address"), Store = Read.Address("store");
  Read.Check(Address.empty() || Store.empty(), "store");
  if (Address.empty() && Store.empty()) {
    if (Read.Given("store") && !Read.Given("address"))
      Read.Fail("store", StoreEmpty);
    else
      Read.Fail("address");
  }
  TURLContent Content;
  Content.SetPrefix(Address.empty() && !Store.empty() ? StorePrefix : WebPrefix);
  Content.SetText(Address.empty() ? Store : Address);
  return Content.GetCode();
}

std::string ComposeSMS(TFieldReader& Read) {
  TSMSContent Content;
  Read.Check(Content.SetPhoneNumber(Read.Line("phone")), "phone");
  Content.SetLines(Read.Lines("message"));
  return Content.GetCode();
}

std::string ComposeEMail(TFieldReader& Read) {
  TMailContent Content;
  Read.Check(Content.SetAddress(Read.Line("to")), "to");
  Read.Check(Content.SetCC(Read.Line("cc")), "cc");
  Read.Check(Content.SetBCC(Read.Line("bcc")), "bcc");
  Content.SetSubject(Read.Line("subject"));
  Content.SetLines(Read.Lines("body"));
  return Content.GetCode();
}

std::string ComposeWiFi(TFieldReader& Read) {
  static const TWiFiSecurity Securities[] = {TWiFiSecurity::WPA, TWiFiSecurity::WPA3,
                                             TWiFiSecurity::WEP, TWiFiSecurity::None};
  TWiFiContent Content;
  // The name and the password keep their spaces: they are part of them.
  const std::string SSID = Read.Raw("ssid");
  Read.Check(Content.SetSSID(SSID), "ssid", SSID.empty() ? WiFiSSID : WiFiSSIDLong);
  const int Security = Read.Choice("security");
  if (Security >= 0) {
    Content.SetSecurity(Securities[Security]);
    const bool WEP = Securities[Security] == TWiFiSecurity::WEP;
    Read.Check(Content.SetPassword(Read.Raw("password")), "password", WEP ? WiFiWEP : WiFiWPA);
  }
  Content.SetHidden(Read.Flag("hidden"));
  return Content.GetCode();
}

std::string ComposeContact(TFieldReader& Read) {
  TContactContent Content;
  Content.SetFirstName(Read.Line("first-name"));
  Content.SetLastName(Read.Line("last-name"));
  Content.SetOrganization(Read.Line("organization"));
  Read.Check(Content.HasName(), "first-name");
  Read.Check(Content.SetPhone(Read.Line("phone")), "phone");
  Read.Check(Content.SetEMail(Read.Line("email")), "email");
  Content.SetURL(Read.Address("url"));
  Content.SetAddress(Read.Lines("address"));
  Content.SetNote(Read.Lines("note"));
  return Content.GetCode();
}

std::string ComposeCall(TFieldReader& Read) {
  TCallContent Content;
  Read.Check(Content.SetNumber(Read.Line("number")), "number");
  return Content.GetCode();
}

std::string ComposeLocation(TFieldReader& Read) {
  TGeoContent Content;
  Read.Check(Content.SetLatitude(Read.Line("latitude")), "latitude");
  Read.Check(Content.SetLongitude(Read.Line("longitude")), "longitude");
  return Content.GetCode();
}

// As the window's event page: the end is checked against the start and the all-day
// flag by TEventContent::SetEnd.
std::string ComposeEvent(TFieldReader& Read) {
  TEventContent Content;
  Content.SetSummary(Read.Line("summary"));
  Content.SetLocation(Read.Line("location"));
  Content.SetDescription(Read.Lines("description"));
  const bool AllDay = Read.Flag("all-day");
  Content.SetAllDay(AllDay);
  TLocalDateTime Start, End;
  if (Read.Line("start").empty()) {
    Read.Fail("start");
    return {};
  }
  if (!Read.DateTime("start", Start))
    return {};
  Content.SetStart(Start);
  if (Read.Line("end").empty())
    End = AllDay ? Start : HourLater(Start);
  else if (!Read.DateTime("end", End))
    return {};
  Read.Check(InEventYears(End), "end", EventDateRange);
  Read.Check(Content.SetEnd(End), "end");
  return Content.GetCode();
}

using TComposer = std::string (*)(TFieldReader&);

// The composers in the order of Kinds().
const TComposer Composers[] = {ComposeText,  ComposeURL,      ComposeSMS,
                               ComposeEMail, ComposeWiFi,     ComposeContact,
                               ComposeCall,  ComposeLocation, ComposeEvent};

std::string Replaced(std::string Text, const std::string& Value) {
  const std::size_t At = Text.find("%1");
  if (At != std::string::npos)
    Text.replace(At, 2, Value);
  return Text;
}

} // namespace

const TFieldDescription* TKindDescription::Field(const std::string& Key) const {
  for (const TFieldDescription& Each : Fields)
    if (Key == Each.Key)
      return &Each;
  return nullptr;
}

const std::vector<TKindDescription>& Kinds() {
  static const std::vector<TKindDescription> All = MakeKinds();
  return All;
}

const TKindDescription* FindKind(const std::string& Id) {
  for (const TKindDescription& Kind : Kinds())
    if (Id == Kind.Id)
      return &Kind;
  return nullptr;
}

const std::vector<TKindText>& AllKindTexts() {
  static const std::vector<TKindText> All = [] {
    std::vector<TKindText> Texts;
    const auto Add = [&Texts](const TKindText& Text) {
      if (!Text.Key)
        return;
      for (const TKindText& Known : Texts)
        if (std::strcmp(Known.Key, Text.Key) == 0)
          return;
      Texts.push_back(Text);
    };
    for (const TKindDescription& Kind : Kinds()) {
      Add(Kind.Name);
      for (const TFieldDescription& Field : Kind.Fields) {
        Add(Field.Message);
        Add(Field.Hint);
      }
    }
    for (const TKindText* Text : OtherTexts)
      Add(*Text);
    return Texts;
  }();
  return All;
}

TComposed Compose(const TKindDescription& Kind, const TFieldValues& Values) {
  const TKindDescription* Known = FindKind(Kind.Id);
  if (!Known)
    return {};
  TFieldReader Read(*Known, Values);
  const std::string Payload = Composers[Known - Kinds().data()](Read);
  return Read.Result(Payload);
}

const TKindText& StoreEmptyMessage() {
  return StoreEmpty;
}

std::string Caption(const TKindDescription& Kind, const TFieldValues& Values,
                    const TTranslate& Translate) {
  const auto Value = [&Values](const char* Key) {
    const auto It = Values.find(Key);
    return It == Values.end() ? std::string() : Trimmed(It->second);
  };
  const std::string Id = Kind.Id;
  if (Id == "text")
    return Trimmed(SplitLines(Value("text")).front());
  if (Id == "url")
    return Value("address").empty() ? Value("store") : Value("address");
  if (Id == "sms")
    return Value("phone");
  if (Id == "email")
    return Value("to");
  if (Id == "wifi") {
    // The name alone: the password never goes on paper.
    if (Value("ssid").empty())
      return {};
    return Replaced(Translate ? Translate(WiFiCaption) : WiFiCaption.Text, Value("ssid"));
  }
  if (Id == "contact") {
    const std::string Name = Joined(Value("first-name"), " ", Value("last-name"));
    return Name.empty() ? Value("organization") : Name;
  }
  if (Id == "call")
    return Value("number");
  if (Id == "location")
    return Joined(Value("latitude"), ", ", Value("longitude"));
  if (Id == "event") {
    TLocalDateTime Start;
    bool AllDay = false;
    ParseFlag(Value("all-day"), AllDay);
    const std::string When =
        ParseDateTime(Value("start"), Start) ? DateTimeText(Start, AllDay) : std::string();
    return Joined(Value("summary"), ", ", When);
  }
  return {};
}
