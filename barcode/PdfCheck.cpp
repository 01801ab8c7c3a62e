// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PdfCheck.h"

#include <QLocale>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

QString Count(qint64 Number) {
  return QLocale(QLocale::English).toString(Number);
}

bool IsSpace(char C) {
  return C == ' ' || C == '\n' || C == '\r' || C == '\t' || C == '\f' || C == '\0';
}

bool IsRegular(char C) {
  return !IsSpace(C) && !std::strchr("()<>[]{}/%", C);
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

int HexValue(char C) {
  if (IsDigit(C))
    return C - '0';
  if (C >= 'a' && C <= 'f')
    return C - 'a' + 10;
  if (C >= 'A' && C <= 'F')
    return C - 'A' + 10;
  return -1;
}

struct TToken {
  enum TType { End, Name, Integer, Keyword, ArrayOpen, ArrayClose, DictOpen, DictClose, Other };
  TType Type = End;
  QByteArray Text; // a name's, "#xx" decoded as the engine does; a keyword's
  qint64 Value = 0;
};

// PDF's tokens from At on: names, integers, keywords and brackets; strings, comments and
// everything else passed over.
class TLexer {
public:
  TLexer(const QByteArray& Bytes, qsizetype At) : FBytes(Bytes), FAt(At) {}
  qsizetype Position() const { return FAt; }

  TToken Next() {
    TToken Token;
    SkipSpace();
    if (FAt >= FBytes.size())
      return Token;
    const char C = FBytes[FAt++];
    switch (C) {
    case '/':
      Token.Type = TToken::Name;
      while (FAt < FBytes.size() && IsRegular(FBytes[FAt])) {
        const char N = FBytes[FAt++];
        if (N == '#' && FAt + 1 < FBytes.size() && HexValue(FBytes[FAt]) >= 0 &&
            HexValue(FBytes[FAt + 1]) >= 0) {
          Token.Text += char(HexValue(FBytes[FAt]) * 16 + HexValue(FBytes[FAt + 1]));
          FAt += 2;
        } else {
          Token.Text += N;
        }
      }
      return Token;
    case '(':
      SkipString();
      Token.Type = TToken::Other;
      return Token;
    case '<':
      if (FAt < FBytes.size() && FBytes[FAt] == '<') {
        ++FAt;
        Token.Type = TToken::DictOpen;
      } else {
        const qsizetype Close = FBytes.indexOf('>', FAt);
        FAt = Close < 0 ? FBytes.size() : Close + 1;
        Token.Type = TToken::Other;
      }
      return Token;
    case '>':
      Token.Type = FAt < FBytes.size() && FBytes[FAt] == '>' ? TToken::DictClose : TToken::Other;
      FAt += Token.Type == TToken::DictClose;
      return Token;
    case '[':
      Token.Type = TToken::ArrayOpen;
      return Token;
    case ']':
      Token.Type = TToken::ArrayClose;
      return Token;
    default:
      break;
    }
    if (!IsRegular(C)) {
      Token.Type = TToken::Other;
      return Token;
    }
    const qsizetype Start = FAt - 1;
    while (FAt < FBytes.size() && IsRegular(FBytes[FAt]))
      ++FAt;
    Token.Text = FBytes.mid(Start, FAt - Start);
    const bool Digits =
        Token.Text.size() <= 10 && std::all_of(Token.Text.begin(), Token.Text.end(), IsDigit);
    Token.Type = Digits ? TToken::Integer : TToken::Keyword;
    if (Digits)
      Token.Value = Token.Text.toLongLong();
    return Token;
  }

private:
  void SkipSpace() {
    while (FAt < FBytes.size()) {
      if (FBytes[FAt] == '%') {
        while (FAt < FBytes.size() && FBytes[FAt] != '\n' && FBytes[FAt] != '\r')
          ++FAt;
      } else if (IsSpace(FBytes[FAt])) {
        ++FAt;
      } else {
        return;
      }
    }
  }

  void SkipString() {
    int Depth = 1;
    while (FAt < FBytes.size() && Depth > 0) {
      const char C = FBytes[FAt++];
      if (C == '\\')
        ++FAt;
      else if (C == '(')
        ++Depth;
      else if (C == ')')
        --Depth;
    }
  }

  const QByteArray& FBytes;
  qsizetype FAt;
};

struct TObject {
  bool PageTreeNode = false; // /Type /Pages: the engine follows its /Kids
  std::vector<int> Kids;
  int KidsObject = 0;         // /Kids as a reference to an array object
  std::vector<int> ArrayRefs; // the references of an object that is an array
  bool ObjectStream = false;  // /Type /ObjStm: /N objects inside
  qint64 N = 0;
};

// Whether "obj" at Found ends an object's header "NUMBER GENERATION obj"; its number.
bool IsHeader(const QByteArray& Bytes, qsizetype Found, int& Number) {
  if (Found + 3 < Bytes.size() && IsRegular(Bytes[Found + 3]))
    return false;
  qsizetype At = Found;
  for (int Part = 0; Part < 2; ++Part) {
    const qsizetype SpaceEnd = At;
    while (At > 0 && IsSpace(Bytes[At - 1]))
      --At;
    if (At == SpaceEnd)
      return false;
    const qsizetype DigitsEnd = At;
    while (At > 0 && IsDigit(Bytes[At - 1]) && DigitsEnd - At < 10)
      --At;
    if (At == DigitsEnd || (At > 0 && IsRegular(Bytes[At - 1])))
      return false;
    if (Part == 1)
      Number = Bytes.mid(At, DigitsEnd - At).toInt();
  }
  return true;
}

// The references ("N G R") up to the array's end; at the object's end when the array is
// left open, with the keyword that ended it in Ending.
std::vector<int> ArrayReferences(TLexer& Lexer, QByteArray& Ending) {
  std::vector<int> References;
  qint64 Before[2] = {-1, -1};
  int Depth = 1;
  for (TToken Token = Lexer.Next(); Token.Type != TToken::End; Token = Lexer.Next()) {
    if (Token.Type == TToken::ArrayOpen)
      ++Depth;
    else if (Token.Type == TToken::ArrayClose && --Depth == 0)
      break;
    if (Token.Type == TToken::Keyword && Token.Text == "R" && Before[0] >= 0 && Before[1] >= 0)
      References.push_back(int(Before[0]));
    Before[0] = Before[1];
    Before[1] = Token.Type == TToken::Integer ? Token.Value : -1;
    if (Token.Type == TToken::Keyword &&
        (Token.Text == "endobj" || Token.Text == "stream" || Token.Text == "obj")) {
      Ending = Token.Text;
      break;
    }
  }
  return References;
}

// The object after its header, up to "endobj", "stream" or the next header; Lexer stops
// after the keyword that ended it.
TObject ReadObject(TLexer& Lexer, QByteArray& Ending) {
  TObject Object;
  int Dictionaries = 0, Arrays = 0;
  bool First = true, AfterKey = false;
  for (TToken Token = Lexer.Next(); Token.Type != TToken::End; Token = Lexer.Next()) {
    if (Token.Type == TToken::Keyword &&
        (Token.Text == "endobj" || Token.Text == "stream" || Token.Text == "obj")) {
      Ending = Token.Text;
      return Object;
    }
    if (First && Token.Type == TToken::ArrayOpen) {
      Object.ArrayRefs = ArrayReferences(Lexer, Ending);
      if (!Ending.isEmpty())
        return Object;
      First = false;
      continue;
    }
    First = false;
    const bool Own = Dictionaries == 1 && Arrays == 0;
    if (Own && Token.Type == TToken::Name && !AfterKey) {
      // A key of the object's own dictionary: the three that matter are read here.
      if (Token.Text == "Type") {
        const TToken Value = Lexer.Next();
        Object.PageTreeNode = Value.Type == TToken::Name && Value.Text == "Pages";
        Object.ObjectStream = Value.Type == TToken::Name && Value.Text == "ObjStm";
        continue;
      }
      if (Token.Text == "Kids") {
        const TToken Value = Lexer.Next();
        if (Value.Type == TToken::ArrayOpen) {
          Object.Kids = ArrayReferences(Lexer, Ending);
          if (!Ending.isEmpty())
            return Object;
        } else if (Value.Type == TToken::Integer) {
          const TToken Generation = Lexer.Next();
          const TToken R = Lexer.Next();
          if (Generation.Type == TToken::Integer && R.Type == TToken::Keyword && R.Text == "R")
            Object.KidsObject = int(Value.Value);
        }
        continue;
      }
      if (Token.Text == "N") {
        const TToken Value = Lexer.Next();
        if (Value.Type == TToken::Integer)
          Object.N = Value.Value;
        continue;
      }
      AfterKey = true;
      continue;
    }
    if (Own)
      AfterKey = false;
    if (Token.Type == TToken::DictOpen)
      ++Dictionaries;
    else if (Token.Type == TToken::DictClose)
      Dictionaries = std::max(0, Dictionaries - 1);
    else if (Token.Type == TToken::ArrayOpen)
      ++Arrays;
    else if (Token.Type == TToken::ArrayClose)
      Arrays = std::max(0, Arrays - 1);
  }
  return Object;
}

QString NotDrawn(const QString& Why) {
  return QStringLiteral("this PDF could not be drawn: ") + Why;
}

// The page tree from every node of it: a node met again on the way down is a loop.
QString CheckPageTree(const std::unordered_map<int, TObject>& Objects) {
  std::unordered_map<int, int> Levels; // below a node; 0 while it is on the way down
  qint64 Pages = 0;
  struct TStep {
    int Node;
    std::size_t Kid;
    int Below;
  };
  std::vector<TStep> Path;
  for (const auto& [Root, RootObject] : Objects) {
    if (!RootObject.PageTreeNode || Levels.count(Root))
      continue;
    Levels[Root] = 0;
    Path.push_back({Root, 0, 0});
    while (!Path.empty()) {
      TStep& Step = Path.back();
      const std::vector<int>& Kids = Objects.at(Step.Node).Kids;
      if (Step.Kid == Kids.size()) {
        const int Below = Levels[Step.Node] = Step.Below + 1;
        Path.pop_back();
        if (!Path.empty())
          Path.back().Below = std::max(Path.back().Below, Below);
        continue;
      }
      const int Kid = Kids[Step.Kid++];
      const auto Found = Objects.find(Kid);
      if (Found == Objects.end() || !Found->second.PageTreeNode) {
        if (++Pages > MaxPdfPages)
          return NotDrawn(QStringLiteral("it has more than %1 pages").arg(Count(MaxPdfPages)));
        continue;
      }
      const auto Known = Levels.find(Kid);
      if (Known != Levels.end() && Known->second == 0)
        return NotDrawn(QStringLiteral("its page tree contains itself"));
      const int Below = Known == Levels.end() ? 1 : Known->second;
      if (qsizetype(Path.size()) + Below > MaxPdfTreeLevels)
        return NotDrawn(QStringLiteral("its page tree is more than %1 levels deep")
                            .arg(Count(MaxPdfTreeLevels)));
      if (Known != Levels.end()) {
        Step.Below = std::max(Step.Below, Below);
        continue;
      }
      Levels[Kid] = 0;
      Path.push_back({Kid, 0, 0});
    }
  }
  return {};
}

} // namespace

