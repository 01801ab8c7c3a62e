// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/BatchWriter.h"

#include "cli/ParallelFor.h"
#include "cli/Progress.h"

#include "barcode/OutputFile.h"

#include <QIODevice>

#include <atomic>
#include <future>
#include <memory>

namespace {

// The sheet's writer ignores failed writes, so the first one is kept here, and nothing is
// written after it.
class TCheckedOutput : public QIODevice {
public:
  explicit TCheckedOutput(TOutputFile& Target) : FTarget(Target) { open(QIODevice::WriteOnly); }
  QString Problem() const { return FProblem; }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* Data, qint64 Size) override {
    if (!FProblem.isEmpty())
      return -1;
    try {
      FTarget.Write(Data, Size);
    } catch (const TPictureError& Error) {
      FProblem = Error.Reason();
      return -1;
    }
    return Size;
  }

private:
  TOutputFile& FTarget;
  QString FProblem;
};

// A row on its way: encoded and written (or made a label) on a pool thread, then taken in
// row order.
struct TWork {
  TBatchRow Row;
  QImage Modules;
  TLabelSymbol Symbol;
  TLabelCaption Caption;
  std::string Payload;
  QString WriteError, CheckWarning;
  bool Written = false;
};

class TBatchWriter {
public:
  TBatchWriter(const TBatch& Batch, const std::vector<bool>& Good, std::size_t ToWrite);
  TBatchWritten Run();

private:
  void OpenSheet();
  void ReadChunk(std::vector<TWork>& Chunk);
  void MakeChunk(std::vector<TWork>& Chunk);
  void MakeLabel(TWork& Work);
  void WriteFile(TWork& Work);
  void TakeChunk(std::vector<TWork>& Chunk);
  void FinishSheet();

  const TBatch& FBatch;
  const std::vector<bool>& FGood;
  TProgress FProgress;
  TBatchRecords FAgain;
  TCsvRecord FRecord;
  std::unique_ptr<TOutputFile> FSheetFile;
  std::unique_ptr<TCheckedOutput> FSheetOutput;
  std::unique_ptr<TLabelSheet> FSheet;
  // The files are synced together at the end, so one writer a core keeps them busy.
  TBatchFileWriter FFiles;
  const int FWriters;
  // Two chunks are in flight at a time: their size, not the number of cores, bounds the
  // memory that a batch holds. A styled label's paths take tens of times the bytes of
  // its dark runs.
  const std::size_t FChunkRows;
  std::size_t FRowNumber = 0;
  bool FMore = true;
  std::atomic<bool> FStop{false};
  TBatchWritten FResult;
};

TBatchWriter::TBatchWriter(const TBatch& Batch, const std::vector<bool>& Good, std::size_t ToWrite)
    : FBatch(Batch), FGood(Good), FProgress(ToWrite, !Batch.Quiet && StandardErrorIsTerminal()),
      FAgain(Batch.Input.Reader()), FWriters(Batch.Jobs),
      FChunkRows(Batch.SheetMode && !Batch.Choices.Export.Style.Plain() ? 64 : 512) {
  FAgain.Next(FRecord); // the header
}

TBatchWritten TBatchWriter::Run() {
  if (FBatch.SheetMode)
    OpenSheet();
  // The next chunk is made while this thread takes the last one (the sheet is written
  // here); a chunk that was started is always taken, so every file written is listed.
  std::vector<TWork> Chunks[2];
  int Taken = 0;
  ReadChunk(Chunks[0]);
  std::future<void> Making =
      std::async(std::launch::async, &TBatchWriter::MakeChunk, this, std::ref(Chunks[0]));
  for (;;) {
    Making.get();
    const bool Ahead = FMore && !FStop;
    if (Ahead) {
      ReadChunk(Chunks[1 - Taken]);
      Making = std::async(std::launch::async, &TBatchWriter::MakeChunk, this,
                          std::ref(Chunks[1 - Taken]));
    }
    TakeChunk(Chunks[Taken]);
    if (!Ahead)
      break;
    Taken = 1 - Taken;
  }
  FProgress.Finish(FResult.Done);
  if (FBatch.SheetMode)
    FinishSheet();
  // What was written is on the disk before the command says so, or it says why not.
  FResult.Unsynced = FBatch.SheetMode ? QString() : FFiles.Finish();
  FResult.Stopped = FStop;
  return std::move(FResult);
}

void TBatchWriter::OpenSheet() {
  try {
    FSheetFile = std::make_unique<TOutputFile>(QByteArray::fromStdString(*FBatch.Output),
                                               QString::fromStdString(*FBatch.Output));
  } catch (const TPictureError& Error) {
    Fail(ExitFailed,
         QStringLiteral("%1: %2").arg(QString::fromStdString(*FBatch.Output), Error.Reason()));
  }
  FSheetOutput = std::make_unique<TCheckedOutput>(*FSheetFile);
  FSheet = std::make_unique<TLabelSheet>(
      *FSheetOutput, *FBatch.Layout, FBatch.Choices.Export.QuietZone, FBatch.Choices.Export.Dark,
      FBatch.Choices.Export.Light, FBatch.CutMarks);
  if (const QString Problem = FSheet->Begin(); !Problem.isEmpty())
    Fail(ExitFailed, QStringLiteral("%1: %2").arg(QString::fromStdString(*FBatch.Output),
                                                  TrProblem(Problem.toStdString())));
}

