// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/BatchEncoding.h"
#include "cli/FrontEnd.h"
#include "cli/LabelSheet.h"
#include "cli/NumberedRows.h"

#include <optional>
#include <string>
#include <vector>

// What "pixmark batch" was asked for, as its arguments give it; nothing of the input is
// known yet.
struct TBatchOptions {
  std::string InputName;                          // the CSV file, "-" for standard input
  TNumberRequest Numbers;                         // instead of a CSV file
  const TKindDescription* Kind = nullptr;         // --kind; else each row's "kind" column
  std::optional<std::string> Output, CaptionText; // -o and --caption, as templates
  TPictureChoices Choices;                        // the level is the style's
  TSheetRequest Sheet;
  std::string SheetOption; // the first option given that only label sheets take
  bool CutMarks = false, IgnoreExtra = false, SkipBad = false, Quiet = false;
  int Jobs = 0;                          // threads that compose and write: --jobs, else one a core
  std::optional<TTextEncoding> Encoding; // --encoding, else UTF-8 or what a mark says
};

// Reads batch's arguments into Batch, in their order; false when "--help" was answered on
// standard output instead (the options before it are read and may fail first). Fails with
// ExitUsage on an unknown option, a bad value, no input file or more than one (none with
// --numbers), --step, --template or --field without --numbers, or no -o.
bool ReadBatchOptions(const std::vector<std::string>& Arguments, TBatchOptions& Batch);
