// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A text with "{NAME}" places, filled per row: "cards/{ssid}.png", "Room {room}: {ssid}".
// "{{" and "}}" stand for one brace; "{row}" is the row's number unless a column of that
// name exists. "{NAME:0W}" fills in NAME's value with zeros in front up to W characters
// (after a leading "-"), as "{n:05}" makes 17 "00017"; a longer value stays whole.
class TNameTemplate {
public:
  // The widest W of "{NAME:0W}".
  static constexpr int MaxWidth = 64;

  // Fails (nullopt, with Error) on a "{" that is not closed, a lone "}", an empty name, or
  // a width after ":" (all digits) without its leading zero or over MaxWidth; a ":" followed
  // by anything else is part of the name.
  static std::optional<TNameTemplate> Parse(const std::string& Text, std::string& Error);

  // The names in braces, each once, in order.
  std::vector<std::string> Names() const;
  // The text with each place filled by Value(NAME).
  std::string Expand(const std::function<std::string(const std::string&)>& Value) const;
  // The text before the first place: it names the output folder.
  const std::string& FixedStart() const;

private:
  struct TPiece {
    bool IsName;
    std::string Text;
    int Width = 0; // of "{NAME:0W}"
  };
  std::vector<TPiece> FPieces;
};

// Why a file name made from a template leaves the folder that the template's fixed start
// names, or is no usable name; empty when it is fine. FixedStart is the template's text
// before its first place; Name the whole expanded name. Refused: a NUL byte, an empty
// last component, and, in the part that the places filled in, an absolute path or a ".."
// component that climbs above the folder.
std::string NameProblem(const std::string& FixedStart, const std::string& Name);
