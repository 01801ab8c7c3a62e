// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Batch.h"

#include <QString>

#include <set>
#include <string>
#include <vector>

// What the check found of a batch's rows.
struct TBatchCheck {
  std::size_t Rows = 0;          // rows that are not blank, an unreadable rest counted as one
  std::size_t Blank = 0;         // empty lines and rows of empty cells, skipped
  std::vector<bool> Good;        // by row number less one: the row is to be written
  std::vector<QString> Failures; // "input.csv:LINE: reason", in row order
  std::set<std::string> Folders; // the real folders of the files to be written
};

// Every row after the header that Reader gives composed and checked on Batch.Jobs threads,
// and every file name made and checked (its folder resolved, no two rows writing one file),
// before anything is written. An unreadable rest of the input fails as one row, and when
// Batch.SkipBad is not set, every row with it.
TBatchCheck CheckBatchRows(const TBatch& Batch, TBatchRecords& Reader);
