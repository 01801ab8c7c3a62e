// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/BatchInput.h"
#include "cli/Commands.h"
#include "cli/Csv.h"
#include "cli/FrontEnd.h"
#include "cli/LabelSheet.h"
#include "cli/NameTemplate.h"
#include "cli/OutputFolder.h"
#include "cli/Progress.h"

#include "barcode/OutputFile.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace {

// Runs Work(I) for every I below Count on Jobs threads, this one among them.
void ParallelFor(std::size_t Count, int Jobs, const std::function<void(std::size_t)>& Work) {
  std::atomic<std::size_t> Next{0};
  const auto Run = [&] {
    for (std::size_t I; (I = Next++) < Count;)
      Work(I);
  };
  std::vector<std::thread> Threads;
  for (int T = 1; T < Jobs && std::size_t(T) < Count; ++T)
    Threads.emplace_back(Run);
  Run();
  for (std::thread& Thread : Threads)
    Thread.join();
}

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

struct TBatch {
  // Options.
  std::string InputName;
  const TKindDescription* Kind = nullptr; // --kind
  std::optional<std::string> Output, CaptionText;
  TPictureChoices Choices;
  TSheetRequest Sheet;
  std::optional<TSheetLayout> Layout; // a sheet's, worked out before the rows are checked
  bool CutMarks = false, IgnoreExtra = false, SkipBad = false, Quiet = false;
  int Jobs = 0;
  bool JobsGiven = false;

  // The input's columns.
  std::vector<std::string> Columns;
  int KindColumn = -1;
  std::set<std::string> TemplateColumns;
  std::optional<TNameTemplate> Names, Caption;
  bool SheetMode = false;

  TBatchInput Input;
  std::unique_ptr<TOutputFolder> Folder; // where the files go, unless it is a sheet
};

// A row as read, ready to compose.
struct TRow {
  std::size_t Line = 0, Number = 0;
  const TKindDescription* Kind = nullptr;
  TFieldValues Values;
  std::map<std::string, std::string> Cells; // by column, for templates
  std::string Failure;                      // "FIELD: message", empty when sound
  std::string FileName;
};

QString Where(const TBatch& Batch, std::size_t Line) {
  return QStringLiteral("%1:%2").arg(Batch.Input.Name).arg(Line);
}

// The record as a row: its kind and values, or the reason it cannot be one.
TRow RowOf(const TBatch& Batch, const TCsvRecord& Record, std::size_t RowNumber) {
  TRow Row;
  Row.Line = Record.Line;
  Row.Number = RowNumber;
  if (!Record.Problem.empty()) {
    Row.Line = Record.ProblemLine;
    Row.Failure = TrProblem(Record.Problem).toStdString();
    return Row;
  }
  if (Record.Fields.size() != Batch.Columns.size()) {
    Row.Failure = Tr(CliText::Ragged, Record.Fields.size())
                      .arg(Record.Fields.size())
                      .arg(Batch.Columns.size())
                      .toStdString();
    return Row;
  }
  for (const auto& [Index, Size] : Record.Oversized) {
    Row.Failure = Tr(CliText::Oversized)
                      .arg(QString::fromStdString(Batch.Columns[Index]), Number(qint64(Size)),
                           Number(qint64(TCsvReader::DefaultMaxFieldBytes)))
                      .toStdString();
    return Row;
  }
  Row.Kind = Batch.Kind;
  if (Batch.KindColumn >= 0 && !Record.Fields[std::size_t(Batch.KindColumn)].empty()) {
    const std::string& Id = Record.Fields[std::size_t(Batch.KindColumn)];
    Row.Kind = FindKind(Id);
    if (!Row.Kind) {
      Row.Failure = Tr(CliText::RowKind).arg(QString::fromStdString(Id), KindList()).toStdString();
      return Row;
    }
  }
  if (!Row.Kind) {
    Row.Failure = Tr(CliText::RowNoKind).toStdString();
    return Row;
  }
  for (std::size_t C = 0; C < Batch.Columns.size(); ++C) {
    const std::string& Column = Batch.Columns[C];
    const std::string& Value = Record.Fields[C];
    Row.Cells[Column] = Value;
    if (int(C) == Batch.KindColumn)
      continue;
    if (Row.Kind->Field(Column))
      Row.Values[Column] = Value;
    else if (!Value.empty() && !Batch.IgnoreExtra && !Batch.TemplateColumns.count(Column)) {
      Row.Failure = Tr(CliText::RowExtra)
                        .arg(QString::fromStdString(Column), QString::fromLatin1(Row.Kind->Id),
                             FieldOptionList(*Row.Kind).remove(QStringLiteral("--")))
                        .toStdString();
      return Row;
    }
  }
  return Row;
}

