// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/AsciiText.h"

#include "content/ReadPayload.h"

#include <string>
#include <vector>

// What the kinds' readers share; for content/ only. Everything works on bytes: nothing
// here checks or needs UTF-8, and all of it runs in time linear in its input.

// Whether S, from At on, begins with Prefix, ASCII letters in any case.
bool StartsNoCase(const std::string& S, const char* Prefix, std::size_t At = 0);
std::string UpperAscii(std::string S);
// Without surrounding ASCII white space.
std::string TrimAscii(const std::string& S);
// Where a card or calendar begins: past a UTF-8 byte-order mark and blank space.
std::size_t SkipBlank(const std::string& Text);
// Every line break (CR LF, CR, LF) as LF: a "lines" value.
std::string LineFeeds(const std::string& S);

// "%XX" as its byte (a "%" that starts no two hex digits stays); "+" as a space when
// PlusIsSpace; "%0A" becomes LineBreak, so a value whose CR LF was written as "%0A" gets
// it back.
std::string PercentDecoded(const std::string& S, bool PlusIsSpace, const char* LineBreak = "\n");

struct TNameValue {
  std::string Name, Value;
};
// A URI query split at "&": names percent-decoded and in lower case, values as written;
// a part without "=" has an empty value.
std::vector<TNameValue> QueryParameters(const std::string& Query);

// The "K:value;" fields of Wi-Fi and DoCoMo codes (MECARD, MATMSG, MEBKM), in order, with
// their backslash escapes (\\ \; \, \: \") undone; a backslash before anything else stays.
// A ";" that no backslash escapes ends a value when the end, another ";" or a key
// ("ABC:") follows, else it is part of the value, as some generators do not escape.
// Keys are upper case. StripQuotes takes the double quotes off a value that is quoted
// whole (not when the quotes are escaped).
struct TTaggedField {
  std::string Key, Value;
};
std::vector<TTaggedField> TaggedFields(const std::string& Body, bool StripQuotes);

// The names of fields met so far: what keeps the first of a field the page holds once.
class TSeenNames {
public:
  // Whether Name was met before; from now on it was.
  bool Meet(const std::string& Name);
  bool Has(const std::string& Name) const;

private:
  std::vector<std::string> FNames;
};

// A read of Id with every field at its empty value ("false", the first choice).
TReadPayload StartRead(const char* Id);
// The phrases of Read.NotKept (NotKeptWords.def).
namespace NotKept {
#define PIXMARK_NOT_KEPT(Name, Key, English) extern const TResourceString Name;
#include "content/NotKeptWords.def"
#undef PIXMARK_NOT_KEPT
} // namespace NotKept

// Adds Phrase to Read.NotKept unless it is there already; after 16 phrases the list ends
// with NotKept::More instead.
void AddNotKept(TReadPayload& Read, const std::string& Phrase);
// Name as it may stand in a phrase: ASCII letters, digits and "-_." only, at most 40;
// empty for anything else (a stranger's bytes do not go into the note).
std::string PhraseName(const std::string& Name);
// What, then a space and Name when PhraseName(Name) is not empty: "vCard field TITLE".
std::string NamedPhrase(const char* What, const std::string& Name);

// The kinds' readers, which their records name: false when Payload is none of theirs
// (Read is then undefined).
bool ReadWiFi(const std::string& Payload, TReadPayload& Read);
// vCard, MECARD, and BIZCARD (content/BizCardRead.cpp).
bool ReadContact(const std::string& Payload, TReadPayload& Read);
bool ReadBizCard(const std::string& Payload, TReadPayload& Read);
bool ReadEvent(const std::string& Payload, TReadPayload& Read);
bool ReadMail(const std::string& Payload, TReadPayload& Read);
bool ReadSMS(const std::string& Payload, TReadPayload& Read);
bool ReadCall(const std::string& Payload, TReadPayload& Read);
bool ReadLocation(const std::string& Payload, TReadPayload& Read);
bool ReadURL(const std::string& Payload, TReadPayload& Read);
