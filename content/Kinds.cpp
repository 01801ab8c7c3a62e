// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The registry of the kinds' records and what their composers and captions share; each
// kind itself is in content/<Name>Kind.cpp.
#include "content/KindRecord.h"

#include "content/AsciiText.h"
#include "content/CodeContent.h"

#include <algorithm>
#include <cstring>
#include <utility>

#define PIXMARK_KIND(Name) const TKindRecord& Name();
#include "content/Kinds.def"
#undef PIXMARK_KIND

namespace {

// Known is one of Kinds().
const TKindRecord& RecordOf(const TKindDescription* Known) {
  return *Records()[std::size_t(Known - Kinds().data())];
}

} // namespace

const std::vector<const TKindRecord*>& Records() {
  static const std::vector<const TKindRecord*> All = {
#define PIXMARK_KIND(Name) &Name(),
#include "content/Kinds.def"
#undef PIXMARK_KIND
  };
  return All;
}

const std::vector<const TKindRecord*>& ReadingOrder() {
  static const std::vector<const TKindRecord*> Order = [] {
    std::vector<const TKindRecord*> Readers;
    for (const TKindRecord* Record : Records())
      if (Record->Read)
        Readers.push_back(Record);
    std::stable_sort(
        Readers.begin(), Readers.end(),
        [](const TKindRecord* A, const TKindRecord* B) { return A->ReadingRank < B->ReadingRank; });
    return Readers;
  }();
  return Order;
}

std::string TFieldReader::Raw(const char* Key) const {
  const auto It = FValues.find(Key);
  return It == FValues.end() ? std::string() : It->second;
}

std::string TFieldReader::Line(const char* Key) const {
  const TFieldDescription* Field = FKind.Field(Key);
  return Field && Field->Checked ? TrimmedSpace(Raw(Key)) : Raw(Key);
}

std::string TFieldReader::Trimmed(const char* Key) const {
  return TrimmedSpace(Raw(Key));
}

std::vector<std::string> TFieldReader::Lines(const char* Key) const {
  return SplitLines(Raw(Key));
}

bool TFieldReader::Flag(const char* Key) {
  bool Value = false;
  Check(ParseFlag(Raw(Key), Value), Key);
  return Value;
}

int TFieldReader::Choice(const char* Key) {
  const std::string Value = LowerAscii(Trimmed(Key));
  const std::vector<const char*>& Choices = FKind.Field(Key)->Choices;
  for (std::size_t I = 0; I < Choices.size(); ++I)
    if (Value == Choices[I] || (I == 0 && Value.empty()))
      return int(I);
  Fail(Key);
  return -1;
}

bool TFieldReader::Fail(const char* Key, const TResourceString& Message) {
  const TFieldDescription* Field = FKind.Field(Key);
  if (!Field)
    return false;
  if (!FFailed || Field < FFailed) {
    FFailed = Field;
    FMessage = Message.Key ? Message : Field->Message;
  }
  return false;
}

TComposed TFieldReader::Result(const std::string& Payload) const {
  TComposed Composed;
  if (FFailed) {
    Composed.Failed = FFailed;
    Composed.Message = FMessage;
  } else {
    Composed.Payload = Payload;
  }
  return Composed;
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

bool ParseFlag(const std::string& Text, bool& Value) {
  const std::string Word = LowerAscii(TrimmedSpace(Text));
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

TFieldDescription Plain(const char* Key, TFieldType Type) {
  return {Key, Type, {}, false, false, {}, {}, {}};
}

TFieldDescription Checked(const char* Key, const TResourceString& Message, TFieldType Type) {
  return {Key, Type, {}, false, true, Message, {}, {}};
}

TFieldDescription Required(const char* Key, bool IsChecked, const TResourceString& Message,
                           const TResourceString& Hint, TFieldType Type) {
  return {Key, Type, {}, true, IsChecked, Message, Hint, {}};
}

TFieldDescription Ruled(const char* Key, TFieldType Type, const TResourceString& Message,
                        std::vector<const char*> Choices, const TResourceString& Hint) {
  return {Key, Type, std::move(Choices), false, false, Message, Hint, {}};
}

TFieldDescription TFieldDescription::AlsoCalled(std::vector<const char*> Names) const {
  TFieldDescription Field = *this;
  Field.OtherNames = std::move(Names);
  return Field;
}

const TFieldDescription* TKindDescription::Field(const std::string& Key) const {
  for (const TFieldDescription& Each : Fields)
    if (Key == Each.Key)
      return &Each;
  return nullptr;
}

const std::vector<TKindDescription>& Kinds() {
  static const std::vector<TKindDescription> All = [] {
    std::vector<TKindDescription> Descriptions;
    for (const TKindRecord* Record : Records())
      Descriptions.push_back(Record->Description);
    return Descriptions;
  }();
  return All;
}

const TKindDescription* FindKind(const std::string& Id) {
  for (const TKindDescription& Kind : Kinds())
    if (Id == Kind.Id)
      return &Kind;
  return nullptr;
}

const std::vector<TResourceString>& AllKindTexts() {
  static const std::vector<TResourceString> All = [] {
    std::vector<TResourceString> Texts;
    const auto Add = [&Texts](const TResourceString& Text) {
      if (!Text.Key)
        return;
      for (const TResourceString& Known : Texts)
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
    for (const TKindRecord* Record : Records())
      for (const TResourceString& Text : Record->OtherTexts)
        Add(Text);
    return Texts;
  }();
  return All;
}

TComposed Compose(const TKindDescription& Kind, const TFieldValues& Values) {
  const TKindDescription* Known = FindKind(Kind.Id);
  if (!Known)
    return {};
  TFieldReader Read(*Known, Values);
  const std::string Payload = RecordOf(Known).Compose(Read);
  return Read.Result(Payload);
}

std::string Caption(const TKindDescription& Kind, const TFieldValues& Values,
                    const TTranslate& Translate) {
  const TKindDescription* Known = FindKind(Kind.Id);
  if (!Known)
    return {};
  const TTranslate English = [](const TResourceString& Text) -> std::string { return Text.Text; };
  return RecordOf(Known).Caption(TFieldReader(*Known, Values), Translate ? Translate : English);
}