std::string Fill(const TNameTemplate& Template, const TRow& Row) {
  return Template.Expand([&Row](const std::string& Name) {
    if (const auto Cell = Row.Cells.find(Name); Cell != Row.Cells.end())
      return Cell->second;
    return std::to_string(Row.Number); // "{row}", checked when parsed
  });
}

// A label's caption: the template's, else what the code is, cut short where it does not
// fit, since the user did not ask for it.
TLabelCaption SheetCaption(const TBatch& Batch, const TRow& Row) {
  const std::string Text =
      Batch.Caption ? Fill(*Batch.Caption, Row)
                    : Caption(*Row.Kind, Row.Values,
                              [](const TResourceString& T) { return Tr(T).toStdString(); });
  return LabelCaption(Batch.Layout->Label, QString::fromStdString(Text), !Batch.Caption);
}

TComposed ComposeRow(TRow& Row) {
  TComposed Composed = Compose(*Row.Kind, Row.Values);
  if (!Composed.Ok())
    Row.Failure = QStringLiteral("%1: %2")
                      .arg(QString::fromLatin1(Composed.Failed->Key), Tr(Composed.Message))
                      .toStdString();
  return Composed;
}

void ParseOptions(TBatch& Batch, const std::vector<std::string>& Arguments) {
  static const std::set<std::string> ValueOptions = {
      "kind", "output", "caption", "sheet", "grid", "margin", "gap", "label", "jobs", "lang"};
  static const std::set<std::string> Flags = {"cut-marks", "ignore-extra", "skip-bad",
                                              "quiet",     "check",        "help"};
  const auto Arity = [](const std::string& Name) {
    if (ValueOptions.count(Name))
      return TArity::Value;
    if (Flags.count(Name))
      return TArity::Flag;
    for (const char* Picture : PictureOptionNames())
      if (Name == Picture)
        return TArity::Value;
    return TArity::Unknown;
  };
  QStringList Known;
  for (const auto& Name : ValueOptions)
    Known << QStringLiteral("--") + QString::fromStdString(Name);
  for (const auto& Name : Flags)
    Known << QStringLiteral("--") + QString::fromStdString(Name);
  for (const char* Picture : PictureOptionNames())
    Known << QStringLiteral("--") + QString::fromLatin1(Picture);
  const TArguments Parsed = ReadArguments(Arguments, Arity, Known.join(QStringLiteral(", ")));
  const auto Bad = [](const TOption& Option, const TResourceString& Wanted) {
    Fail(ExitUsage, Tr(CliText::BadValue)
                        .arg(QString::fromStdString(Option.Name),
                             QString::fromStdString(Option.Value), Tr(Wanted)));
  };
  for (const TOption& Option : Parsed.Options) {
    const std::string& N = Option.Name;
    if (N == "help") {
      const QByteArray Text =
          Tr(CliText::BatchUsage).arg(Tr(CliText::BatchPictureHelp).arg(FormatNames())).toUtf8();
      WriteStandardOutput(Text);
      throw 0;
    }
    if (N == "kind") {
      Batch.Kind = FindKind(Option.Value);
      if (!Batch.Kind)
        Fail(ExitUsage,
             Tr(CliText::UnknownKind).arg(QString::fromStdString(Option.Value), KindList()));
    } else if (N == "output") {
      Batch.Output = Option.Value;
    } else if (N == "caption") {
      Batch.CaptionText = Option.Value;
    } else if (N == "sheet") {
      const auto Size = ParsePageSize(Option.Value);
      if (!Size)
        Bad(Option, CliText::SheetWanted);
      Batch.Sheet.Page = *Size;
    } else if (N == "grid") {
      Batch.Sheet.Grid = ParseGrid(Option.Value);
      if (!Batch.Sheet.Grid)
        Bad(Option, CliText::GridWanted);
    } else if (N == "label") {
      Batch.Sheet.Label = ParseLabelSize(Option.Value);
      if (!Batch.Sheet.Label)
        Bad(Option, CliText::LabelWanted);
    } else if (N == "margin" || N == "gap") {
      const auto Length = ParseLength(Option.Value);
      if (!Length)
        Bad(Option, CliText::LengthWanted);
      (N == "margin" ? Batch.Sheet.Margin : Batch.Sheet.Gap) = *Length;
    } else if (N == "jobs") {
      Batch.Jobs = std::atoi(Option.Value.c_str());
      Batch.JobsGiven = true;
      if (Batch.Jobs < 1 || Batch.Jobs > 256)
        Bad(Option, CliText::JobsWanted);
    } else if (N == "cut-marks") {
      Batch.CutMarks = IsTrue(Option.Value);
    } else if (N == "ignore-extra") {
      Batch.IgnoreExtra = IsTrue(Option.Value);
    } else if (N == "skip-bad") {
      Batch.SkipBad = IsTrue(Option.Value);
    } else if (N == "quiet") {
      Batch.Quiet = IsTrue(Option.Value);
    } else if (N != "lang") {
      ApplyPictureOption(Batch.Choices, Option);
    }
  }
  if (Parsed.Positional.size() != 1)
    Fail(ExitUsage, Parsed.Positional.empty()
                        ? Tr(CliText::BatchNoFile)
                        : Tr(CliText::BatchFiles).arg(Parsed.Positional.size()));
  Batch.InputName = Parsed.Positional[0];
  if (!Batch.Output)
    Fail(ExitUsage, Tr(CliText::BatchNoOutput));
  if (Batch.Jobs == 0)
    Batch.Jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  Batch.Choices.Level = StyledLevel(Batch.Choices.Level, Batch.Choices.Export.Style);
}

