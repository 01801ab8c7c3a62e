// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"
#include "cli/FrontEnd.h"
#include "cli/Terminal.h"

#include "barcode/OutputFile.h"
#include "barcode/PictureFile.h"

#include <QIODevice>

#include <cstdio>
#include <cstring>

namespace {

// More than any code holds, with room for what trimming removes.
constexpr std::size_t MaxInputBytes = 1 << 20;

QString TypeWord(const TFieldDescription& Field) {
  switch (Field.Type) {
  case TFieldType::Line:
    return Tr(CliText::TypeText);
  case TFieldType::Lines:
    return Tr(CliText::TypeLines);
  case TFieldType::Flag:
    return {};
  case TFieldType::DateTime:
    return QStringLiteral("YYYY-MM-DDTHH:MM");
  case TFieldType::Choice: {
    QStringList Choices;
    for (const char* Choice : Field.Choices)
      Choices << QString::fromUtf8(Choice);
    return Choices.join(QLatin1Char('|'));
  }
  }
  return {};
}

void Print(const QString& Text) {
  WriteStandardOutput(Text.toUtf8());
}

void PrintMakeHelp() {
  QString Text = Tr(CliText::MakeUsage);
  for (const TKindDescription& Kind : Kinds())
    Text += QStringLiteral("  %1 %2\n").arg(QString::fromLatin1(Kind.Id), -10).arg(Tr(Kind.Name));
  Text += QLatin1Char('\n') + Tr(CliText::PictureHelp).arg(FormatNames());
  Print(Text);
}

void PrintKindHelp(const TKindDescription& Kind) {
  QString Text = Tr(CliText::KindUsage)
                     .arg(QString::fromLatin1(Kind.Id),
                          QString::fromLatin1(Kind.MainField).toUpper(), Tr(Kind.Name));
  for (const TFieldDescription& Field : Kind.Fields) {
    QString Left = QStringLiteral("  --") + QString::fromLatin1(Field.Key);
    if (const QString Type = TypeWord(Field); !Type.isEmpty())
      Left += QLatin1Char(' ') + Type;
    QStringList Notes;
    if (Field.Required)
      Notes << Tr(CliText::FieldRequired);
    if (Field.Type == TFieldType::Flag)
      Notes << Tr(CliText::FieldFlag);
    if (Field.Type == TFieldType::Choice && !Field.Choices.empty())
      Notes << Tr(CliText::FieldDefault).arg(QString::fromUtf8(Field.Choices.front()));
    if (Field.Type == TFieldType::Lines)
      Notes << Tr(CliText::FieldLines);
    if (Kind.MainField && std::strcmp(Kind.MainField, Field.Key) == 0)
      Notes << Tr(CliText::FieldMain);
    if (!Field.OtherNames.empty()) {
      QStringList Names;
      for (const char* Name : Field.OtherNames)
        Names << QString::fromLatin1(Name);
      Notes << Tr(CliText::FieldOtherNames).arg(Names.join(QStringLiteral(", ")));
    }
    Text += QStringLiteral("%1 %2\n").arg(Left, -30).arg(Notes.join(QStringLiteral("; ")));
  }
  Text += QLatin1Char('\n') + Tr(CliText::PictureHelp).arg(FormatNames());
  Print(Text);
}

// One trailing line break, which "echo" and most files add.
std::string WithoutFinalLineBreak(std::string Value) {
  if (!Value.empty() && Value.back() == '\n')
    Value.pop_back();
  if (!Value.empty() && Value.back() == '\r')
    Value.pop_back();
  return Value;
}

} // namespace

