// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/NameTemplate.h"

#include "cli/CommandTexts.h"

#include <algorithm>

std::optional<TNameTemplate> TNameTemplate::Parse(const std::string& Text, std::string& Error) {
  TNameTemplate Template;
  std::string Literal;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if ((C == '{' || C == '}') && I + 1 < Text.size() && Text[I + 1] == C) {
      Literal += C;
      ++I;
      continue;
    }
    if (C == '}') {
      Error = CliText::TemplateLoneClose.Text;
      return std::nullopt;
    }
    if (C != '{') {
      Literal += C;
      continue;
    }
    const std::size_t Close = Text.find('}', I + 1);
    if (Close == std::string::npos) {
      Error = CliText::TemplateOpen.Text;
      return std::nullopt;
    }
    std::string Name = Text.substr(I + 1, Close - I - 1);
    int Width = 0;
    const std::size_t Colon = Name.rfind(':');
    if (Colon != std::string::npos && Colon + 1 < Name.size() &&
        Name.find_first_not_of("0123456789", Colon + 1) == std::string::npos) {
      const std::string Digits = Name.substr(Colon + 1);
      if (Digits.size() < 2 || Digits[0] != '0' || Digits.size() > 3 ||
          std::stoi(Digits) > MaxWidth || std::stoi(Digits) == 0) {
        Error = CliText::TemplateWidth.Text;
        return std::nullopt;
      }
      Width = std::stoi(Digits);
      Name.erase(Colon);
    }
    if (Name.empty() || Name.find('{') != std::string::npos) {
      Error = CliText::TemplateEmptyName.Text;
      return std::nullopt;
    }
    if (!Literal.empty())
      Template.FPieces.push_back({false, std::move(Literal)});
    Literal.clear();
    Template.FPieces.push_back({true, Name, Width});
    I = Close;
  }
  if (!Literal.empty())
    Template.FPieces.push_back({false, std::move(Literal)});
  return Template;
}

std::vector<std::string> TNameTemplate::Names() const {
  std::vector<std::string> Names;
  for (const TPiece& Piece : FPieces)
    if (Piece.IsName && std::find(Names.begin(), Names.end(), Piece.Text) == Names.end())
      Names.push_back(Piece.Text);
  return Names;
}

std::string
TNameTemplate::Expand(const std::function<std::string(const std::string&)>& Value) const {
  std::string Out;
  for (const TPiece& Piece : FPieces) {
    if (!Piece.IsName) {
      Out += Piece.Text;
      continue;
    }
    std::string Filled = Value(Piece.Text);
    if (Filled.size() < std::size_t(Piece.Width))
      Filled.insert(Filled.compare(0, 1, "-") == 0 ? 1 : 0, Piece.Width - Filled.size(), '0');
    Out += Filled;
  }
  return Out;
}

const std::string& TNameTemplate::FixedStart() const {
  static const std::string None;
  return !FPieces.empty() && !FPieces.front().IsName ? FPieces.front().Text : None;
}

std::string NameProblem(const std::string& FixedStart, const std::string& Name) {
  if (Name.find('\0') != std::string::npos)
    return CliText::NameNul.Text;
  if (Name.empty() || Name.back() == '/')
    return CliText::NameEmpty.Text;
  // The folder is the fixed start up to its last "/"; what follows is the row's.
  const std::size_t Slash = FixedStart.rfind('/');
  const std::size_t FolderEnd = Slash == std::string::npos ? 0 : Slash + 1;
  const std::string Rest = Name.substr(std::min(FolderEnd, Name.size()));
  if (!Rest.empty() && Rest[0] == '/')
    return CliText::NameAbsolute.Text;
  // Components that climb must not take the name above the folder.
  int Depth = 0;
  std::size_t Start = 0;
  while (Start <= Rest.size()) {
    std::size_t End = Rest.find('/', Start);
    if (End == std::string::npos)
      End = Rest.size();
    const std::string Part = Rest.substr(Start, End - Start);
    if (Part == "..") {
      if (--Depth < 0)
        return CliText::NameClimbs.Text;
    } else if (!Part.empty() && Part != ".") {
      ++Depth;
    }
    Start = End + 1;
  }
  return {};
}
