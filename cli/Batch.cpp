// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Batch.h"

#include <QStringList>

#include <algorithm>

QString TBatch::Where(std::size_t Line) const {
  if (Input.Numbers && Line > 0) // 0 is the header, which the options made
    return Tr(CliText::NumberPlace).arg(QString::number(Input.Numbers->Number(Line - 1)));
  return QStringLiteral("%1:%2").arg(Input.Name).arg(Line);
}

void ReadBatchHeader(TBatch& Batch, TBatchRecords& Reader) {
  TCsvRecord Header;
  if (!Reader.Next(Header)) {
    if (!Reader.Error().empty())
      Fail(ExitFailed, QStringLiteral("%1: %2").arg(Batch.Where(Reader.ErrorLine()),
                                                    TrProblem(Reader.Error())));
    Fail(ExitFailed, Tr(CliText::EmptyCsv).arg(Batch.Input.Name));
  }
  if (!Header.Problem.empty())
    Fail(ExitFailed,
         QStringLiteral("%1: %2").arg(Batch.Where(Header.ProblemLine), TrProblem(Header.Problem)));
  if (!Header.Oversized.empty())
    Fail(ExitFailed,
         Tr(CliText::HeaderLarge)
             .arg(Batch.Where(Header.Line), Number(qint64(Header.Oversized[0].second))));
  std::map<std::string, std::size_t> Seen;
  const auto Named = [](const std::string& Name) {
    return Name.find_first_not_of(" \t") != std::string::npos;
  };
  Batch.Width = Header.Fields.size();
  while (Header.Fields.size() > 1 && !Named(Header.Fields.back()))
    Header.Fields.pop_back();
  for (std::size_t C = 0; C < Header.Fields.size(); ++C) {
    std::string Name = Header.Fields[C];
    // Only the file's first mark is skipped; another one would hide in the name.
    if (Name.find("\xEF\xBB\xBF") != std::string::npos)
      Fail(ExitUsage, Tr(CliText::HeaderMark).arg(Batch.Where(Header.Line)).arg(C + 1));
    while (!Name.empty() && (Name.back() == ' ' || Name.back() == '\t'))
      Name.pop_back();
    Name.erase(0, Name.find_first_not_of(" \t"));
    if (Name.empty())
      Fail(ExitUsage, Tr(CliText::EmptyColumn).arg(Batch.Where(Header.Line)).arg(C + 1));
    if (const auto Before = Seen.find(Name); Before != Seen.end())
      Fail(ExitUsage, Tr(CliText::DuplicateColumn)
                          .arg(Batch.Where(Header.Line), QString::fromStdString(Name))
                          .arg(Before->second + 1)
                          .arg(C + 1));
    Seen[Name] = C;
    if (ColumnKey(Name) == "kind")
      Batch.KindColumn = int(C);
    Batch.Columns.push_back(Name);
  }
  if (!Batch.Kind && Batch.KindColumn < 0)
    Fail(ExitUsage, Tr(CliText::BatchNoKind).arg(KindList()));
  for (const TKindDescription& Kind : Kinds())
    Batch.Fields[&Kind] = ColumnFields(Kind, Batch.Columns, Batch.KindColumn);
  // One kind for every row: its columns are settled now. Mixed rows fail by their kind.
  if (Batch.KindColumn < 0 && !Batch.Fields[Batch.Kind].Problem.isEmpty())
    Fail(ExitUsage,
         QStringLiteral("%1: %2").arg(Batch.Where(Header.Line), Batch.Fields[Batch.Kind].Problem));
  // Columns that a template names are the user's own, for names and captions.
  std::set<std::string>& Used = Batch.TemplateColumns;
  if (Batch.Input.Numbers)
    Used.insert("n");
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
        Known = Batch.Fields[Batch.Kind].ByColumn[C] != nullptr;
      else
        for (const TKindDescription& Kind : Kinds())
          Known = Known || Batch.Fields[&Kind].ByColumn[C] != nullptr;
      if (!Known) {
        const QString Fields = Batch.KindColumn < 0
                                   ? FieldOptionList(*Batch.Kind).remove(QStringLiteral("--"))
                                   : Tr(CliText::AnyKindFields);
        Fail(ExitUsage, Tr(CliText::UnknownColumn)
                            .arg(Batch.Where(Header.Line), QString::fromStdString(Name),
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
  // Said, not ignored: who gives a stock or a grid expects sheets.
  if (!Batch.SheetMode && !Batch.SheetOption.empty())
    Fail(ExitUsage, Tr(CliText::SheetOptionAlone)
                        .arg(QString::fromStdString(Batch.SheetOption),
                             QString::fromStdString(*Batch.Output)));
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

TBatchRow BatchRow(const TBatch& Batch, const TCsvRecord& Record, std::size_t RowNumber) {
  TBatchRow Row;
  Row.Line = Record.Line;
  Row.Number = RowNumber;
  if (!Record.Problem.empty()) {
    Row.Line = Record.ProblemLine;
    Row.Failure = TrProblem(Record.Problem).toStdString();
    return Row;
  }
  const std::size_t Count = Record.Fields.size();
  if (Count < Batch.Columns.size() || Count > Batch.Width) {
    Row.Failure = Tr(CliText::Ragged, Count)
                      .arg(Count)
                      .arg(Count < Batch.Columns.size() ? Batch.Columns.size() : Batch.Width)
                      .toStdString();
    return Row;
  }
  for (std::size_t C = Batch.Columns.size(); C < Count; ++C)
    if (!Record.Fields[C].empty()) {
      Row.Failure = Tr(CliText::UnnamedCell).arg(C + 1).toStdString();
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
  const TColumnFields& Fields = Batch.Fields.at(Row.Kind);
  if (!Fields.Problem.isEmpty()) {
    Row.Failure = Fields.Problem.toStdString();
    return Row;
  }
  for (std::size_t C = 0; C < Batch.Columns.size(); ++C) {
    const std::string& Column = Batch.Columns[C];
    const std::string& Value = Record.Fields[C];
    Row.Cells[Column] = Value;
    if (int(C) == Batch.KindColumn)
      continue;
    if (const TFieldDescription* Field = Fields.ByColumn[C])
      Row.Values[Field->Key] = Value;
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

std::string FillTemplate(const TNameTemplate& Template, const TBatchRow& Row) {
  return Template.Expand([&Row](const std::string& Name) {
    if (const auto Cell = Row.Cells.find(Name); Cell != Row.Cells.end())
      return Cell->second;
    return std::to_string(Row.Number); // "{row}", checked when parsed
  });
}

TLabelCaption SheetCaption(const TBatch& Batch, const TBatchRow& Row) {
  std::string Text;
  if (Batch.Caption)
    Text = FillTemplate(*Batch.Caption, Row);
  else if (Batch.Input.Numbers && !Batch.Input.Numbers->CaptionColumn().empty())
    Text = Row.Cells.at(Batch.Input.Numbers->CaptionColumn()); // the number's value
  else
    Text = Caption(*Row.Kind, Row.Values,
                   [](const TResourceString& T) { return Tr(T).toStdString(); });
  const QSizeF Room = LabelContent(*Batch.Layout, LabelBox(*Batch.Layout, 0)).size();
  return LabelCaption(Room, QString::fromStdString(Text), !Batch.Caption);
}

TComposed ComposeRow(TBatchRow& Row) {
  TComposed Composed = Compose(*Row.Kind, Row.Values);
  if (!Composed.Ok())
    Row.Failure = QStringLiteral("%1: %2")
                      .arg(QString::fromLatin1(Composed.Failed->Key), Tr(Composed.Message))
                      .toStdString();
  return Composed;
}
