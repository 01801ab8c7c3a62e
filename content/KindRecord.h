// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/AsciiText.h"
#include "content/Kinds.h"
#include "content/ReadPayload.h"

#include <string>
#include <vector>

// A kind whole, for content/ only: what Kinds() describes of it and what Compose, Caption
// and ReadPayload do with it, in one record, one file per kind (content/<Name>Kind.cpp).
// A new kind is a record, a line in content/Kinds.def (the window's tab order), its files
// in content/CMakeLists.txt and its page in the window.

class TFieldReader;

struct TKindRecord {
  TKindDescription Description;
  // The payload from Read's values; every failure goes to Read (the first in field order
  // wins), and the payload is used only when none was recorded.
  std::string (*Compose)(TFieldReader& Read);
  // Kinds.h's Caption for this kind; Read gives the values (Trimmed), Translate is never
  // empty.
  std::string (*Caption)(const TFieldReader& Read, const TTranslate& Translate);
  // The kind's reader: false when Payload is not of this kind (Read is then undefined). Null
  // for text, which takes what no reader does.
  bool (*Read)(const std::string& Payload, TReadPayload& Read);
  // Where the reader stands when ReadPayload tries them, the lowest first (the order that
  // content/ReadPayload.h lists); each kind's its own. The URL reader is last, since
  // "scheme://" would take the others' payloads too. 0 for text.
  int ReadingRank;
  // The kind's texts that no field holds as its message or hint, for the translators.
  std::vector<TResourceString> OtherTexts;
};

// The records in the window's tab order (content/Kinds.def): Kinds()[I] is
// Records()[I]->Description.
const std::vector<const TKindRecord*>& Records();
// The records with a reader, in the order ReadPayload tries them.
const std::vector<const TKindRecord*>& ReadingOrder();

// A kind's values as Compose and Caption read them, keeping the first failure in field
// order.
class TFieldReader {
public:
  TFieldReader(const TKindDescription& Kind, const TFieldValues& Values)
      : FKind(Kind), FValues(Values) {}

  // The value as given; empty when missing.
  std::string Raw(const char* Key) const;
  // A checked single-line field without its surrounding spaces, others as given.
  std::string Line(const char* Key) const;
  // The value without its surrounding spaces: a web address or store id (a paste brings
  // them), and every value a caption shows.
  std::string Trimmed(const char* Key) const;
  std::vector<std::string> Lines(const char* Key) const;
  bool Given(const char* Key) const { return FValues.count(Key) > 0; }

  // A flag field; a text that is no flag fails (and gives false).
  bool Flag(const char* Key);
  // The index of the value among the field's choices; -1 (and a failure) for none.
  int Choice(const char* Key);

  // Records a failure of Key, with Message or else the field's own; the field first in
  // order wins. Returns false, for use in conditions.
  bool Fail(const char* Key, const TResourceString& Message = {});
  bool Check(bool Passes, const char* Key, const TResourceString& Message = {}) {
    return Passes || Fail(Key, Message);
  }

  TComposed Result(const std::string& Payload) const;

private:
  const TKindDescription& FKind;
  const TFieldValues& FValues;
  const TFieldDescription* FFailed = nullptr;
  TResourceString FMessage;
};

// The checks and words the kinds share.

// Value's lines: CR LF, CR and LF each end one; an empty value is one empty line.
std::vector<std::string> SplitLines(const std::string& Value);
// A flag as written: empty is false; false for a text that is no flag.
bool ParseFlag(const std::string& Text, bool& Value);

// Field descriptions as the records write them.
TFieldDescription Plain(const char* Key, TFieldType Type = TFieldType::Line);
TFieldDescription Checked(const char* Key, const TResourceString& Message,
                          TFieldType Type = TFieldType::Line);
TFieldDescription Required(const char* Key, bool IsChecked, const TResourceString& Message,
                           const TResourceString& Hint, TFieldType Type = TFieldType::Line);
// A field with no format of its own that still fails: a flag or choice that is none (the
// pages never give one), or the store row beside a website (or empty, with Hint).
TFieldDescription Ruled(const char* Key, TFieldType Type, const TResourceString& Message,
                        std::vector<const char*> Choices = {}, const TResourceString& Hint = {});
