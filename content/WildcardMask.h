// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bitset>
#include <string>
#include <vector>

// A case-insensitive wildcard mask over UTF-8 text: "*" any run (several act as one),
// "?" one character, "[...]" one single-byte character of a set (ranges "A-Z", "!" right
// after "[" negates; a multi-byte character never satisfies a set), anything else a
// literal character. The whole candidate must match.
//
// Matching costs at most candidate length × mask length steps, so a pasted megabyte is
// answered in milliseconds whatever it holds.
class TWildcardMask {
public:
  explicit TWildcardMask(const std::string& Mask);
  bool Matches(const std::string& Candidate) const;

private:
  struct TElement {
    enum TKind { Literal, AnyChar, AnyRun, Set } Kind = Literal;
    char32_t Char = 0;
    std::bitset<256> Members;
    bool Negated = false;
  };

  bool MatchesOne(const TElement& Element, char32_t C) const;

  std::vector<TElement> FElements;
  std::size_t FMinLength = 0;
};
