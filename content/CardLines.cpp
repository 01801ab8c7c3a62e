// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/CardLines.h"

#include "content/AsciiText.h"
#include "translation/Utf8Text.h"

#include <cstring>

namespace {

std::string QuotedPrintableDecoded(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '=' && I + 2 < S.size() && HexDigit(S[I + 1]) >= 0 && HexDigit(S[I + 2]) >= 0) {
      Out += char(HexDigit(S[I + 1]) * 16 + HexDigit(S[I + 2]));
      I += 2;
    } else {
      Out += S[I];
    }
  }
  return Out;
}

bool IsCharsetName(const std::string& Name) {
  if (Name.empty() || Name.size() > 40)
    return false;
  for (const char C : Name)
    if (!((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' ||
          C == '_' || C == '.' || C == ':'))
      return false;
  return true;
}

// Bytes in Charset as UTF-8; Bytes as they are when the charset is unknown or the
// bytes are not in it.
std::string ToUTF8(const std::string& Bytes, const std::string& Charset) {
  const std::string Name = UpperAscii(Charset);
  if (Bytes.empty() || !IsCharsetName(Name) || Name == "UTF-8" || Name == "UTF8" ||
      Name == "US-ASCII" || Name == "ASCII")
    return Bytes;
  return IconvToUtf8(Bytes, Name).value_or(Bytes);
}

// Whether Text[0, End) holds Needle (upper case), ASCII letters in any case.
bool HoldsNoCase(const std::string& Text, std::size_t End, const char* Needle) {
  const std::size_t Length = std::strlen(Needle);
  for (std::size_t At = 0; At + Length <= End; ++At)
    if (StartsNoCase(Text, Needle, At))
      return true;
  return false;
}

std::string Unquoted(const std::string& Text, std::size_t Begin, std::size_t End) {
  while (Begin < End && (Text[Begin] == ' ' || Text[Begin] == '\t'))
    ++Begin;
  while (End > Begin && (Text[End - 1] == ' ' || Text[End - 1] == '\t'))
    --End;
  if (End - Begin >= 2 && Text[Begin] == '"' && Text[End - 1] == '"')
    ++Begin, --End;
  return Text.substr(Begin, End - Begin);
}

// A logical line: name and parameters before Colon, the value after it.
bool ParseLine(const std::string& Text, std::size_t Colon, TContentLine& Line) {
  std::size_t NameEnd = 0;
  while (NameEnd < Colon && Text[NameEnd] != ';')
    ++NameEnd;
  std::size_t NameBegin = NameEnd;
  while (NameBegin > 0 && Text[NameBegin - 1] != '.')
    --NameBegin;
  if (NameBegin == NameEnd)
    return false;
  Line.Name = UpperAscii(Text.substr(NameBegin, NameEnd - NameBegin));
  Line.Parameters.clear();
  for (std::size_t Begin = NameEnd + 1; Begin <= Colon && NameEnd < Colon;) {
    std::size_t End = Begin;
    bool InQuote = false;
    for (; End < Colon && (InQuote || Text[End] != ';'); ++End)
      if (Text[End] == '"')
        InQuote = !InQuote;
    std::size_t Equals = Begin;
    while (Equals < End && Text[Equals] != '=')
      ++Equals;
    TNameValue Parameter;
    if (Equals == End) {
      Parameter.Value = Unquoted(Text, Begin, End);
    } else {
      Parameter.Name = UpperAscii(TrimAscii(Text.substr(Begin, Equals - Begin)));
      Parameter.Value = Unquoted(Text, Equals + 1, End);
    }
    Line.Parameters.push_back(std::move(Parameter));
    Begin = End + 1;
  }
  Line.Value = Text.substr(Colon + 1);
  if (Line.Has("ENCODING", "QUOTED-PRINTABLE"))
    Line.Value = QuotedPrintableDecoded(Line.Value);
  const std::string Charset = Line.Parameter("CHARSET");
  if (!Charset.empty())
    Line.Value = ToUTF8(Line.Value, Charset);
  return true;
}

// A logical line as it is put together from physical lines, with the ":" that ends its
// name and parameters found as the text grows (each byte looked at once).
class TLogicalLine {
public:
  void Start(const std::string& Text, std::size_t Begin, std::size_t End) {
    FText.assign(Text, Begin, End - Begin);
    FScanned = 0;
    FInQuote = false;
    FColon = std::string::npos;
    FQuotedPrintable = false;
    Scan();
  }
  void Append(const std::string& Text, std::size_t Begin, std::size_t End) {
    FText.append(Text, Begin, End - Begin);
    Scan();
  }
  // A quoted-printable value that ends in "=" goes on in the next line.
  bool WantsSoftBreak() const {
    return FColon != std::string::npos && FQuotedPrintable && FText.size() > FColon + 1 &&
           FText.back() == '=';
  }
  void DropLast() { FText.pop_back(); }
  bool Parse(TContentLine& Line) const {
    return FColon != std::string::npos && ParseLine(FText, FColon, Line);
  }

private:
  void Scan() {
    for (; FColon == std::string::npos && FScanned < FText.size(); ++FScanned) {
      const char C = FText[FScanned];
      if (C == '"')
        FInQuote = !FInQuote;
      else if (C == ':' && !FInQuote) {
        FColon = FScanned;
        FQuotedPrintable = HoldsNoCase(FText, FColon, "QUOTED-PRINTABLE");
      }
    }
  }

  std::string FText;
  std::size_t FScanned = 0, FColon = std::string::npos;
  bool FInQuote = false, FQuotedPrintable = false;
};

} // namespace

