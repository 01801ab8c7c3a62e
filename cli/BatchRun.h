// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Batch.h"
#include "cli/BatchCheck.h"
#include "cli/BatchWriter.h"

#include <QElapsedTimer>

#include <optional>
#include <string>
#include <vector>

// One "pixmark batch", step by step: the options, the input and its header, the output
// folder, every row checked and every file planned before the first is written, the
// folders made, the writing, the summary. Messages go to standard error; a step that fails throws
// TCommandError (cli/FrontEnd.h) with the exit status.
class TBatchRun {
public:
  // The batch that Arguments (those after "batch") ask for; returns the exit status: 0 when
  // every row was written (or for --help), ExitFailed when a row failed, was not written or
  // warned. Each object runs once.
  int Run(const std::vector<std::string>& Arguments);

private:
  void ReadInput();
  void OpenFolder();
  bool Check();
  void MakeFolders();
  void Write();
  int Summary() const;

  TBatch FBatch;
  std::optional<TBatchRecords> FReader; // of FBatch.Input, past the header
  QElapsedTimer FClock;                 // from the check on, for the summary
  TBatchCheck FChecked;
  std::size_t FToWrite = 0;
  TBatchWritten FWritten;
};
