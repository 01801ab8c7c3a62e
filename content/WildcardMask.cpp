// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/WildcardMask.h"

namespace {

// Stands for a byte that starts no well-formed UTF-8 sequence.
constexpr char32_t MalformedBase = 0x110000;

char32_t UpperCase(char32_t C) {
  if (C >= 'a' && C <= 'z')
    return C - 0x20;
  // Latin-1 à..þ (not ÷), Greek α..ω (not final ς), Cyrillic а..я and ѐ..џ.
  if ((C >= 0xE0 && C <= 0xFE && C != 0xF7) || (C >= 0x3B1 && C <= 0x3C9 && C != 0x3C2) ||
      (C >= 0x430 && C <= 0x44F))
    return C - 0x20;
  if (C >= 0x450 && C <= 0x45F)
    return C - 0x50;
  if (C == 0xFF)
    return 0x178;
  return C;
}

unsigned char AsciiUpper(unsigned char C) {
  return C >= 'a' && C <= 'z' ? C - 0x20 : C;
}

// Decodes one character at Pos and advances Pos past it.
char32_t NextCharacter(const std::string& Text, std::size_t& Pos) {
  const auto Lead = static_cast<unsigned char>(Text[Pos]);
  int Length = 0;
  char32_t C = 0;
  if (Lead < 0x80) {
    ++Pos;
    return Lead;
  } else if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2;
    C = Lead & 0x1F;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3;
    C = Lead & 0x0F;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4;
    C = Lead & 0x07;
  }
  if (Length == 0 || Pos + Length > Text.size()) {
    ++Pos;
    return MalformedBase + Lead;
  }
  for (int I = 1; I < Length; ++I) {
    const auto Next = static_cast<unsigned char>(Text[Pos + I]);
    if ((Next & 0xC0) != 0x80) {
      ++Pos;
      return MalformedBase + Lead;
    }
    C = (C << 6) | (Next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed too.
  static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (C < Smallest[Length] || (C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF) {
    ++Pos;
    return MalformedBase + Lead;
  }
  Pos += Length;
  return C;
}

// The text's characters, upper-cased. Malformed bytes become characters of their own
// that equal no real character.
std::vector<char32_t> UpperCaseCharacters(const std::string& Text) {
  std::vector<char32_t> Characters;
  Characters.reserve(Text.size());
  for (std::size_t Pos = 0; Pos < Text.size();)
    Characters.push_back(UpperCase(NextCharacter(Text, Pos)));
  return Characters;
}

} // namespace

TWildcardMask::TWildcardMask(const std::string& Mask) {
  std::size_t Pos = 0;
  while (Pos < Mask.size()) {
    const char M = Mask[Pos];
    TElement Element;
    if (M == '*') {
      ++Pos;
      if (!FElements.empty() && FElements.back().Kind == TElement::AnyRun)
        continue;
      Element.Kind = TElement::AnyRun;
    } else if (M == '?') {
      ++Pos;
      Element.Kind = TElement::AnyChar;
    } else if (M == '[' && Mask.find(']', Pos + 1) != std::string::npos) {
      const std::size_t End = Mask.find(']', Pos + 1);
      std::size_t I = Pos + 1;
      Element.Kind = TElement::Set;
      if (I < End && Mask[I] == '!') {
        Element.Negated = true;
        ++I;
      }
      for (; I < End; ++I) {
        const auto First = static_cast<unsigned char>(Mask[I]);
        if (First >= 0x80)
          continue; // members are single-byte characters
        unsigned char Last = First;
        if (I + 2 < End && Mask[I + 1] == '-' && static_cast<unsigned char>(Mask[I + 2]) < 0x80) {
          Last = static_cast<unsigned char>(Mask[I + 2]);
          I += 2;
        }
        for (unsigned C = AsciiUpper(First); C <= AsciiUpper(Last); ++C)
          Element.Members.set(C);
      }
      Pos = End + 1;
    } else {
      Element.Char = UpperCase(NextCharacter(Mask, Pos));
    }
    if (Element.Kind != TElement::AnyRun)
      ++FMinLength;
    FElements.push_back(Element);
  }
}

bool TWildcardMask::MatchesOne(const TElement& Element, char32_t C) const {
  switch (Element.Kind) {
  case TElement::Literal:
    return C == Element.Char;
  case TElement::AnyChar:
    return true;
  case TElement::Set:
    return C < 0x80 && Element.Members.test(C) != Element.Negated;
  case TElement::AnyRun:
    break;
  }
  return false;
}

bool TWildcardMask::Matches(const std::string& Candidate) const {
  const std::vector<char32_t> Text = UpperCaseCharacters(Candidate);
  if (Text.size() < FMinLength)
    return false;
  // Every element but "*" takes exactly one character, so on a mismatch it is enough to
  // let the latest "*" take one character more: earlier stars need never be revisited.
  const std::size_t NoStar = FElements.size();
  std::size_t C = 0, E = 0, StarE = NoStar, StarC = 0;
  while (C < Text.size()) {
    if (E < FElements.size() && FElements[E].Kind == TElement::AnyRun) {
      StarE = E++;
      StarC = C;
    } else if (E < FElements.size() && MatchesOne(FElements[E], Text[C])) {
      ++E;
      ++C;
    } else if (StarE != NoStar) {
      E = StarE + 1;
      C = ++StarC;
    } else {
      return false;
    }
  }
  while (E < FElements.size() && FElements[E].Kind == TElement::AnyRun)
    ++E;
  return E == FElements.size();
}
