// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"

#include "cli/FrontEnd.h"
#include "translation/LoadTranslations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace {

// Qt's own options that take a value (QGuiApplication and QApplication, with one or two
// dashes): their value is never one of ours, as when Qt reads them.
const QStringList QtValueOptions = {"platform",        "platformpluginpath",
                                    "platformtheme",   "plugin",
                                    "qwindowgeometry", "geometry",
                                    "qwindowtitle",    "title",
                                    "qwindowicon",     "icon",
                                    "display",         "name",
                                    "session",         "style",
                                    "stylesheet"};

QStringList WithoutQtValues(const QStringList& Arguments) {
  QStringList Kept;
  for (qsizetype I = 0; I < Arguments.size(); ++I) {
    QString Name = Arguments[I];
    if (I > 0 && Name.startsWith(QLatin1Char('-'))) {
      Name.remove(0, Name.startsWith(QLatin1String("--")) ? 2 : 1);
      if (QtValueOptions.contains(Name)) {
        ++I;
        continue;
      }
    }
    Kept << Arguments[I];
  }
  return Kept;
}

} // namespace

std::optional<int> AnswerInformationOptions(int argc, char** argv, const char* Version) {
  QStringList Arguments;
  for (int I = 0; I < argc; ++I)
    Arguments << QString::fromLocal8Bit(argv[I]);
  QCommandLineParser Parser;
  Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption Help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption VersionOption(
      QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption Language(
      {QStringLiteral("l"), QStringLiteral("lang"), QStringLiteral("LANG")}, QString(),
      QStringLiteral("CODE"));
  Parser.addOptions({Help, VersionOption, Language});
  Parser.parse(WithoutQtValues(Arguments)); // unknown options are ignored, as ever
  if (!Parser.isSet(Help) && !Parser.isSet(VersionOption))
    return std::nullopt;
  // The catalogue of --lang or $LANG, as the commands' help has; this application needs
  // no display and sees only the language.
  QByteArray Code = LanguageCode(Arguments).toLocal8Bit();
  char Name[] = "pixmark", LangOption[] = "--lang";
  char* ProbeArguments[] = {Name, LangOption, Code.data(), nullptr};
  int ProbeCount = Parser.isSet(Language) && !Code.isEmpty() ? 3 : 1;
  QCoreApplication Probe(ProbeCount, ProbeArguments);
  if (Parser.isSet(Help))
    LoadTranslations(Probe);
  const QString Text = Parser.isSet(Help)
                           ? Tr(CliText::ProgramHelp)
                           : QStringLiteral("pixmark %1\n").arg(QLatin1String(Version));
  try {
    WriteStandardOutput(Text.toUtf8());
  } catch (const TCommandError& Error) {
    Say(QStringLiteral("pixmark: %1").arg(Error.Message));
    return Error.Status;
  }
  return 0;
}