QString CheckPdf(const QByteArray& Pdf) {
  // A later object of the same number is the newer one (an incremental update).
  std::unordered_map<int, TObject> Objects;
  qint64 Headers = 0;
  qsizetype From = 0;
  const QString TooMany =
      NotDrawn(QStringLiteral("it holds more than %1 objects").arg(Count(MaxPdfObjects)));
  for (qsizetype Found; (Found = Pdf.indexOf("obj", From)) >= 0;) {
    From = Found + 3;
    int Number = 0;
    if (!IsHeader(Pdf, Found, Number))
      continue;
    if (++Headers > MaxPdfObjects)
      return TooMany;
    TLexer Lexer(Pdf, From);
    QByteArray Ending;
    Objects[Number] = ReadObject(Lexer, Ending);
    From = Lexer.Position();
    if (Ending == "obj") {
      From -= 3; // the next header: read it as one
    } else if (Ending == "stream") {
      // Its data may hold anything; where it has no end, what follows is still looked at.
      if (const qsizetype End = Pdf.indexOf("endstream", From); End >= 0)
        From = End + 9;
    }
  }
  qint64 All = 0;
  for (auto& [Number, Object] : Objects) {
    All += 1 + (Object.ObjectStream ? Object.N : 0);
    if (All > MaxPdfObjects)
      return TooMany;
    if (Object.KidsObject != 0)
      if (const auto Array = Objects.find(Object.KidsObject); Array != Objects.end())
        Object.Kids = Array->second.ArrayRefs;
  }
  return CheckPageTree(Objects);
}
