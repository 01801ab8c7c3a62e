// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/BatchRun.h"

#include "cli/Commands.h"

#include <QLocale>

#include <algorithm>

namespace {

// ", 3 folders made" for the summary, when the batch made any.
QString FoldersMade(const TOutputFolder& Folder) {
  const std::size_t Made = Folder.Made();
  return Made == 0
             ? QString()
             : QStringLiteral(", ") + Tr(CliText::FoldersMade, Made).arg(::Number(qint64(Made)));
}

} // namespace

int RunBatch(const std::vector<std::string>& Arguments) {
  return TBatchRun().Run(Arguments);
}

int TBatchRun::Run(const std::vector<std::string>& Arguments) {
  if (!ReadBatchOptions(Arguments, FBatch))
    return 0; // --help
  ReadInput();
  OpenFolder();
  FClock.start();
  if (!Check())
    return ExitFailed;
  MakeFolders();
  Write();
  return Summary();
}

void TBatchRun::ReadInput() {
  if (FBatch.Numbers.Given()) {
    FBatch.Input = TBatchInput::Numbered(TNumberedRows(FBatch.Numbers, *FBatch.Kind));
  } else {
    FBatch.Input = TBatchInput::Read(FBatch.InputName);
    DecodeBatchInput(FBatch.Input, FBatch.Encoding);
  }
  FReader.emplace(FBatch.Input.Reader());
  ReadBatchHeader(FBatch, *FReader);
}

// The sheet's folder, or the one that the names start in.
void TBatchRun::OpenFolder() {
  const std::string& Fixed = FBatch.SheetMode ? *FBatch.Output : FBatch.Names->FixedStart();
  const std::size_t Slash = Fixed.rfind('/');
  // A sheet is one file named in full, like make's, so its folder is the user's to make.
  FBatch.Folder = std::make_unique<TOutputFolder>(
      Slash == std::string::npos ? std::string(".") : Fixed.substr(0, Slash == 0 ? 1 : Slash),
      !FBatch.SheetMode);
  if (!FBatch.Folder->Problem().isEmpty())
    Fail(ExitFailed, QStringLiteral("-o: %1").arg(FBatch.Folder->Problem()));
}

// Every row checked and each failure said; false when nothing is to be written because a
// row failed without --skip-bad.
bool TBatchRun::Check() {
  FChecked = CheckBatchRows(FBatch, *FReader);
  for (const QString& Failure : FChecked.Failures)
    Say(Failure);
  const std::size_t Failed = FChecked.Failures.size();
  FToWrite = std::size_t(std::count(FChecked.Good.begin(), FChecked.Good.end(), true));
  if (FChecked.Rows == 0 && Failed == 0)
    Fail(ExitFailed, Tr(CliText::NoRows).arg(FBatch.Input.Name));
  if (Failed > 0 && !FBatch.SkipBad) {
    Say(Tr(CliText::NothingWritten, FChecked.Rows)
            .arg(Number(qint64(Failed)), Number(qint64(FChecked.Rows))));
    return false;
  }
  return true;
}

// The folders that the files to be written need, all of them before the first file.
void TBatchRun::MakeFolders() {
  if (FToWrite == 0 && !FBatch.SheetMode)
    return;
  if (const QString Problem = FBatch.Folder->Make(FChecked.Folders); !Problem.isEmpty())
    Fail(ExitFailed, QStringLiteral("-o: %1").arg(Problem));
}

// Writing: rows in parallel, taken in row order. A run that stops leaves no folder that it
// made and wrote nothing into.
void TBatchRun::Write() {
  try {
    FWritten = WriteBatchRows(FBatch, FChecked.Good, FToWrite);
  } catch (const TCommandError&) {
    FBatch.Folder->Unmake();
    throw;
  }
  if (FWritten.Stopped)
    FBatch.Folder->Unmake();
}

// What became of the rows: the files written before one failed, or the counts and the time.
int TBatchRun::Summary() const {
  if (FWritten.Stopped) {
    Say(FWritten.StopReason);
    Say(Tr(CliText::WrittenBefore, FWritten.Files.size())
            .arg(Number(qint64(FWritten.Files.size()))));
    for (const std::string& Name : FWritten.Files)
      Say(QStringLiteral("  ") + QString::fromStdString(Name));
    return ExitFailed;
  }
  if (!FWritten.Unsynced.isEmpty())
    Fail(ExitFailed, Tr(CliText::Unsynced).arg(FWritten.Unsynced));
  const std::size_t AllFailed = FChecked.Failures.size() + FWritten.CheckFailed;
  QString Line = Tr(CliText::Summary, FWritten.Done)
                     .arg(::Number(qint64(FWritten.Done)), ::Number(qint64(AllFailed)))
                     .arg(QLocale().toString(FClock.elapsed() / 1000.0, 'f', 1));
  if (FChecked.Blank > 0)
    Line += QStringLiteral(", ") +
            Tr(CliText::BlankSkipped, FChecked.Blank).arg(::Number(qint64(FChecked.Blank)));
  if (!FBatch.Quiet)
    Say(Line + FoldersMade(*FBatch.Folder));
  return AllFailed > 0 ? ExitFailed : 0;
}
