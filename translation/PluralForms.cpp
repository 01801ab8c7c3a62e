// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/PluralForms.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr std::size_t MaxExpression = 200;
constexpr int MaxDepth = 20, MaxForms = 6;

// Evaluates the expression as it parses it: every branch is parsed (so a malformed one
// is found whatever the count), and division by zero gives 0 instead of a fault.
class TEvaluator {
public:
  TEvaluator(const std::string& Text, unsigned long long N) : FText(Text), FN(N) {}

  std::optional<unsigned long long> Whole() {
    const unsigned long long Value = Conditional(0);
    Skip();
    if (!FOk || FAt != FText.size())
      return std::nullopt;
    return Value;
  }

private:
  using TValue = unsigned long long;

  void Skip() {
    while (FAt < FText.size() && std::isspace(static_cast<unsigned char>(FText[FAt])))
      ++FAt;
  }
  bool Take(const char* Token) {
    Skip();
    std::size_t Length = 0;
    while (Token[Length])
      ++Length;
    if (FText.compare(FAt, Length, Token) != 0)
      return false;
    // "<" is not the start of "<=", nor "!" of "!=".
    if (Length == 1 && FAt + 1 < FText.size() && FText[FAt + 1] == '=' &&
        (Token[0] == '<' || Token[0] == '>' || Token[0] == '!' || Token[0] == '='))
      return false;
    FAt += Length;
    return true;
  }
  bool Deeper(int Depth) {
    if (Depth > MaxDepth)
      FOk = false;
    return FOk;
  }

  TValue Conditional(int Depth) {
    if (!Deeper(Depth))
      return 0;
    const TValue Test = Or(Depth + 1);
    if (!Take("?"))
      return Test;
    const TValue Yes = Conditional(Depth + 1);
    if (!Take(":"))
      FOk = false;
    const TValue No = Conditional(Depth + 1);
    return Test ? Yes : No;
  }
  TValue Or(int Depth) {
    TValue Value = And(Depth);
    while (FOk && Take("||"))
      Value = And(Depth) || Value;
    return Value;
  }
  TValue And(int Depth) {
    TValue Value = Equality(Depth);
    while (FOk && Take("&&"))
      Value = Equality(Depth) && Value;
    return Value;
  }
  TValue Equality(int Depth) {
    TValue Value = Relation(Depth);
    for (;;) {
      if (Take("=="))
        Value = Value == Relation(Depth);
      else if (Take("!="))
        Value = Value != Relation(Depth);
      else
        return Value;
    }
  }
  TValue Relation(int Depth) {
    TValue Value = Sum(Depth);
    for (;;) {
      if (Take("<="))
        Value = Value <= Sum(Depth);
      else if (Take(">="))
        Value = Value >= Sum(Depth);
      else if (Take("<"))
        Value = Value < Sum(Depth);
      else if (Take(">"))
        Value = Value > Sum(Depth);
      else
        return Value;
    }
  }
  TValue Sum(int Depth) {
    TValue Value = Product(Depth);
    for (;;) {
      if (Take("+"))
        Value += Product(Depth);
      else if (Take("-"))
        Value -= Product(Depth);
      else
        return Value;
    }
  }
  TValue Product(int Depth) {
    TValue Value = Unary(Depth);
    for (;;) {
      if (Take("*")) {
        Value *= Unary(Depth);
      } else if (Take("/")) {
        const TValue By = Unary(Depth);
        Value = By ? Value / By : 0;
      } else if (Take("%")) {
        const TValue By = Unary(Depth);
        Value = By ? Value % By : 0;
      } else {
        return Value;
      }
    }
  }
  TValue Unary(int Depth) {
    if (!Deeper(Depth))
      return 0;
    if (Take("!"))
      return !Unary(Depth + 1);
    if (Take("(")) {
      const TValue Value = Conditional(Depth + 1);
      if (!Take(")"))
        FOk = false;
      return Value;
    }
    Skip();
    if (FAt < FText.size() && FText[FAt] == 'n') {
      ++FAt;
      return FN;
    }
    if (FAt < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FAt]))) {
      TValue Value = 0;
      for (int Digits = 0;
           FAt < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FAt]));
           ++FAt, ++Digits) {
        if (Digits >= 9)
          FOk = false;
        Value = Value * 10 + TValue(FText[FAt] - '0');
      }
      return Value;
    }
    FOk = false;
    return 0;
  }

  const std::string& FText;
  const unsigned long long FN;
  std::size_t FAt = 0;
  bool FOk = true;
};

// The value after "Name=" up to the next ";" or the line's end, in Line.
std::optional<std::string> Field(const std::string& Line, const char* Name) {
  const std::string Wanted = std::string(Name) + "=";
  std::size_t At = Line.find(Wanted);
  if (At == std::string::npos)
    return std::nullopt;
  At += Wanted.size();
  const std::size_t End = Line.find(';', At);
  return Line.substr(At, End == std::string::npos ? std::string::npos : End - At);
}

} // namespace

std::optional<TPluralRule> TPluralRule::FromHeader(const std::string& Header) {
  std::size_t Start = 0;
  std::string Line;
  while (Start < Header.size()) {
    std::size_t End = Header.find('\n', Start);
    if (End == std::string::npos)
      End = Header.size();
    if (Header.compare(Start, 13, "Plural-Forms:") == 0)
      Line = Header.substr(Start + 13, End - Start - 13);
    Start = End + 1;
  }
  const auto Count = Field(Line, "nplurals"), Expression = Field(Line, "plural");
  if (!Count || !Expression || Expression->size() > MaxExpression)
    return std::nullopt;
  char* End = nullptr;
  const long Forms = std::strtol(Count->c_str(), &End, 10);
  if (End == Count->c_str() || Forms < 1 || Forms > MaxForms)
    return std::nullopt;
  TPluralRule Rule;
  Rule.FForms = int(Forms);
  Rule.FExpression = *Expression;
  for (unsigned long long N = 0; N <= 1000; ++N) {
    const auto Index = TEvaluator(Rule.FExpression, N).Whole();
    if (!Index || *Index >= static_cast<unsigned long long>(Forms))
      return std::nullopt;
  }
  return Rule;
}

int TPluralRule::FormFor(unsigned long long Count) const {
  const auto Index = TEvaluator(FExpression, Count).Whole();
  return Index && *Index < static_cast<unsigned long long>(FForms) ? int(*Index) : 0;
}
