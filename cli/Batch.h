// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/BatchColumns.h"
#include "cli/BatchInput.h"
#include "cli/BatchOptions.h"
#include "cli/LabelCaption.h"
#include "cli/NameTemplate.h"
#include "cli/OutputFolder.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A batch: its options and what its input's header makes of them.
struct TBatch : TBatchOptions {
  TBatchInput Input;
  std::vector<std::string> Columns; // the header's names, trimmed
  // The header's fields, with the unnamed ones after the last name that spreadsheets write
  // after a deleted column; the cells under those are ignored while they are empty.
  std::size_t Width = 0;
  int KindColumn = -1;
  std::map<const TKindDescription*, TColumnFields> Fields; // each kind's, by column
  std::set<std::string> TemplateColumns; // named by -o or --caption: the user's own
  std::optional<TNameTemplate> Names, Caption;
  bool SheetMode = false;                // -o names one PDF for every row's label
  std::optional<TSheetLayout> Layout;    // a sheet's, worked out before the rows are checked
  std::unique_ptr<TOutputFolder> Folder; // where the files go, unless it is a sheet

  // "input.csv:LINE", for messages about a line of the input; "number N" for the row at
  // place LINE of --numbers.
  QString Where(std::size_t Line) const;
};

// Reads the header and settles what it and the options mean together (the columns, the
// templates, a sheet or files, their format, the sheet's layout), before any row is read.
// Fails with ExitFailed when the input has no header or cannot be read, with ExitUsage when
// the header and the options do not go together.
void ReadBatchHeader(TBatch& Batch, TBatchRecords& Reader);

// A row as read, ready to compose.
struct TBatchRow {
  std::size_t Line = 0, Number = 0; // Number counts the rows that are not blank, from 1
  const TKindDescription* Kind = nullptr;
  TFieldValues Values;
  std::map<std::string, std::string> Cells; // by column, for templates
  std::string Failure;                      // "FIELD: message", empty when sound
  std::string FileName;
};

// Record as the row numbered RowNumber: its kind and values, or the reason it cannot be
// one.
TBatchRow BatchRow(const TBatch& Batch, const TCsvRecord& Record, std::size_t RowNumber);
// Template filled with Row's cells, "{row}" with its number.
std::string FillTemplate(const TNameTemplate& Template, const TBatchRow& Row);
// A label's caption: the template's, else the value that --template filled for numbers,
// else what the code is; cut short where it does not fit, since the user did not ask for
// it.
TLabelCaption SheetCaption(const TBatch& Batch, const TBatchRow& Row);
// Row's payload; a field that fails leaves the reason in Row.Failure.
TComposed ComposeRow(TBatchRow& Row);
