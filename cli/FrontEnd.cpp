// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/FrontEnd.h"

#include "barcode/PictureFile.h"
#include "barcode/ReadBack.h"
#include "barcode/SymbolStyle.h"
#include "barcode/VerdictTexts.h"
#include "translation/Translation.h"

#include <QLocale>
#include <QStringList>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Shorthands and their long names.
const std::pair<const char*, const char*> ShortOptions[] = {
    {"o", "output"}, {"h", "help"}, {"q", "quiet"}, {"l", "lang"}, {"j", "jobs"}};

std::string LongName(const std::string& Name) {
  for (const auto& [Short, Long] : ShortOptions)
    if (Name == Short)
      return Long;
  return Name;
}

// With a point under every locale: strtod would take "33,3" in German and refuse "33.3".
double ParseNumber(const std::string& Text, bool& Ok) {
  const QByteArray Bytes = QByteArray::fromStdString(Text);
  const double Value = Bytes.toDouble(&Ok);
  Ok = Ok && !Text.empty() && Bytes.trimmed() == Bytes && std::isfinite(Value);
  return Value;
}

bool IsAsciiDigit(char C) {
  return C >= '0' && C <= '9';
}

// "-33.86" is a value, a southern latitude say: no option's name begins with a digit.
bool IsNegativeNumber(const std::string& Argument) {
  return Argument.size() >= 2 && Argument[0] == '-' &&
         (IsAsciiDigit(Argument[1]) ||
          (Argument[1] == '.' && Argument.size() >= 3 && IsAsciiDigit(Argument[2])));
}

[[noreturn]] void BadValue(const TOption& Option, const QString& Wanted) {
  Fail(ExitUsage,
       Tr(CliText::BadValue)
           .arg(QString::fromStdString(Option.Name), QString::fromStdString(Option.Value), Wanted));
}

int Whole(const TOption& Option, int Low, int High) {
  bool Ok = false;
  const double Value = ParseNumber(Option.Value, Ok);
  if (!Ok || Value != std::floor(Value) || Value < Low || Value > High)
    BadValue(Option, Tr(CliText::WholeNumber).arg(Low).arg(High));
  return int(Value);
}

std::optional<QRgb> Colour(const std::string& Text) {
  if (Text.size() != 7 && Text.size() != 4)
    return std::nullopt;
  if (Text[0] != '#')
    return std::nullopt;
  unsigned Value = 0;
  for (std::size_t I = 1; I < Text.size(); ++I) {
    const char C = Text[I];
    const int Digit = C >= '0' && C <= '9'   ? C - '0'
                      : C >= 'a' && C <= 'f' ? C - 'a' + 10
                      : C >= 'A' && C <= 'F' ? C - 'A' + 10
                                             : -1;
    if (Digit < 0)
      return std::nullopt;
    Value = Value * 16 + unsigned(Digit);
    if (Text.size() == 4)
      Value = Value * 16 + unsigned(Digit);
  }
  return 0xFF000000u | Value;
}

} // namespace

void Fail(int Status, const QString& Message) {
  throw TCommandError{Status, Message};
}

QString Tr(const TResourceString& Text) {
  return LoadResString(Text);
}

QString Tr(const TResourceString& Text, unsigned long long Count) {
  return LoadResPlural(Text, Count);
}

QString Tr(const TStyleProblem& Problem) {
  return Problem.Said([](const TResourceString& Text) { return Tr(Text); });
}

QString TrProblem(const std::string& English) {
  const TResourceString* Text = CliText::FindCommandText(English);
  return Text ? Tr(*Text) : QString::fromStdString(English);
}

QString Number(long long Value) {
  return QLocale().toString(Value);
}

bool StandardInputIsTerminal() {
  return isatty(STDIN_FILENO) == 1;
}

