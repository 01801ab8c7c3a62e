// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/BatchOptions.h"

#include "cli/LabelStock.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <thread>

bool ReadBatchOptions(const std::vector<std::string>& Arguments, TBatchOptions& Batch) {
  static const std::set<std::string> ValueOptions = {
      "kind",   "output",  "caption", "sheet",    "grid",  "margin", "gap",
      "label",  "jobs",    "lang",    "encoding", "stock", "start",  "order",
      "offset", "numbers", "step",    "template", "field"};
  static const std::set<std::string> Flags = {"cut-marks", "ignore-extra", "skip-bad", "quiet",
                                              "check",     "help",         "outline"};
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
  std::string Layout; // the first option that lays out the sheet itself
  for (const TOption& Option : Parsed.Options) {
    const std::string& N = Option.Name;
    if (Layout.empty() &&
        (N == "grid" || N == "label" || N == "sheet" || N == "margin" || N == "gap"))
      Layout = N;
    static const std::set<std::string> SheetOnly = {"grid",   "label",   "sheet",    "margin",
                                                    "gap",    "stock",   "start",    "order",
                                                    "offset", "outline", "cut-marks"};
    if (Batch.SheetOption.empty() && SheetOnly.count(N))
      Batch.SheetOption = N;
    if (N == "help") {
      const QByteArray Text =
          Tr(CliText::BatchUsage).arg(Tr(CliText::BatchPictureHelp).arg(FormatNames())).toUtf8();
      WriteStandardOutput(Text);
      return false;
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
    } else if (N == "margin") {
      Batch.Sheet.Margin = ParseMargins(Option.Value);
      if (!Batch.Sheet.Margin)
        Bad(Option, CliText::MarginWanted);
    } else if (N == "gap") {
      Batch.Sheet.Gap = ParseGap(Option.Value);
      if (!Batch.Sheet.Gap)
        Bad(Option, CliText::GapWanted);
    } else if (N == "stock") {
      if (Option.Value == "list") {
        WriteStandardOutput(StockTable().toUtf8());
        return false;
      }
      Batch.Sheet.Stock = FindStock(Option.Value);
      if (!Batch.Sheet.Stock)
        Fail(ExitUsage,
             Tr(CliText::UnknownStock).arg(QString::fromStdString(Option.Value), StockNames()));
    } else if (N == "start") {
      Batch.Sheet.Start = ParseStart(Option.Value);
      if (!Batch.Sheet.Start)
        Bad(Option, CliText::StartWanted);
    } else if (N == "order") {
      if (Option.Value != "across" && Option.Value != "down")
        Bad(Option, CliText::OrderWanted);
      Batch.Sheet.DownFirst = Option.Value == "down";
    } else if (N == "offset") {
      const auto Offset = ParseOffset(Option.Value);
      if (!Offset)
        Bad(Option, CliText::OffsetWanted);
      Batch.Sheet.Offset = *Offset;
    } else if (N == "outline") {
      Batch.Sheet.Outline = IsTrue(Option.Value);
    } else if (N == "jobs") {
      Batch.Jobs = std::atoi(Option.Value.c_str());
      if (Batch.Jobs < 1 || Batch.Jobs > 256)
        Bad(Option, CliText::JobsWanted);
    } else if (N == "encoding") {
      Batch.Encoding = FindTextEncoding(Option.Value);
      if (!Batch.Encoding)
        Bad(Option, CliText::EncodingWanted);
    } else if (N == "cut-marks") {
      Batch.CutMarks = IsTrue(Option.Value);
    } else if (N == "ignore-extra") {
      Batch.IgnoreExtra = IsTrue(Option.Value);
    } else if (N == "skip-bad") {
      Batch.SkipBad = IsTrue(Option.Value);
    } else if (N == "quiet") {
      Batch.Quiet = IsTrue(Option.Value);
    } else if (ReadNumberOption(Batch.Numbers, Option)) {
      // checked with the kind once every option is read
    } else if (N != "lang") {
      ApplyPictureOption(Batch.Choices, Option);
    }
  }
  if (Batch.Sheet.Stock && !Layout.empty())
    Fail(ExitUsage, Tr(CliText::StockAndLayout).arg(QString::fromStdString(Layout)));
  if (Batch.Numbers.Given() && !Parsed.Positional.empty())
    Fail(ExitUsage, Tr(CliText::NumbersAndFile)
                        .arg(QString::fromStdString(*Batch.Numbers.Range),
                             QString::fromStdString(Parsed.Positional[0])));
  if (!Batch.Numbers.Given()) {
    const char* Alone = Batch.Numbers.Step              ? "--step"
                        : Batch.Numbers.Template        ? "--template"
                        : !Batch.Numbers.Fields.empty() ? "--field"
                                                        : nullptr;
    if (Alone)
      Fail(ExitUsage, Tr(CliText::NumbersOnly).arg(QString::fromLatin1(Alone)));
  }
  if (Parsed.Positional.size() != 1 && !Batch.Numbers.Given())
    Fail(ExitUsage, Parsed.Positional.empty()
                        ? Tr(CliText::BatchNoFile)
                        : Tr(CliText::BatchFiles).arg(Parsed.Positional.size()));
  if (!Batch.Numbers.Given())
    Batch.InputName = Parsed.Positional[0];
  else if (!Batch.Kind)
    Fail(ExitUsage, Tr(CliText::NumbersNoKind).arg(KindList()));
  if (!Batch.Output)
    Fail(ExitUsage, Tr(CliText::BatchNoOutput));
  if (Batch.Jobs == 0)
    Batch.Jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  Batch.Choices.Level = StyledLevel(Batch.Choices.Level, Batch.Choices.Export.Style);
  return true;
}
