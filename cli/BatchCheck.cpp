// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/BatchCheck.h"

#include "cli/ParallelFor.h"

#include <unordered_map>

TBatchCheck CheckBatchRows(const TBatch& Batch, TBatchRecords& Reader) {
  TBatchCheck Result;
  std::unordered_map<std::string, std::size_t> Taken; // file written → line
  TCsvRecord Record;
  std::vector<TBatchRow> Chunk;
  const std::size_t ChunkRows = 4096;
  bool More = true;
  const std::size_t EmptyBefore = Reader.EmptyLines();
  while (More) {
    Chunk.clear();
    while (Chunk.size() < ChunkRows && (More = Reader.Next(Record)))
      if (IsBlankRecord(Record))
        ++Result.Blank;
      else
        Chunk.push_back(BatchRow(Batch, Record, ++Result.Rows));
    // Composing is the costly part, and rows are independent.
    ParallelFor(Chunk.size(), Batch.Jobs, [&](std::size_t I) {
      TBatchRow& Row = Chunk[I];
      if (!Row.Failure.empty())
        return;
      const TComposed Composed = ComposeRow(Row);
      if (!Row.Failure.empty())
        return;
      if (Composed.Payload.size() > ECCLevelFacts(Batch.Choices.Level).SafeBytes) {
        try {
          EncodeOrFail(Composed.Payload, Batch.Choices.Level, QString::fromLatin1(Row.Kind->Id));
        } catch (const TCommandError& Error) {
          Row.Failure = Error.Message.toStdString();
        }
      }
      if (Row.Failure.empty() && Batch.Choices.Export.Style.HasLogo()) {
        // Whether the logo leaves this row's symbol readable.
        TBarcodeQR Barcode;
        Barcode.SetText(Composed.Payload);
        Barcode.SetECCLevel(Batch.Choices.Level);
        if (const TStyleProblem Problem =
                StyleProblem(Barcode.GetModules(), Batch.Choices.Export.Style,
                             Batch.Choices.Export.FileFormat()))
          Row.Failure = QStringLiteral("--logo: %1").arg(Tr(Problem)).toStdString();
      }
      if (Row.Failure.empty() && Batch.SheetMode)
        if (const QString Problem = LabelCaptionProblem(SheetCaption(Batch, Row));
            !Problem.isEmpty())
          Row.Failure = QStringLiteral("--caption: %1").arg(Problem).toStdString();
      if (Row.Failure.empty() && !Batch.SheetMode && Batch.Caption) {
        // Whether this row's caption fits under its symbol at the least size.
        TBarcodeQR Barcode;
        Barcode.SetText(Composed.Payload);
        Barcode.SetECCLevel(Batch.Choices.Level);
        TExportOptions Options = Batch.Choices.Export;
        Options.Style.Caption = QString::fromStdString(FillTemplate(*Batch.Caption, Row));
        const TExportSize Size = ExportSize(Barcode.GetModules().width(), Options);
        if (const TStyleProblem Problem =
                CaptionProblem(Options.Style, Size.Modules, Size.ModuleMm()))
          Row.Failure = QStringLiteral("--caption: %1").arg(Tr(Problem)).toStdString();
      }
      if (Row.Failure.empty() && !Batch.SheetMode)
        Row.FileName = FillTemplate(*Batch.Names, Row);
    });
    for (TBatchRow& Row : Chunk) {
      if (Row.Failure.empty() && !Batch.SheetMode) {
        const std::string Problem = NameProblem(Batch.Names->FixedStart(), Row.FileName);
        // The file that the name reaches, its folders resolved as the system will.
        const TOutputFolder::TPlace Place =
            Problem.empty() ? Batch.Folder->Place(Row.FileName) : TOutputFolder::TPlace();
        if (!Problem.empty()) {
          Row.Failure = Tr(CliText::NameOfRow)
                            .arg(QString::fromStdString(Row.FileName), TrProblem(Problem))
                            .toStdString();
        } else if (!Place.Problem.isEmpty()) {
          Row.Failure = ("-o: " + Place.Problem).toStdString();
        } else if (const auto Before = Taken.find(Place.Path); Before != Taken.end()) {
          Row.Failure =
              Tr(Batch.Input.Numbers ? CliText::CollisionNumber : CliText::Collision)
                  .arg(QString::fromStdString(Row.FileName))
                  .arg(Batch.Input.Numbers
                           ? QString::number(Batch.Input.Numbers->Number(Before->second - 1))
                           : QString::number(Before->second))
                  .toStdString();
        } else {
          Taken.emplace(Place.Path, Row.Line);
          Result.Folders.insert(Place.Folder);
        }
      }
      Result.Good.push_back(Row.Failure.empty());
      if (!Row.Failure.empty())
        Result.Failures.push_back(QStringLiteral("%1: %2").arg(
            Batch.Where(Row.Line), QString::fromStdString(Row.Failure)));
    }
  }
  Result.Blank += Reader.EmptyLines() - EmptyBefore;
  if (!Reader.Error().empty()) {
    // The rest of the file is unreadable: nothing from it is written. It counts as one
    // row that failed.
    ++Result.Rows;
    Result.Failures.push_back(
        QStringLiteral("%1: %2").arg(Batch.Where(Reader.ErrorLine()), TrProblem(Reader.Error())));
    if (!Batch.SkipBad)
      Result.Good.assign(Result.Good.size(), false);
  }
  return Result;
}