// What the header and the options mean together; fails before any row is read.
void ReadHeader(TBatch& Batch, TCsvReader& Reader) {
  TCsvRecord Header;
  if (!Reader.Next(Header)) {
    if (!Reader.Error().empty())
      Fail(ExitFailed, QStringLiteral("%1: %2").arg(Where(Batch, Reader.ErrorLine()),
                                                    TrProblem(Reader.Error())));
    Fail(ExitFailed, Tr(CliText::EmptyCsv).arg(Batch.Input.Name));
  }
  if (!Header.Problem.empty())
    Fail(ExitFailed,
         QStringLiteral("%1: %2").arg(Where(Batch, Header.ProblemLine), TrProblem(Header.Problem)));
  if (!Header.Oversized.empty())
    Fail(ExitFailed,
         Tr(CliText::HeaderLarge)
             .arg(Where(Batch, Header.Line), Number(qint64(Header.Oversized[0].second))));
  std::map<std::string, std::size_t> Seen;
  for (std::size_t C = 0; C < Header.Fields.size(); ++C) {
    std::string Name = Header.Fields[C];
    // Only the file's first mark is skipped; another one would hide in the name.
    if (Name.find("\xEF\xBB\xBF") != std::string::npos)
      Fail(ExitUsage, Tr(CliText::HeaderMark).arg(Where(Batch, Header.Line)).arg(C + 1));
    while (!Name.empty() && (Name.back() == ' ' || Name.back() == '\t'))
      Name.pop_back();
    Name.erase(0, Name.find_first_not_of(" \t"));
    if (Name.empty())
      Fail(ExitUsage, Tr(CliText::EmptyColumn).arg(Where(Batch, Header.Line)).arg(C + 1));
    if (const auto Before = Seen.find(Name); Before != Seen.end())
      Fail(ExitUsage, Tr(CliText::DuplicateColumn)
                          .arg(Where(Batch, Header.Line), QString::fromStdString(Name))
                          .arg(Before->second + 1)
                          .arg(C + 1));
    Seen[Name] = C;
    if (Name == "kind")
      Batch.KindColumn = int(C);
    Batch.Columns.push_back(Name);
  }
  if (!Batch.Kind && Batch.KindColumn < 0)
    Fail(ExitUsage, Tr(CliText::BatchNoKind).arg(KindList()));
  // Columns that a template names are the user's own, for names and captions.
  std::set<std::string>& Used = Batch.TemplateColumns;
  for (const std::optional<std::string>& Text : {Batch.Output, Batch.CaptionText}) {
    std::string Error;
    if (Text)
      if (const auto Template = TNameTemplate::Parse(*Text, Error))
        for (const std::string& Name : Template->Names())
          Used.insert(Name);
  }
  if (!Batch.IgnoreExtra)
    for (std::size_t C = 0; C < Batch.Columns.size(); ++C) {
      if (int(C) == Batch.KindColumn || Used.count(Batch.Columns[C]))
        continue;
      const std::string& Name = Batch.Columns[C];
      bool Known = false;
      if (Batch.KindColumn < 0)
        Known = Batch.Kind->Field(Name) != nullptr;
      else
        for (const TKindDescription& Kind : Kinds())
          Known = Known || Kind.Field(Name) != nullptr;
      if (!Known) {
        const QString Fields = Batch.KindColumn < 0
                                   ? FieldOptionList(*Batch.Kind).remove(QStringLiteral("--"))
                                   : Tr(CliText::AnyKindFields);
        Fail(ExitUsage, Tr(CliText::UnknownColumn)
                            .arg(Where(Batch, Header.Line), QString::fromStdString(Name),
                                 Batch.KindColumn < 0 ? QString::fromLatin1(Batch.Kind->Id)
                                                      : Tr(CliText::AnyKindName),
                                 Fields));
      }
    }
  // The templates may name columns and "row".
  const auto CheckTemplate = [&Batch](const std::string& Text, const char* Option) {
    std::string Error;
    auto Template = TNameTemplate::Parse(Text, Error);
    if (!Template)
      Fail(ExitUsage,
           QStringLiteral("%1 '%2': %3")
               .arg(QString::fromLatin1(Option), QString::fromStdString(Text), TrProblem(Error)));
    for (const std::string& Name : Template->Names())
      if (Name != "row" &&
          std::find(Batch.Columns.begin(), Batch.Columns.end(), Name) == Batch.Columns.end()) {
        QStringList Columns;
        for (const std::string& Column : Batch.Columns)
          Columns << QString::fromStdString(Column);
        Fail(ExitUsage, Tr(CliText::TemplateColumn)
                            .arg(QString::fromLatin1(Option), QString::fromStdString(Text),
                                 QString::fromStdString(Name), Columns.join(QStringLiteral(", "))));
      }
    return Template;
  };
  Batch.Names = CheckTemplate(*Batch.Output, "-o");
  if (Batch.CaptionText)
    Batch.Caption = CheckTemplate(*Batch.CaptionText, "--caption");
  const bool Pdf =
      Batch.Choices.FormatGiven
          ? !Batch.Choices.Terminal && Batch.Choices.Export.FileFormat().Kind == TPictureKind::Pdf
          : FormatFor(QString::fromStdString(*Batch.Output)) >= 0 &&
                ExportFormats()[std::size_t(FormatFor(QString::fromStdString(*Batch.Output)))]
                        .Kind == TPictureKind::Pdf;
  Batch.SheetMode = Pdf && Batch.Names->Names().empty();
  if (!Batch.SheetMode && Batch.Names->Names().empty())
    Fail(ExitUsage, Tr(CliText::TemplateFixed).arg(QString::fromStdString(*Batch.Output)));
  if (Batch.Choices.Terminal)
    Fail(ExitUsage, Tr(CliText::BatchTerminal));
  if (!Batch.SheetMode && !Batch.Choices.FormatGiven) {
    const std::string& Text = *Batch.Output;
    const std::size_t Dot = Text.rfind('.');
    const int Format =
        Dot == std::string::npos || Text.find_first_of("/{}", Dot) != std::string::npos
            ? -1
            : FormatFor(QString::fromStdString(Text.substr(Dot + 1)));
    if (Format < 0)
      Fail(ExitUsage, Tr(CliText::NoFormat).arg(QString::fromStdString(Text), FormatNames()));
    Batch.Choices.Export.Format = Format;
  }
  if (Batch.SheetMode)
    Batch.Choices.Export.Format = FormatFor(QStringLiteral("pdf"));
  TSymbolStyle Style = Batch.Choices.Export.Style;
  // A sheet's paper is under its labels anyway.
  if (Batch.SheetMode && Style.TransparentLight)
    Fail(ExitUsage, Tr(CliText::SheetTransparent));
  // The caption comes with each row; what the format allows is known now.
  if (const TStyleProblem Problem =
          StyleProblem(QImage(), Style, Batch.Choices.Export.FileFormat()))
    Fail(ExitUsage, Tr(Problem));
  if (Batch.SheetMode) {
    QString Error;
    Batch.Layout = LayOutSheet(Batch.Sheet, Error);
    if (!Batch.Layout)
      Fail(ExitUsage, TrProblem(Error.toStdString()));
  }
}

