// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/FrontEnd.h"
#include "cli/NameTemplate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What --numbers, --step, --template and --field ask for, as given: a batch whose rows are
// numbers instead of a CSV file's lines.
struct TNumberRequest {
  std::optional<std::string> Range;                        // --numbers FIRST-LAST
  std::optional<std::string> Step;                         // --step N
  std::optional<std::string> Template;                     // --template, the main field's
  std::vector<std::pair<std::string, std::string>> Fields; // --field KEY=TEMPLATE, in order

  bool Given() const { return Range.has_value(); }
};

// Takes Option into Request when it is one of those four; false when it is none of them.
// Fails with ExitUsage on a --field without "=" or an empty key.
bool ReadNumberOption(TNumberRequest& Request, const TOption& Option);

// The rows of a range of numbers, each made when asked for: a million of them cost no
// more memory than one. A row's columns are "n" (the number), then the field that
// --template fills (the kind's main field), then each --field's key; its cells are the
// templates filled with "{n}" (and "{row}", its place in the range from 1), so the rest of
// a batch takes them as a CSV file's rows under that header.
//
// The range "FIRST-LAST" counts from FIRST towards LAST by the step (1 unless given), down
// when LAST is below FIRST ("500-1"); LAST is left out when the step does not reach it
// exactly. FIRST and LAST are whole numbers from 0 to MaxNumber; a range is never empty.
class TNumberedRows {
public:
  static constexpr std::size_t MaxRows = 1000000;
  static constexpr std::uint64_t MaxNumber = 999999999999999; // 15 digits

  // Fails with ExitUsage on a range that is no range or holds more than MaxRows numbers, a
  // step that is not a whole number from 1, a template that does not parse or names
  // anything but "n" and "row", a --template without "{n}", templates of which none has
  // "{n}" or none is given, a --field that is no field of Kind or one filled twice.
  TNumberedRows(const TNumberRequest& Request, const TKindDescription& Kind);

  std::size_t Count() const { return FCount; }
  // The number at Index (from 0), Index below Count().
  std::uint64_t Number(std::size_t Index) const;
  const std::vector<std::string>& Columns() const { return FColumns; }
  // The cells of the row at Index, in the order of Columns().
  std::vector<std::string> Cells(std::size_t Index) const;
  // The column whose value is each label's caption unless --caption says otherwise: the
  // main field that --template fills; empty without --template (a --field may be a
  // password, so the kind's own caption is shown).
  const std::string& CaptionColumn() const { return FCaptionColumn; }

private:
  std::uint64_t FFirst = 0, FStep = 1;
  bool FDown = false;
  std::size_t FCount = 0;
  std::vector<std::string> FColumns;
  std::vector<TNameTemplate> FTemplates; // one per column after "n"
  std::string FCaptionColumn;
};