void TBatchWriter::ReadChunk(std::vector<TWork>& Chunk) {
  Chunk.clear();
  while (Chunk.size() < FChunkRows && (FMore = FAgain.Next(FRecord))) {
    if (IsBlankRecord(FRecord))
      continue;
    ++FRowNumber;
    if (FRowNumber > FGood.size() || !FGood[FRowNumber - 1])
      continue;
    // The bytes are those checked, so the row is as it was checked; one that were not
    // would be left out rather than written.
    TBatchRow Row = BatchRow(FBatch, FRecord, FRowNumber);
    if (Row.Kind && Row.Failure.empty())
      Chunk.push_back({std::move(Row), {}, {}, {}, {}, {}, {}, false});
  }
}

// Encodes every row of Chunk, and writes its file or makes its label, in parallel.
void TBatchWriter::MakeChunk(std::vector<TWork>& Chunk) {
  ParallelFor(Chunk.size(), FWriters, [&](std::size_t I) {
    if (FStop)
      return;
    TWork& Work = Chunk[I];
    const TComposed Composed = ComposeRow(Work.Row);
    Work.Payload = Composed.Payload;
    TBarcodeQR Barcode;
    Barcode.SetText(Composed.Payload);
    Barcode.SetECCLevel(FBatch.Choices.Level);
    Work.Modules = Barcode.GetModules();
    if (FBatch.SheetMode)
      MakeLabel(Work);
    else
      WriteFile(Work);
  });
}

void TBatchWriter::MakeLabel(TWork& Work) {
  Work.Caption = SheetCaption(FBatch, Work.Row);
  const TSymbolStyle& Style = FBatch.Choices.Export.Style;
  Work.Symbol = Style.Plain() ? LabelSymbol(Work.Modules)
                              : FSheet->StyledSymbol(Work.Modules, Style, Work.Caption);
  if (FBatch.Choices.Check) {
    TExportOptions Options = FBatch.Choices.Export;
    Options.Unit = TExportUnit::Millimetre;
    Options.Size = Style.Plain() ? FSheet->SymbolSideMm(Work.Caption) : Work.Symbol.SizeMm.width();
    if (const auto Warning = CheckWarning(Work.Modules, Work.Payload, Options))
      Work.CheckWarning = *Warning;
  }
  FProgress.Count();
}

void TBatchWriter::WriteFile(TWork& Work) {
  Work.Row.FileName = FillTemplate(*FBatch.Names, Work.Row);
  TExportOptions Options = FBatch.Choices.Export;
  if (FBatch.Caption)
    Options.Style.Caption = QString::fromStdString(FillTemplate(*FBatch.Caption, Work.Row));
  const QString Name = QString::fromStdString(Work.Row.FileName);
  try {
    // Where the check found the name lands (each folder was resolved once).
    const TOutputFolder::TPlace Place = FBatch.Folder->Place(Work.Row.FileName);
    if (!Place.Problem.isEmpty())
      throw TPictureError(Name, Place.Problem);
    const TOutputFolder::TOpened Opened = FBatch.Folder->Open(Place, Work.Row.FileName);
    if (!Opened.Problem.isEmpty())
      throw TPictureError(Name, Opened.Problem);
    try {
      FFiles.Write(QByteArray::fromStdString(Opened.Path), Name,
                   ExportFileBytes(Work.Modules, Options), QByteArray::fromStdString(Place.Folder));
    } catch (const TPictureError& Error) {
      throw TPictureError(Name, Error.Reason());
    }
    Work.Written = true;
  } catch (const std::exception& Error) {
    Work.WriteError = QString::fromUtf8(Error.what());
    FStop = true;
    return;
  }
  if (FBatch.Choices.Check)
    if (const auto Warning = CheckWarning(Work.Modules, Work.Payload, Options))
      Work.CheckWarning = *Warning;
  FProgress.Count();
}

// Takes Chunk's results in row order: the sheet's labels, the files written, messages.
void TBatchWriter::TakeChunk(std::vector<TWork>& Chunk) {
  for (TWork& Work : Chunk) {
    if (FBatch.SheetMode) {
      if (FStop)
        return;
      FSheet->Add(Work.Symbol, Work.Caption);
      if (!FSheetOutput->Problem().isEmpty()) {
        FStop = true;
        FResult.StopReason = FSheetOutput->Problem();
        return;
      }
    }
    if (Work.Written)
      FResult.Files.push_back(Work.Row.FileName);
    if (!Work.WriteError.isEmpty() && FResult.StopReason.isEmpty())
      FResult.StopReason = Work.WriteError;
    if (!Work.CheckWarning.isEmpty()) {
      ++FResult.CheckFailed;
      Say(QStringLiteral("%1: %2").arg(FBatch.Where(Work.Row.Line), Work.CheckWarning));
    }
    if (Work.Written || FBatch.SheetMode)
      ++FResult.Done;
  }
}

void TBatchWriter::FinishSheet() {
  FSheet->End();
  if (const QString Problem = FSheetOutput->Problem(); !FStop && !Problem.isEmpty()) {
    FStop = true;
    FResult.StopReason = Problem;
  }
  if (!FStop) {
    try {
      FSheetFile->Commit();
    } catch (const TPictureError& Error) {
      FStop = true;
      FResult.StopReason = Error.Reason();
    }
  }
  // A sheet not committed is dropped whole: an old file keeps its bytes.
  if (FStop)
    Fail(ExitFailed,
         Tr(CliText::SheetFailed).arg(QString::fromStdString(*FBatch.Output), FResult.StopReason));
}

} // namespace

TBatchWritten WriteBatchRows(const TBatch& Batch, const std::vector<bool>& Good,
                             std::size_t ToWrite) {
  return TBatchWriter(Batch, Good, ToWrite).Run();
}