struct TCheckResult {
  std::size_t Rows = 0;
  std::vector<bool> Good;
  std::vector<QString> Failures;
};

// Every row composed and checked, every file name made and checked, before anything is
// written.
TCheckResult CheckRows(TBatch& Batch, TCsvReader& Reader) {
  TCheckResult Result;
  std::unordered_map<std::string, std::size_t> Taken; // file written → line
  TCsvRecord Record;
  std::vector<TRow> Chunk;
  const std::size_t ChunkRows = 4096;
  bool More = true;
  while (More) {
    Chunk.clear();
    while (Chunk.size() < ChunkRows && (More = Reader.Next(Record)))
      if (!IsBlankRecord(Record))
        Chunk.push_back(RowOf(Batch, Record, ++Result.Rows));
    // Composing is the costly part, and rows are independent.
    ParallelFor(Chunk.size(), Batch.Jobs, [&](std::size_t I) {
      TRow& Row = Chunk[I];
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
        Options.Style.Caption = QString::fromStdString(Fill(*Batch.Caption, Row));
        const TExportSize Size = ExportSize(Barcode.GetModules().width(), Options);
        if (const TStyleProblem Problem =
                CaptionProblem(Options.Style, Size.Modules, Size.ModuleMm()))
          Row.Failure = QStringLiteral("--caption: %1").arg(Tr(Problem)).toStdString();
      }
      if (Row.Failure.empty() && !Batch.SheetMode)
        Row.FileName = Fill(*Batch.Names, Row);
    });
    for (TRow& Row : Chunk) {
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
          Row.Failure = Tr(CliText::Collision)
                            .arg(QString::fromStdString(Row.FileName))
                            .arg(Before->second)
                            .toStdString();
        } else {
          Taken.emplace(Place.Path, Row.Line);
        }
      }
      Result.Good.push_back(Row.Failure.empty());
      if (!Row.Failure.empty())
        Result.Failures.push_back(QStringLiteral("%1: %2").arg(
            Where(Batch, Row.Line), QString::fromStdString(Row.Failure)));
    }
  }
  if (!Reader.Error().empty()) {
    // The rest of the file is unreadable: nothing from it is written. It counts as one
    // row that failed.
    ++Result.Rows;
    Result.Failures.push_back(
        QStringLiteral("%1: %2").arg(Where(Batch, Reader.ErrorLine()), TrProblem(Reader.Error())));
    if (!Batch.SkipBad)
      Result.Good.assign(Result.Good.size(), false);
  }
  return Result;
}

} // namespace

