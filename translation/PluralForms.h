// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

// A catalogue's rule for choosing a plural form, from its header's "Plural-Forms:
// nplurals=N; plural=EXPRESSION;" line, as gettext reads it: EXPRESSION is C over the
// count n (integers, n, ! * / % + - < > <= >= == != && || ?: and parentheses).
class TPluralRule {
public:
  // English and German: the first form for 1, the second otherwise.
  TPluralRule() = default;
  // The rule of Header; nullopt when it names none, or one that is malformed, longer
  // than 200 characters, nested deeper than 20, has more than 6 forms, or chooses a form
  // it does not have for any count up to 1000.
  static std::optional<TPluralRule> FromHeader(const std::string& Header);

  int Forms() const { return FForms; }
  // The index of the form for Count, below Forms().
  int FormFor(unsigned long long Count) const;

private:
  int FForms = 2;
  std::string FExpression = "n != 1";
};
