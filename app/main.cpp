// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "app/Pixmark_Main.h"
#include "app/Version.h"
#include "cli/Commands.h"
#include "translation/LoadTranslations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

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

const char* const Epilogue =
    "\nQt's own options work too, for example -platform NAME, -style NAME and -reverse.\n"
    "Other arguments are ignored.\n"
    "\n"
    "Commands, each with its own --help:\n"
    "  pixmark make KIND [FIELDS] [OPTIONS]   one code, to a file or the terminal\n"
    "  pixmark batch FILE.csv -o TEMPLATE     one code per row, as files or label sheets\n"
    "  pixmark read FILE... | -               the codes in pictures and PDFs, as text\n"
    "\n"
    "Environment:\n"
    "  BROWSER  the program that \"test URL\" starts (its first ':'-separated entry; a %s\n"
    "           in it marks where the address goes); without it xdg-open, else\n"
    "           x-www-browser.\n"
    "  LANG     the language when no --lang is given (de_DE.UTF-8 reads de_DE).\n"
    "\n"
    "The manual page pixmark(1) tells where the catalogues are looked for.\n";

// Answers --help and --version on standard output, before any window system is needed.
// Returns nothing when neither was asked for. The language options are declared so that
// their values are not taken for options ("--lang -h" asks for no help); the language
// itself is read by LoadTranslations, with the same rules.
std::optional<int> AnswerInformationOptions(int argc, char** argv) {
  QStringList Arguments;
  for (int I = 0; I < argc; ++I)
    Arguments << QString::fromLocal8Bit(argv[I]);
  QCommandLineParser Parser;
  Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  Parser.setApplicationDescription(QStringLiteral(
      "Pixmark shows a QR code live while you type, of nine kinds: text, a web or\n"
      "Google Play address (url), an SMS (sms), an e-mail (email), a Wi-Fi network\n"
      "(wifi), a contact card (contact), a number to call (call), a place (location)\n"
      "or a calendar event (event). It saves, copies, drags and prints the symbol, and\n"
      "exports it as PNG, SVG, PDF, EPS, TIFF, JPEG or BMP at a chosen size, checked\n"
      "by reading it back."));
  const QCommandLineOption Help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption Version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  const QCommandLineOption Language(
      {QStringLiteral("l"), QStringLiteral("lang"), QStringLiteral("LANG")},
      QStringLiteral("Speak the language CODE (de, de_DE, ...); the last one given wins. "
                     "Without it: $LANG, else the system's language."),
      QStringLiteral("CODE"));
  Parser.addOptions({Help, Version, Language});
  Parser.parse(WithoutQtValues(Arguments)); // unknown options are ignored, as ever
  if (!Parser.isSet(Help) && !Parser.isSet(Version))
    return std::nullopt;
  // helpText() names the program from an application object's first argument; this one
  // needs no display.
  char Name[] = "pixmark";
  char* ProbeArguments[] = {Name, nullptr};
  int ProbeCount = 1;
  QCoreApplication Probe(ProbeCount, ProbeArguments);
  const QString Text = Parser.isSet(Help) ? Parser.helpText() + QString::fromLatin1(Epilogue)
                                          : QStringLiteral("pixmark " PIXMARK_VERSION "\n");
  std::fputs(Text.toLocal8Bit().constData(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  // The commands run before any window system is touched, so they need no display.
  if (const auto Status = RunCommand(argc, argv))
    return *Status;
  if (const auto Answer = AnswerInformationOptions(argc, argv))
    return *Answer;
  TPixmarkApplication Application(argc, argv);
  Application.setApplicationDisplayName(QStringLiteral("Pixmark"));
  Application.setApplicationVersion(QStringLiteral(PIXMARK_VERSION));
  Application.setDesktopFileName(QStringLiteral("org.example.Pixmark"));
  LoadTranslations(Application);
  TPixmarkForm PixmarkForm;
  PixmarkForm.show();
  return Application.exec();
}