int RunBatch(const std::vector<std::string>& Arguments) {
  TBatch Batch;
  try {
    ParseOptions(Batch, Arguments);
  } catch (int) {
    return 0; // --help
  }
  Batch.Input = TBatchInput::Read(Batch.InputName);
  TCsvReader Reader = Batch.Input.Reader();
  ReadHeader(Batch, Reader);
  {
    // The sheet's folder, or the one that the names start in.
    const std::string& Fixed = Batch.SheetMode ? *Batch.Output : Batch.Names->FixedStart();
    const std::size_t Slash = Fixed.rfind('/');
    Batch.Folder = std::make_unique<TOutputFolder>(
        Slash == std::string::npos ? std::string(".") : Fixed.substr(0, Slash == 0 ? 1 : Slash));
    if (!Batch.Folder->Problem().isEmpty())
      Fail(ExitFailed, QStringLiteral("-o: %1").arg(Batch.Folder->Problem()));
  }

  QElapsedTimer Clock;
  Clock.start();
  const TCheckResult Checked = CheckRows(Batch, Reader);
  for (const QString& Failure : Checked.Failures)
    Say(Failure);
  const std::size_t Failed = Checked.Failures.size();
  const std::size_t ToWrite =
      std::size_t(std::count(Checked.Good.begin(), Checked.Good.end(), true));
  if (Checked.Rows == 0 && Failed == 0)
    Fail(ExitFailed, Tr(CliText::NoRows).arg(Batch.Input.Name));
  if (Failed > 0 && !Batch.SkipBad) {
    Say(Tr(CliText::NothingWritten, Checked.Rows)
            .arg(Number(qint64(Failed)), Number(qint64(Checked.Rows))));
    return ExitFailed;
  }

  // Writing: rows in parallel, taken in row order.
  TProgress Progress(ToWrite, !Batch.Quiet && StandardErrorIsTerminal());
  TCsvReader Again = Batch.Input.Reader();
  TCsvRecord Record;
  Again.Next(Record); // the header
  std::unique_ptr<TOutputFile> SheetFile;
  std::unique_ptr<TCheckedOutput> SheetOutput;
  std::unique_ptr<TLabelSheet> Sheet;
  if (Batch.SheetMode) {
    try {
      SheetFile = std::make_unique<TOutputFile>(QByteArray::fromStdString(*Batch.Output),
                                                QString::fromStdString(*Batch.Output));
    } catch (const TPictureError& Error) {
      Fail(ExitFailed,
           QStringLiteral("%1: %2").arg(QString::fromStdString(*Batch.Output), Error.Reason()));
    }
    SheetOutput = std::make_unique<TCheckedOutput>(*SheetFile);
    Sheet = std::make_unique<TLabelSheet>(*SheetOutput, *Batch.Layout,
                                          Batch.Choices.Export.QuietZone, Batch.Choices.Export.Dark,
                                          Batch.Choices.Export.Light, Batch.CutMarks);
    if (const QString Problem = Sheet->Begin(); !Problem.isEmpty())
      Fail(ExitFailed, QStringLiteral("%1: %2").arg(QString::fromStdString(*Batch.Output),
                                                    TrProblem(Problem.toStdString())));
  }
  struct TWork {
    TRow Row;
    QImage Modules;
    TLabelSymbol Symbol;
    TLabelCaption Caption;
    std::string Payload;
    QString WriteError, CheckWarning;
    bool Written = false;
  };
  std::vector<std::string> Written;
  std::size_t RowNumber = 0, Done = 0, CheckFailed = 0;
  std::atomic<bool> Stop{false};
  QString StopReason;
  // The files are synced together at the end, so one writer a core keeps them busy.
  TBatchFileWriter Files;
  const int Writers = Batch.Jobs;
  // Two chunks are in flight at a time: their size, not the number of cores, bounds the
  // memory that a batch holds. A styled label's paths take tens of times the bytes of
  // its dark runs.
  const std::size_t ChunkRows = Batch.SheetMode && !Batch.Choices.Export.Style.Plain() ? 64 : 512;
  bool More = true;
  const auto ReadChunk = [&](std::vector<TWork>& Chunk) {
    Chunk.clear();
    while (Chunk.size() < ChunkRows && (More = Again.Next(Record))) {
      if (IsBlankRecord(Record))
        continue;
      ++RowNumber;
      if (RowNumber > Checked.Good.size() || !Checked.Good[RowNumber - 1])
        continue;
      // The bytes are those checked, so the row is as it was checked; one that were not
      // would be left out rather than written.
      TRow Row = RowOf(Batch, Record, RowNumber);
      if (Row.Kind && Row.Failure.empty())
        Chunk.push_back({std::move(Row), {}, {}, {}, {}, {}, {}, false});
    }
  };
  // Encodes every row of Chunk, and writes its file or makes its label, in parallel.
  const auto MakeChunk = [&](std::vector<TWork>& Chunk) {
    ParallelFor(Chunk.size(), Writers, [&](std::size_t I) {
      if (Stop)
        return;
      TWork& Work = Chunk[I];
      const TComposed Composed = ComposeRow(Work.Row);
      Work.Payload = Composed.Payload;
      TBarcodeQR Barcode;
      Barcode.SetText(Composed.Payload);
      Barcode.SetECCLevel(Batch.Choices.Level);
      Work.Modules = Barcode.GetModules();
      if (Batch.SheetMode) {
        Work.Caption = SheetCaption(Batch, Work.Row);
        const TSymbolStyle& Style = Batch.Choices.Export.Style;
        Work.Symbol = Style.Plain() ? LabelSymbol(Work.Modules)
                                    : Sheet->StyledSymbol(Work.Modules, Style, Work.Caption);
        if (Batch.Choices.Check) {
          TExportOptions Options = Batch.Choices.Export;
          Options.Unit = TExportUnit::Millimetre;
          Options.Size =
              Style.Plain() ? Sheet->SymbolSideMm(Work.Caption) : Work.Symbol.SizeMm.width();
          if (const auto Warning = CheckWarning(Work.Modules, Work.Payload, Options))
            Work.CheckWarning = *Warning;
        }
        Progress.Count();
        return;
      }
      Work.Row.FileName = Fill(*Batch.Names, Work.Row);
      TExportOptions Options = Batch.Choices.Export;
      if (Batch.Caption)
        Options.Style.Caption = QString::fromStdString(Fill(*Batch.Caption, Work.Row));
      const QString Name = QString::fromStdString(Work.Row.FileName);
      try {
        // Where the check found the name lands (each folder was resolved once).
        const TOutputFolder::TPlace Place = Batch.Folder->Place(Work.Row.FileName);
        if (!Place.Problem.isEmpty())
          throw TPictureError(Name, Place.Problem);
        const TOutputFolder::TOpened Opened = Batch.Folder->Open(Place, Work.Row.FileName);
        if (!Opened.Problem.isEmpty())
          throw TPictureError(Name, Opened.Problem);
        try {
          Files.Write(QByteArray::fromStdString(Opened.Path), Name,
                      ExportFileBytes(Work.Modules, Options),
                      QByteArray::fromStdString(Place.Folder));
        } catch (const TPictureError& Error) {
          throw TPictureError(Name, Error.Reason());
        }
        Work.Written = true;
      } catch (const std::exception& Error) {
        Work.WriteError = QString::fromUtf8(Error.what());
        Stop = true;
        return;
      }
      if (Batch.Choices.Check)
        if (const auto Warning = CheckWarning(Work.Modules, Work.Payload, Options))
          Work.CheckWarning = *Warning;
      Progress.Count();
    });
  };
  // Takes Chunk's results in row order: the sheet's labels, the files written, messages.
  const auto TakeChunk = [&](std::vector<TWork>& Chunk) {
    for (TWork& Work : Chunk) {
      if (Batch.SheetMode) {
        if (Stop)
          return;
        Sheet->Add(Work.Symbol, Work.Caption);
        if (!SheetOutput->Problem().isEmpty()) {
          Stop = true;
          StopReason = SheetOutput->Problem();
          return;
        }
      }
      if (Work.Written)
        Written.push_back(Work.Row.FileName);
      if (!Work.WriteError.isEmpty() && StopReason.isEmpty())
        StopReason = Work.WriteError;
      if (!Work.CheckWarning.isEmpty()) {
        ++CheckFailed;
        Say(QStringLiteral("%1: %2").arg(Where(Batch, Work.Row.Line), Work.CheckWarning));
      }
      if (Work.Written || Batch.SheetMode)
        ++Done;
    }
  };
  // The next chunk is made while this thread takes the last one (the sheet is written
  // here); a chunk that was started is always taken, so every file written is listed.
  std::vector<TWork> Chunks[2];
  int Taken = 0;
  ReadChunk(Chunks[0]);
  std::future<void> Making = std::async(std::launch::async, MakeChunk, std::ref(Chunks[0]));
  for (;;) {
    Making.get();
    const bool Ahead = More && !Stop;
    if (Ahead) {
      ReadChunk(Chunks[1 - Taken]);
      Making = std::async(std::launch::async, MakeChunk, std::ref(Chunks[1 - Taken]));
    }
    TakeChunk(Chunks[Taken]);
    if (!Ahead)
      break;
    Taken = 1 - Taken;
  }
  Progress.Finish(Done);
  if (Batch.SheetMode) {
    Sheet->End();
    if (const QString Problem = SheetOutput->Problem(); !Stop && !Problem.isEmpty()) {
      Stop = true;
      StopReason = Problem;
    }
    if (!Stop) {
      try {
        SheetFile->Commit();
      } catch (const TPictureError& Error) {
        Stop = true;
        StopReason = Error.Reason();
      }
    }
    // A sheet not committed is dropped whole: an old file keeps its bytes.
    if (Stop)
      Fail(ExitFailed,
           Tr(CliText::SheetFailed).arg(QString::fromStdString(*Batch.Output), StopReason));
  }
  // What was written is on the disk before the command says so, or it says why not.
  const QString Unsynced = Batch.SheetMode ? QString() : Files.Finish();
  if (Stop) {
    Say(StopReason);
    Say(Tr(CliText::WrittenBefore, Written.size()).arg(Number(qint64(Written.size()))));
    for (const std::string& Name : Written)
      Say(QStringLiteral("  ") + QString::fromStdString(Name));
    return ExitFailed;
  }
  if (!Unsynced.isEmpty())
    Fail(ExitFailed, Tr(CliText::Unsynced).arg(Unsynced));
  const std::size_t AllFailed = Failed + CheckFailed;
  if (!Batch.Quiet)
    Say(Tr(CliText::Summary, Done)
            .arg(::Number(qint64(Done)), ::Number(qint64(AllFailed)))
            .arg(QLocale().toString(Clock.elapsed() / 1000.0, 'f', 1)));
  return AllFailed > 0 ? ExitFailed : 0;
}