std::string TContentLine::Parameter(const char* Name) const {
  for (const TNameValue& Each : Parameters)
    if (Each.Name == Name)
      return Each.Value;
  return {};
}

bool TContentLine::Has(const char* Name, const char* Value) const {
  const std::string Wanted = UpperAscii(Value);
  for (const TNameValue& Each : Parameters) {
    if (!Each.Name.empty() && Each.Name != Name)
      continue;
    std::size_t Begin = 0;
    for (;;) {
      const std::size_t End = Each.Value.find(',', Begin);
      const std::string Item =
          Each.Value.substr(Begin, End == std::string::npos ? End : End - Begin);
      if (UpperAscii(TrimAscii(Item)) == Wanted)
        return true;
      if (End == std::string::npos)
        break;
      Begin = End + 1;
    }
  }
  return false;
}

void ForEachContentLine(const std::string& Text,
                        const std::function<void(const TContentLine&)>& Visit) {
  TLogicalLine Current;
  TContentLine Line;
  const auto Flush = [&] {
    if (Current.Parse(Line))
      Visit(Line);
  };
  bool Started = false;
  for (std::size_t Begin = 0; Begin < Text.size();) {
    std::size_t End = Text.find_first_of("\r\n", Begin);
    if (End == std::string::npos)
      End = Text.size();
    if (Started && Current.WantsSoftBreak()) {
      Current.DropLast();
      Current.Append(Text, Begin, End);
    } else if (Started && End > Begin && (Text[Begin] == ' ' || Text[Begin] == '\t')) {
      Current.Append(Text, Begin + 1, End);
    } else {
      if (Started)
        Flush();
      Current.Start(Text, Begin, End);
      Started = true;
    }
    Begin = End;
    if (Begin < Text.size())
      Begin += Text.compare(Begin, 2, "\r\n") == 0 ? 2 : 1;
  }
  if (Started)
    Flush();
}

std::string CardUnescaped(const std::string& Value) {
  std::string Out;
  Out.reserve(Value.size());
  for (std::size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] == '\\' && I + 1 < Value.size()) {
      const char Next = Value[I + 1];
      if (Next == 'n' || Next == 'N') {
        Out += '\n';
        ++I;
        continue;
      }
      if (Next == '\\' || Next == ',' || Next == ';' || Next == ':') {
        Out += Next;
        ++I;
        continue;
      }
    }
    Out += Value[I];
  }
  return Out;
}

std::vector<std::string> CardComponents(const std::string& Value, char Separator) {
  std::vector<std::string> Parts;
  std::size_t Begin = 0;
  for (std::size_t I = 0; I <= Value.size(); ++I) {
    if (I + 1 < Value.size() && Value[I] == '\\') {
      ++I;
      continue;
    }
    if (I == Value.size() || Value[I] == Separator) {
      Parts.push_back(CardUnescaped(Value.substr(Begin, I - Begin)));
      Begin = I + 1;
    }
  }
  return Parts;
}
