// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Batch.h"

#include <QString>

#include <string>
#include <vector>

// What writing a batch's rows came to.
struct TBatchWritten {
  std::size_t Done = 0;           // files written, or labels on the sheet
  std::size_t CheckFailed = 0;    // rows whose --check warned
  std::vector<std::string> Files; // the files written, in row order
  bool Stopped = false;           // a file failed: no row after it was started
  QString StopReason;             // the first failure's message
  QString Unsynced;               // why the files may not be on the disk; empty when they are
};

// Writes the rows that Good marks (by row number less one, ToWrite of them), encoded on
// Batch.Jobs threads, and taken in row order on this one: each row's file through one
// TBatchFileWriter, synced together at the end, or its label on the sheet. Draws the progress
// bar when asked for and standard error is a terminal; says each row's --check warning in
// row order. Reads the rows again from Batch.Input: a row that does not come out as it was
// checked is left out. Fails with ExitFailed when the sheet cannot be written; a sheet is
// committed whole or not at all, so an old file keeps its bytes.
TBatchWritten WriteBatchRows(const TBatch& Batch, const std::vector<bool>& Good,
                             std::size_t ToWrite);
