// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/ReadPayload.h"

#include "content/KindRecord.h"
#include "content/ReadHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t MaxCaption = 80;

// At most MaxCaption bytes, cut before a UTF-8 continuation byte so that no character is
// split (invalid bytes count as characters of their own).
std::string Shortened(const std::string& Text) {
  if (Text.size() <= MaxCaption)
    return Text;
  std::size_t End = MaxCaption;
  while (End > 0 && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80)
    --End;
  return Text.substr(0, End) + "\xE2\x80\xA6";
}

} // namespace

TReadPayload ReadPayload(const std::string& Payload) {
  // The first that takes the payload wins, in the records' reading order.
  TReadPayload Read;
  for (const TKindRecord* Record : ReadingOrder()) {
    if (Record->Read(Payload, Read))
      break;
    Read = TReadPayload();
  }
  if (!Read.Kind)
    return ReadAsText(Payload);
  Read.Note = ReadNote(Read);
  return Read;
}

TReadPayload ReadAsText(const std::string& Payload) {
  TReadPayload Read = StartRead("text");
  Read.Values["text"] = Payload;
  Read.Note = ReadNote(Read);
  return Read;
}

std::string ReadNote(const TReadPayload& Read) {
  if (!Read.Kind)
    return {};
  // The Wi-Fi caption's "Network: %1" would repeat the kind's name: the name goes bare.
  const TTranslate Bare = [](const TResourceString& Text) -> std::string {
    return std::strcmp(Text.Key, "pixmark.kind.wifi.caption") == 0 ? "%1" : Text.Text;
  };
  // A text's caption is its first line: only that much goes to Caption, which would
  // split the whole text.
  TFieldValues Head;
  const bool IsText = Read.Kind->Id == std::string("text") && Read.Values.count("text");
  if (IsText) {
    const std::string& Text = Read.Values.at("text");
    Head["text"] = Text.substr(0, std::min(Text.find_first_of("\r\n"), MaxCaption * 2));
  }
  const std::string Caption = Shortened(::Caption(*Read.Kind, IsText ? Head : Read.Values, Bare));
  const std::string Name = Read.Kind->Name.Text;
  return Caption.empty() ? Name : Name + " " + Caption;
}
