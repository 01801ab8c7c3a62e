// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/NumberedRows.h"

#include <algorithm>

namespace {

// A whole number of at most 15 digits, nothing around it.
std::optional<std::uint64_t> WholeNumber(const std::string& Text) {
  if (Text.empty() || Text.size() > 15 || Text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoull(Text);
}

[[noreturn]] void BadValue(const char* Option, const std::string& Value,
                           const TResourceString& Wanted) {
  Fail(ExitUsage, Tr(CliText::BadValue)
                      .arg(QString::fromLatin1(Option), QString::fromStdString(Value), Tr(Wanted)));
}

} // namespace

bool ReadNumberOption(TNumberRequest& Request, const TOption& Option) {
  if (Option.Name == "numbers")
    Request.Range = Option.Value;
  else if (Option.Name == "step")
    Request.Step = Option.Value;
  else if (Option.Name == "template")
    Request.Template = Option.Value;
  else if (Option.Name != "field")
    return false;
  if (Option.Name == "field") {
    const std::size_t Equals = Option.Value.find('=');
    if (Equals == std::string::npos || Equals == 0)
      BadValue("field", Option.Value, CliText::FieldWanted);
    Request.Fields.emplace_back(Option.Value.substr(0, Equals), Option.Value.substr(Equals + 1));
  }
  return true;
}

TNumberedRows::TNumberedRows(const TNumberRequest& Request, const TKindDescription& Kind) {
  const std::string& Range = *Request.Range;
  const std::size_t Dash = Range.find('-');
  const auto First = WholeNumber(Range.substr(0, Dash));
  const auto Last = Dash == std::string::npos ? std::nullopt : WholeNumber(Range.substr(Dash + 1));
  if (!First || !Last)
    BadValue("numbers", Range, CliText::NumbersWanted);
  if (Request.Step) {
    const auto Step = WholeNumber(*Request.Step);
    if (!Step || *Step == 0)
      BadValue("step", *Request.Step, CliText::StepWanted);
    FStep = *Step;
  }
  FFirst = *First;
  FDown = *Last < *First;
  const std::uint64_t Count = (FDown ? *First - *Last : *Last - *First) / FStep + 1;
  if (Count > MaxRows)
    Fail(ExitUsage, Tr(CliText::NumbersTooMany)
                        .arg(QString::fromStdString(Range), ::Number(qint64(Count)),
                             ::Number(qint64(MaxRows))));
  FCount = std::size_t(Count);

  // The templates, each checked as it is read: only "{n}" and "{row}" have a value here.
  const auto Read = [this](const std::string& Shown, const std::string& Key,
                           const std::string& Text) {
    std::string Error;
    auto Template = TNameTemplate::Parse(Text, Error);
    if (!Template)
      Fail(ExitUsage,
           QStringLiteral("%1: %2").arg(QString::fromStdString(Shown), TrProblem(Error)));
    for (const std::string& Name : Template->Names())
      if (Name != "n" && Name != "row")
        Fail(ExitUsage, Tr(CliText::ValueTemplateName)
                            .arg(QString::fromStdString(Shown), QString::fromStdString(Name)));
    if (std::find(FColumns.begin(), FColumns.end(), Key) != FColumns.end())
      Fail(ExitUsage, Tr(CliText::FieldTwice).arg(QString::fromStdString(Key)));
    FColumns.push_back(Key);
    FTemplates.push_back(std::move(*Template));
  };
  const auto HasNumber = [](const TNameTemplate& Template) {
    const std::vector<std::string> Names = Template.Names();
    return std::find(Names.begin(), Names.end(), "n") != Names.end();
  };
  FColumns.push_back("n");
  if (Request.Template) {
    Read("--template '" + *Request.Template + "'", Kind.MainField, *Request.Template);
    FCaptionColumn = Kind.MainField;
    if (!HasNumber(FTemplates.back()))
      Fail(ExitUsage, Tr(CliText::TemplateNoNumber).arg(QString::fromStdString(*Request.Template)));
  }
  for (const auto& [Key, Text] : Request.Fields) {
    if (!Kind.Field(Key))
      Fail(ExitUsage, Tr(CliText::FieldUnknown)
                          .arg(QString::fromStdString(Key), QString::fromLatin1(Kind.Id),
                               FieldOptionList(Kind).remove(QStringLiteral("--"))));
    std::string Option = "--field '";
    Option.append(Key).append("=").append(Text).append("'");
    Read(Option, Key, Text);
  }
  if (FTemplates.empty())
    Fail(ExitUsage, Tr(CliText::NumbersNoTemplate));
  if (std::none_of(FTemplates.begin(), FTemplates.end(), HasNumber))
    Fail(ExitUsage, Tr(CliText::FieldsNoNumber));
}

std::uint64_t TNumberedRows::Number(std::size_t Index) const {
  return FDown ? FFirst - Index * FStep : FFirst + Index * FStep;
}

std::vector<std::string> TNumberedRows::Cells(std::size_t Index) const {
  const std::string N = std::to_string(Number(Index)), Row = std::to_string(Index + 1);
  std::vector<std::string> Cells{N};
  for (const TNameTemplate& Template : FTemplates)
    Cells.push_back(
        Template.Expand([&](const std::string& Name) { return Name == "n" ? N : Row; }));
  return Cells;
}
