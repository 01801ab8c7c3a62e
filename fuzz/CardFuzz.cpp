// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Random values with random delimiters in the Wi-Fi, contact and event payloads. Each
// payload is read back by a small reader of its own (split at unescaped delimiters, then
// unescaped), which must give exactly the values that were set; no value may break a
// line or a field.
#include "content/ContactContent.h"
#include "content/EventContent.h"
#include "content/WiFiContent.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool Condition) {
  if (!Condition)
    std::abort();
}

// Splits at every Separator that no backslash escapes, and removes the escapes.
std::vector<std::string> SplitEscaped(const std::string& S, char Separator, bool NewLines) {
  std::vector<std::string> Parts(1);
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '\\') {
      Check(I + 1 < S.size());
      const char Next = S[++I];
      Parts.back() += NewLines && Next == 'n' ? '\n' : Next;
    } else if (S[I] == Separator) {
      Parts.emplace_back();
    } else {
      Parts.back() += S[I];
    }
  }
  return Parts;
}

// Every line break as LF: what a card or event reader gives back.
std::string LineFeeds(const std::string& S) {
  std::string Out;
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '\r' && I + 1 < S.size() && S[I + 1] == '\n')
      continue;
    Out += S[I] == '\r' ? '\n' : S[I];
  }
  return Out;
}

// A text value as a reader takes it: one value, with no unescaped "," or ";" in it.
std::string TextValue(const std::string& Escaped) {
  Check(SplitEscaped(Escaped, ',', true).size() == 1);
  const std::vector<std::string> Parts = SplitEscaped(Escaped, ';', true);
  Check(Parts.size() == 1);
  return Parts[0];
}

// The value of the line starting with Name, from a payload of CR LF lines.
std::string LineValue(const std::string& Code, const std::string& Name) {
  std::size_t Start = 0;
  while (Start < Code.size()) {
    const std::size_t End = Code.find("\r\n", Start);
    Check(End != std::string::npos);
    const std::string Line = Code.substr(Start, End - Start);
    Check(Line.find_first_of("\r\n") == std::string::npos);
    if (Line.rfind(Name, 0) == 0)
      return Line.substr(Name.size());
    Start = End + 2;
  }
  return "<missing>";
}

void CheckWiFi(const std::string& SSID, const std::string& Password, bool Hidden) {
  TWiFiContent Content;
  Content.SetSecurity(TWiFiSecurity::None);
  Content.SetPassword(Password);
  Content.SetSecurity(TWiFiSecurity::WEP);
  const bool Kept = Content.SetPassword(Password);
  Content.SetSSID(SSID);
  Content.SetHidden(Hidden);
  const std::string Code = Content.GetCode();
  Check(Code.rfind("WIFI:", 0) == 0 && Code.size() >= 7 && Code.substr(Code.size() - 2) == ";;");
  const std::vector<std::string> Fields = SplitEscaped(Code.substr(5, Code.size() - 7), ';', false);
  Check(Fields.size() == std::size_t(3 + Hidden));
  Check(Fields[0] == "T:WEP" && Fields[1] == "S:" + SSID);
  Check(Fields[2] == "P:" + (Kept ? Password : std::string()));
  Check(!Hidden || Fields[3] == "H:true");
}

void CheckCard(const std::string& First, const std::string& Last, const std::string& Note) {
  TContactContent Content;
  Content.SetFirstName(First);
  Content.SetLastName(Last);
  Content.SetNote({Note, Note});
  const std::string Code = Content.GetCode();
  if (!First.empty() || !Last.empty()) {
    const std::vector<std::string> Name = SplitEscaped(LineValue(Code, "N:"), ';', true);
    Check(Name.size() == 5 && Name[0] == LineFeeds(Last) && Name[1] == LineFeeds(First));
  }
  if (!Note.empty()) {
    Check(TextValue(LineValue(Code, "NOTE:")) == LineFeeds(Note) + "\n" + LineFeeds(Note));
  }
}

void CheckEvent(const std::string& Summary, const std::string& Place) {
  TEventContent Content;
  Content.SetSummary(Summary);
  Content.SetLocation(Place);
  const std::string Code = Content.GetCode();
  Check(Code.rfind("BEGIN:VEVENT\r\n", 0) == 0);
  for (const auto& [Name, Value] : {std::pair{"SUMMARY:", Summary}, std::pair{"LOCATION:", Place}})
    if (!Value.empty())
      Check(TextValue(LineValue(Code, Name)) == LineFeeds(Value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // Three values separated by NUL bytes; the first byte also picks the hidden flag.
  std::vector<std::string> Values(1);
  for (std::size_t I = 0; I < Size; ++I) {
    if (Data[I] == 0 && Values.size() < 3)
      Values.emplace_back();
    else if (Data[I] != 0)
      Values.back() += char(Data[I]);
  }
  Values.resize(3);
  CheckWiFi(Values[0], Values[1], Size > 0 && (Data[0] & 1));
  CheckCard(Values[0], Values[1], Values[2]);
  CheckEvent(Values[0], Values[2]);
  return 0;
}