int RunMake(const std::vector<std::string>& Arguments) {
  // The kind comes first; only the language and help may stand before it.
  std::size_t First = 0;
  while (First < Arguments.size()) {
    const std::string& Argument = Arguments[First];
    if (IsLanguageOption(Argument))
      First += 2;
    else if (IsLanguageAssignment(Argument))
      ++First;
    else
      break;
  }
  if (First >= Arguments.size() || Arguments[First] == "--help" || Arguments[First] == "-h") {
    PrintMakeHelp();
    if (First >= Arguments.size())
      Fail(ExitUsage, Tr(CliText::NoKind).arg(KindList()));
    return 0;
  }
  const TKindDescription* Kind = FindKind(Arguments[First]);
  if (!Kind)
    Fail(ExitUsage,
         Tr(CliText::UnknownKind).arg(QString::fromStdString(Arguments[First]), KindList()));
  const QString KindId = QString::fromLatin1(Kind->Id);

  const auto Arity = [Kind](const std::string& Name) {
    if (const TFieldDescription* Field = Kind->Field(Name))
      return Field->Type == TFieldType::Flag ? TArity::Flag : TArity::Value;
    if (Name == "check" || Name == "help")
      return TArity::Flag;
    if (Name == "output" || Name == "lang" || Name == "caption")
      return TArity::Value;
    for (const char* Picture : PictureOptionNames())
      if (Name == Picture)
        return TArity::Value;
    return TArity::Unknown;
  };
  QString Known = FieldOptionList(*Kind);
  for (const char* Picture : PictureOptionNames())
    Known += QStringLiteral(", --") + QString::fromLatin1(Picture);
  Known += QStringLiteral(", --caption, --check, -o, --help");
  const TArguments Parsed = ReadArguments(
      std::vector<std::string>(Arguments.begin() + std::ptrdiff_t(First) + 1, Arguments.end()),
      Arity, Known);

  TFieldValues Values;
  TPictureChoices Choices;
  std::optional<std::string> Output, CaptionText;
  for (const TOption& Option : Parsed.Options) {
    if (Option.Name == "help") {
      PrintKindHelp(*Kind);
      return 0;
    }
    if (const TFieldDescription* Field = Kind->Field(Option.Name))
      Values[Field->Key] = Field->Type == TFieldType::Flag
                               ? (IsTrue(Option.Value) ? "true" : "false")
                               : Option.Value;
    else if (Option.Name == "output")
      Output = Option.Value;
    else if (Option.Name == "caption")
      CaptionText = Option.Value;
    else if (Option.Name != "lang")
      ApplyPictureOption(Choices, Option);
  }
  if (Parsed.Positional.size() > 1)
    Fail(ExitUsage, Tr(CliText::ExtraArgument)
                        .arg(QString::fromLatin1(Kind->MainField),
                             QString::fromStdString(Parsed.Positional[1]),
                             QString::fromStdString(Parsed.Positional[0])));
  const std::string MainKey = Kind->MainField ? Kind->MainField : "";
  std::optional<std::string> Main;
  if (!Parsed.Positional.empty())
    Main = Parsed.Positional[0];
  else if (const auto Given = Values.find(MainKey); Given != Values.end())
    Main = Given->second;
  if (Main == "-" || (!Main && !StandardInputIsTerminal()))
    Main = WithoutFinalLineBreak(ReadStandardInput(MaxInputBytes));
  if (Main && !MainKey.empty())
    Values[MainKey] = *Main;

  const TComposed Composed = Compose(*Kind, Values);
  if (!Composed.Ok())
    Fail(ExitFailed,
         QStringLiteral("%1: %2: %3")
             .arg(KindId, QString::fromLatin1(Composed.Failed->Key), Tr(Composed.Message)));
  if (CaptionText)
    Choices.Export.Style.Caption =
        *CaptionText == "auto"
            ? QString::fromStdString(Caption(
                  *Kind, Values, [](const TResourceString& T) { return Tr(T).toStdString(); }))
            : QString::fromStdString(*CaptionText);
  Choices.Level = StyledLevel(Choices.Level, Choices.Export.Style);
  const QImage Modules = EncodeOrFail(Composed.Payload, Choices.Level, KindId);

  // Where it goes and in which format.
  const bool ToStandardOutput = Output == "-" || (!Output && !StandardOutputIsTerminal());
  if (!Output && !ToStandardOutput && !Choices.FormatGiven)
    Choices.Terminal = true;
  if (Output && !ToStandardOutput && !Choices.FormatGiven) {
    const int Format = FormatFor(QString::fromStdString(*Output));
    if (Format < 0 || !QString::fromStdString(*Output).contains(QLatin1Char('.')))
      Fail(ExitUsage, Tr(CliText::NoFormat).arg(QString::fromStdString(*Output), FormatNames()));
    Choices.Export.Format = Format;
  }
  if (!Choices.Terminal)
    if (const TStyleProblem Problem =
            ExportProblem(Modules, Choices.Export, Choices.Export.FileFormat()))
      Fail(ExitFailed, Tr(Problem));
  const bool OnTerminal = (ToStandardOutput || !Output) && StandardOutputIsTerminal();
  if (OnTerminal && !Choices.Terminal)
    Fail(ExitUsage, Tr(CliText::PictureToTerminal)
                        .arg(QString::fromLatin1(ExportFormats()[Choices.Export.Format].Name)));
  QByteArray Bytes;
  if (Choices.Terminal) {
    const int QuietZone = Choices.QuietZoneGiven ? Choices.Export.QuietZone : 2;
    // A line wider than the terminal wraps, and no camera reads what is left.
    const int Side = Modules.width() + 2 * QuietZone, Columns = StandardOutputColumns();
    if (OnTerminal && Columns > 0 && Side > Columns)
      Fail(ExitFailed, Tr(CliText::TerminalTooNarrow).arg(Number(Side), Number(Columns)));
    Bytes = TerminalPicture(Modules, QuietZone);
  }
  if (ToStandardOutput || (!Output && Choices.Terminal)) {
    WriteStandardOutput(Choices.Terminal ? Bytes : ExportFileBytes(Modules, Choices.Export));
  } else {
    // The name's bytes as given, UTF-8 or not.
    const QByteArray Path = QByteArray::fromStdString(*Output);
    const QString Shown = QString::fromStdString(*Output);
    try {
      if (!Choices.Terminal) {
        try {
          Bytes = ExportFileBytes(Modules, Choices.Export);
        } catch (const TPictureError& Error) {
          throw TPictureError(Shown, Error.Reason());
        }
      }
      TOutputFile File(Path, Shown);
      File.Write(Bytes);
      File.Commit();
    } catch (const std::exception& Error) {
      Fail(ExitFailed, QString::fromUtf8(Error.what()));
    }
  }
  if (Choices.Check && !Choices.Terminal)
    if (const auto Warning = CheckWarning(Modules, Composed.Payload, Choices.Export))
      Fail(ExitFailed, *Warning);
  return 0;
}