TArguments ReadArguments(const std::vector<std::string>& Arguments,
                         const std::function<TArity(const std::string&)>& Arity,
                         const QString& Known) {
  TArguments Result;
  bool OptionsEnded = false;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& Argument = Arguments[I];
    if (OptionsEnded || Argument.size() < 2 || Argument[0] != '-' || IsNegativeNumber(Argument)) {
      Result.Positional.push_back(Argument);
      continue;
    }
    if (Argument == "--") {
      OptionsEnded = true;
      continue;
    }
    const bool Long = Argument[1] == '-';
    std::string Name = Argument.substr(Long ? 2 : 1);
    std::optional<std::string> Value;
    if (const auto Equals = Name.find('='); Equals != std::string::npos) {
      Value = Name.substr(Equals + 1);
      Name.erase(Equals);
    } else if (!Long && Name.size() > 1) {
      Value = Name.substr(1); // "-oFILE"
      Name.erase(1);
    }
    Name = LongName(Name);
    const TArity What = Arity(Name);
    if (What == TArity::Unknown)
      Fail(ExitUsage, Tr(CliText::UnknownOption).arg(QString::fromStdString(Argument), Known));
    if (What == TArity::Value && !Value) {
      if (I + 1 >= Arguments.size())
        Fail(ExitUsage, Tr(CliText::MissingValue).arg(QString::fromStdString(Argument)));
      Value = Arguments[++I];
    }
    Result.Options.push_back({Name, Value.value_or("true")});
  }
  return Result;
}

bool IsTrue(const std::string& Value) {
  for (const char* T : {"true", "1", "yes", "on"})
    if (strcasecmp(Value.c_str(), T) == 0)
      return true;
  return false;
}

const std::vector<const char*>& PictureOptionNames() {
  static const std::vector<const char*> Names = {
      "level", "size",      "dpi",     "quiet-zone", "dark",  "light",       "format",
      "logo",  "logo-size", "modules", "finders",    "frame", "caption-size"};
  return Names;
}

bool ApplyPictureOption(TPictureChoices& Choices, const TOption& Option) {
  TExportOptions& Export = Choices.Export;
  const std::string& Name = Option.Name;
  if (Name == "check") {
    Choices.Check = IsTrue(Option.Value);
  } else if (Name == "level") {
    if (const auto Level = ECCLevelNamed(Option.Value))
      Choices.Level = *Level;
    else
      BadValue(Option, QStringLiteral("auto, L, M, Q, H"));
  } else if (Name == "size") {
    std::string Text = Option.Value;
    TExportUnit Unit = TExportUnit::PixelsPerModule;
    for (const auto& [Suffix, U] :
         {std::pair{"mm", TExportUnit::Millimetre}, std::pair{"in", TExportUnit::Inch},
          std::pair{"px", TExportUnit::PixelsPerModule}})
      if (Text.size() > 2 && Text.compare(Text.size() - 2, 2, Suffix) == 0) {
        Unit = U;
        Text.erase(Text.size() - 2);
      }
    bool Ok = false;
    const double Value = ParseNumber(Text, Ok);
    const double Most = Unit == TExportUnit::PixelsPerModule ? 1000
                        : Unit == TExportUnit::Millimetre    ? 2000
                                                             : 80;
    if (!Ok || Value <= 0 || Value > Most)
      BadValue(Option, Tr(CliText::SizeWanted));
    if (Unit == TExportUnit::PixelsPerModule && Value < 0.5)
      BadValue(Option, Tr(CliText::SizePixels));
    Export.Unit = Unit;
    Export.Size = Value;
  } else if (Name == "dpi") {
    Export.Resolution = Whole(Option, MinExportResolution, MaxExportResolution);
  } else if (Name == "quiet-zone") {
    Export.QuietZone = Whole(Option, 0, MaxExportQuietZone);
    Choices.QuietZoneGiven = true;
  } else if (Name == "light" && strcasecmp(Option.Value.c_str(), "transparent") == 0) {
    Export.Style.TransparentLight = true;
  } else if (Name == "dark" || Name == "light") {
    if (Name == "light")
      Export.Style.TransparentLight = false;
    const auto Value = Colour(Option.Value);
    if (!Value)
      BadValue(Option, Name == "light" ? Tr(CliText::LightColour) : Tr(CliText::DarkColour));
    (Name == "dark" ? Export.Dark : Export.Light) = *Value;
  } else if (Name == "logo") {
    TStyleProblem Problem;
    const QString File = QString::fromStdString(Option.Value);
    const TLibraryWordsMuted Quiet; // the problem below says what a library would
    if (!LoadLogo(File, &Problem))
      Fail(ExitUsage, QStringLiteral("--logo: %1").arg(Tr(Problem)));
    Export.Style.LogoFile = File;
  } else if (Name == "logo-size") {
    std::string Text = Option.Value;
    if (!Text.empty() && Text.back() == '%')
      Text.pop_back();
    bool Ok = false;
    const double Percent = ParseNumber(Text, Ok);
    if (!Ok || Percent < MinLogoShare * 100 || Percent > MaxLogoShare * 100)
      BadValue(Option, Tr(CliText::LogoSize).arg(MinLogoShare * 100).arg(MaxLogoShare * 100));
    Export.Style.LogoShare = Percent / 100;
    Export.Style.LogoShareChosen = true;
  } else if (Name == "modules") {
    const auto Shape = ModuleShapeFor(QString::fromStdString(Option.Value));
    if (!Shape)
      BadValue(Option, QStringLiteral("square, dots, rounded"));
    Export.Style.Modules = *Shape;
  } else if (Name == "finders") {
    const auto Shape = FinderShapeFor(QString::fromStdString(Option.Value));
    if (!Shape)
      BadValue(Option, QStringLiteral("square, rounded, circle"));
    Export.Style.Finders = *Shape;
  } else if (Name == "frame") {
    Export.Style.FrameText = QString::fromStdString(Option.Value);
  } else if (Name == "caption-size") {
    bool Ok = false;
    const double Points = ParseNumber(Option.Value, Ok);
    if (!Ok || Points < MinCaptionPoints || Points > MaxCaptionPoints)
      BadValue(Option, Tr(CliText::CaptionSize).arg(MinCaptionPoints).arg(MaxCaptionPoints));
    Export.Style.CaptionPoints = Points;
  } else if (Name == "format") {
    if (strcasecmp(Option.Value.c_str(), "terminal") == 0) {
      Choices.Terminal = true;
    } else {
      const int Format = FormatFor(QString::fromStdString(Option.Value));
      if (Format < 0)
        BadValue(Option, FormatNames() + QStringLiteral(", terminal"));
      Export.Format = Format;
      Choices.Terminal = false;
    }
    Choices.FormatGiven = true;
  } else {
    return false;
  }
  return true;
}

