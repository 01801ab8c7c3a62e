// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"

#include "cli/FrontEnd.h"
#include "translation/LoadTranslations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Qt's own notes (such as the offscreen platform's "XDG_RUNTIME_DIR not set") are no
// business of a command's user; its words on standard error are the command's.
void QuietQt(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (Type == QtFatalMsg || Type == QtCriticalMsg)
    Say(qFormatLogMessage(Type, Context, Message));
}

} // namespace

std::optional<int> RunCommand(int argc, char** argv) {
  int Index = 1;
  while (Index < argc && (IsLanguageOption(argv[Index]) || IsLanguageAssignment(argv[Index])))
    Index += IsLanguageOption(argv[Index]) ? 2 : 1;
  if (Index >= argc)
    return std::nullopt;
  const std::string Command = argv[Index];
  if (Command != "make" && Command != "batch" && Command != "read")
    return std::nullopt;

  std::vector<std::string> Arguments(argv + Index + 1, argv + argc);
  // The application object sees only the program and the language, never the command's
  // arguments: a GUI application would take "-title" or "-display" out of them.
  QStringList All;
  for (int I = 0; I < argc; ++I)
    All << QString::fromLocal8Bit(argv[I]);
  const QByteArray Language = LanguageCode(All).toLocal8Bit();
  const bool LanguageGiven = [&] {
    for (int I = 1; I < argc; ++I)
      if (IsLanguageOption(argv[I]) || IsLanguageAssignment(argv[I]))
        return true;
    return false;
  }();
  char Program[] = "pixmark", LangOption[] = "--lang";
  QByteArray LanguageCopy = Language;
  char* AppArguments[] = {Program, LangOption, LanguageCopy.data(), nullptr};
  int AppCount = LanguageGiven && !Language.isEmpty() ? 3 : 1;

  if (qEnvironmentVariableIsEmpty("PIXMARK_QT_MESSAGES"))
    qInstallMessageHandler(QuietQt);
  // Captions, frame texts and SVG logos need fonts and Qt Svg, which only a GUI
  // application has; make pays for one only when it draws them.
  const bool Drawn = std::any_of(Arguments.begin(), Arguments.end(), [](const std::string& A) {
    return A.rfind("--caption", 0) == 0 || A.rfind("--frame", 0) == 0 || A.rfind("--logo", 0) == 0;
  });
  std::unique_ptr<QCoreApplication> Application;
  if (Command == "batch" || Command == "read" || Drawn) {
    // Label captions, and the texts of SVG pictures that read draws, need fonts, which only
    // a GUI application has; the command line never shows a window, so the platform
    // without a display does.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    Application = std::make_unique<QGuiApplication>(AppCount, AppArguments);
  } else {
    Application = std::make_unique<QCoreApplication>(AppCount, AppArguments);
  }
  LoadTranslations(*Application);
  try {
    const int Status = Command == "read"   ? RunRead(Arguments)
                       : Command == "make" ? RunMake(Arguments)
                                           : RunBatch(Arguments);
    if (const QString Problem = StandardOutputProblem(); !Problem.isEmpty())
      Fail(ExitOutputLost, Problem);
    return Status;
  } catch (const TCommandError& Error) {
    Say(QStringLiteral("pixmark %1: %2").arg(QString::fromStdString(Command), Error.Message));
    return Error.Status;
  } catch (const std::exception& Error) {
    Say(QStringLiteral("pixmark %1: %2")
            .arg(QString::fromStdString(Command), QString::fromUtf8(Error.what())));
    return ExitFailed;
  }
}

bool IsLanguageOption(const std::string& Argument) {
  return Argument == "--lang" || Argument == "-l" || Argument == "--LANG";
}

bool IsLanguageAssignment(const std::string& Argument) {
  return Argument.rfind("--lang=", 0) == 0 || Argument.rfind("--LANG=", 0) == 0;
}
