// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/ReadHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsKeyChar(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-';
}

constexpr std::size_t MaxKey = 10;

// The length of the key ("ABC" of "ABC:") at Body[At], 0 for none.
std::size_t KeyAt(const std::string& Body, std::size_t At) {
  std::size_t End = At;
  while (End < Body.size() && End - At <= MaxKey && IsKeyChar(Body[End]))
    ++End;
  return End > At && End - At <= MaxKey && End < Body.size() && Body[End] == ':' ? End - At : 0;
}

bool EndsValue(const std::string& Body, std::size_t After) {
  return After == Body.size() || Body[After] == ';' || KeyAt(Body, After) > 0;
}

} // namespace

bool StartsNoCase(const std::string& S, const char* Prefix, std::size_t At) {
  const std::size_t Length = std::strlen(Prefix);
  if (At > S.size() || S.size() - At < Length)
    return false;
  for (std::size_t I = 0; I < Length; ++I)
    if (LowerChar(S[At + I]) != LowerChar(Prefix[I]))
      return false;
  return true;
}

std::string UpperAscii(std::string S) {
  for (char& C : S)
    if (C >= 'a' && C <= 'z')
      C = char(C - 'a' + 'A');
  return S;
}

std::size_t SkipBlank(const std::string& Text) {
  std::size_t I = Text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (I < Text.size() &&
         (Text[I] == ' ' || Text[I] == '\t' || Text[I] == '\r' || Text[I] == '\n'))
    ++I;
  return I;
}

std::string TrimAscii(const std::string& S) {
  return TrimmedOf(S, " \t\r\n\v\f");
}

std::string LineFeeds(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '\r') {
      if (I + 1 < S.size() && S[I + 1] == '\n')
        ++I;
      Out += '\n';
    } else {
      Out += S[I];
    }
  }
  return Out;
}

std::string PercentDecoded(const std::string& S, bool PlusIsSpace, const char* LineBreak) {
  std::string Out;
  Out.reserve(S.size());
  for (std::size_t I = 0; I < S.size(); ++I) {
    const char C = S[I];
    if (C == '%' && I + 2 < S.size() && HexDigit(S[I + 1]) >= 0 && HexDigit(S[I + 2]) >= 0) {
      const char Byte = char(HexDigit(S[I + 1]) * 16 + HexDigit(S[I + 2]));
      if (Byte == '\n')
        Out += LineBreak;
      else
        Out += Byte;
      I += 2;
    } else {
      Out += PlusIsSpace && C == '+' ? ' ' : C;
    }
  }
  return Out;
}

std::vector<TNameValue> QueryParameters(const std::string& Query) {
  std::vector<TNameValue> Parameters;
  for (std::size_t Begin = 0; Begin <= Query.size();) {
    std::size_t End = Query.find('&', Begin);
    if (End == std::string::npos)
      End = Query.size();
    const std::string Part = Query.substr(Begin, End - Begin);
    if (!Part.empty()) {
      const std::size_t Equals = Part.find('=');
      Parameters.push_back({LowerAscii(PercentDecoded(Part.substr(0, Equals), true)),
                            Equals == std::string::npos ? std::string() : Part.substr(Equals + 1)});
    }
    Begin = End + 1;
  }
  return Parameters;
}

std::vector<TTaggedField> TaggedFields(const std::string& Body, bool StripQuotes) {
  std::vector<TTaggedField> Fields;
  std::size_t I = 0;
  while (I < Body.size()) {
    if (Body[I] == ';') {
      ++I;
      continue;
    }
    TTaggedField Field;
    if (const std::size_t Key = KeyAt(Body, I)) {
      Field.Key = UpperAscii(Body.substr(I, Key));
      I += Key + 1;
    }
    bool OpensQuoted = false, ClosesQuoted = false;
    while (I < Body.size()) {
      const char C = Body[I];
      if (C == '\\' && I + 1 < Body.size() && std::strchr("\\;,:\"", Body[I + 1])) {
        Field.Value += Body[I + 1];
        ClosesQuoted = false;
        I += 2;
        continue;
      }
      ++I;
      if (C == ';' && EndsValue(Body, I))
        break;
      if (Field.Value.empty())
        OpensQuoted = C == '"';
      ClosesQuoted = C == '"';
      Field.Value += C;
    }
    if (StripQuotes && OpensQuoted && ClosesQuoted && Field.Value.size() >= 2)
      Field.Value = Field.Value.substr(1, Field.Value.size() - 2);
    if (!Field.Key.empty())
      Fields.push_back(std::move(Field));
  }
  return Fields;
}

namespace NotKept {
#define PIXMARK_NOT_KEPT(Name, Key, English)                                                       \
  const TResourceString Name{"pixmark.read.notkept." Key, English};
#include "content/NotKeptWords.def"
#undef PIXMARK_NOT_KEPT
} // namespace NotKept

const std::vector<TResourceString>& NotKeptWords() {
  static const std::vector<TResourceString> Words = {
#define PIXMARK_NOT_KEPT(Name, Key, English) NotKept::Name,
#include "content/NotKeptWords.def"
#undef PIXMARK_NOT_KEPT
  };
  return Words;
}

std::string SaidNotKept(const std::string& Word,
                        const std::function<std::string(const TResourceString&)>& Translate) {
  // The longest phrase that the word is, or that a field's name follows.
  const TResourceString* Phrase = nullptr;
  std::size_t Length = 0;
  for (const TResourceString& Known : NotKeptWords()) {
    const std::size_t Size = std::strlen(Known.Text);
    if (Size > Length && Word.compare(0, Size, Known.Text) == 0 &&
        (Word.size() == Size || Word[Size] == ' ')) {
      Phrase = &Known;
      Length = Size;
    }
  }
  return Phrase ? Translate(*Phrase) + Word.substr(Length) : Word;
}

TReadPayload StartRead(const char* Id) {
  TReadPayload Read;
  Read.Kind = FindKind(Id);
  for (const TFieldDescription& Field : Read.Kind->Fields) {
    if (Field.Type == TFieldType::Flag)
      Read.Values[Field.Key] = "false";
    else if (Field.Type == TFieldType::Choice)
      Read.Values[Field.Key] = Field.Choices.front();
    else
      Read.Values[Field.Key] = std::string();
  }
  return Read;
}

void AddNotKept(TReadPayload& Read, const std::string& Phrase) {
  // A note line says no more than this; the rest is "more", and a long payload with
  // many fields costs no more than a short one.
  constexpr std::size_t MaxPhrases = 16;
  if (std::find(Read.NotKept.begin(), Read.NotKept.end(), Phrase) != Read.NotKept.end())
    return;
  if (Read.NotKept.size() < MaxPhrases)
    Read.NotKept.push_back(Phrase);
  else if (Read.NotKept.size() == MaxPhrases)
    Read.NotKept.push_back(NotKept::More.Text);
}

std::string PhraseName(const std::string& Name) {
  if (Name.empty() || Name.size() > 40)
    return {};
  for (const char C : Name)
    if (!IsKeyChar(C) && C != '_' && C != '.')
      return {};
  return Name;
}

std::string NamedPhrase(const char* What, const std::string& Name) {
  const std::string Shown = PhraseName(Name);
  return Shown.empty() ? std::string(What) : What + (" " + Shown);
}

bool TSeenNames::Has(const std::string& Name) const {
  return std::find(FNames.begin(), FNames.end(), Name) != FNames.end();
}

bool TSeenNames::Meet(const std::string& Name) {
  if (Has(Name))
    return true;
  FNames.push_back(Name);
  return false;
}