int FormatFor(const QString& NameOrExtension) {
  return ExportFormatFor(NameOrExtension);
}

QString FormatNames() {
  QStringList Names;
  for (const TPictureFormat& Format : ExportFormats())
    Names << QString::fromLatin1(Format.Extension);
  return Names.join(QStringLiteral(", "));
}

QImage EncodeOrFail(const std::string& Payload, TBarcodeQR_ECCLevel Level, const QString& Subject) {
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  Barcode.SetECCLevel(Level);
  QImage Modules = Barcode.GetModules();
  if (Modules.isNull())
    Fail(ExitFailed, Tr(CliText::TooLong)
                         .arg(Subject, Number(qint64(Payload.size())),
                              Number(qint64(TBarcodeQR::LargestFit(Payload, Level)))));
  return Modules;
}

std::optional<QString> CheckWarning(const QImage& Modules, const std::string& Payload,
                                    const TExportOptions& Options) {
  const TVerdict Verdict = CheckExport(Modules, Payload, Options);
  if (Verdict.Readable())
    return std::nullopt;
  // The dialog's sentences, on one line.
  return QStringLiteral("⚠ ") +
         VerdictSentences(Verdict, Options, LoadResString).join(QLatin1Char(' '));
}

QString FieldOptionList(const TKindDescription& Kind) {
  QStringList Names;
  for (const TFieldDescription& Field : Kind.Fields)
    Names << QStringLiteral("--") + QString::fromLatin1(Field.Key);
  return Names.join(QStringLiteral(", "));
}

QString KindList() {
  QStringList Ids;
  for (const TKindDescription& Kind : Kinds())
    Ids << QString::fromLatin1(Kind.Id);
  return Ids.join(QStringLiteral(", "));
}

std::string ReadStandardInput(std::size_t Limit) {
  std::string Data;
  char Chunk[65536];
  while (true) {
    const std::size_t Got = std::fread(Chunk, 1, sizeof Chunk, stdin);
    Data.append(Chunk, Got);
    if (Data.size() > Limit)
      Fail(ExitFailed, Tr(CliText::StandardInputLarge).arg(Number(qint64(Limit))));
    if (Got < sizeof Chunk)
      break;
  }
  if (std::ferror(stdin))
    Fail(ExitFailed,
         Tr(CliText::StandardInputError).arg(QString::fromLocal8Bit(std::strerror(errno))));
  return Data;
}
