// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/Browser.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <stdexcept>

std::vector<TBrowserCommand> BrowserCandidates() {
  std::vector<TBrowserCommand> Candidates;
  for (const QString& Entry : qEnvironmentVariable("BROWSER").split(QLatin1Char(':'))) {
    const QStringList Words = QProcess::splitCommand(Entry.trimmed());
    if (Words.isEmpty())
      continue;
    TBrowserCommand Command{Words.first().toStdString(), {}};
    for (qsizetype I = 1; I < Words.size(); ++I)
      Command.Arguments.push_back(Words[I].toStdString());
    if (Command.Arguments.empty())
      Command.Arguments.push_back("%s");
    Candidates.push_back(std::move(Command));
  }
  for (const char* Candidate : {"xdg-open", "x-www-browser"}) {
    const QString Path = QStandardPaths::findExecutable(QString::fromLatin1(Candidate));
    if (!Path.isEmpty())
      Candidates.push_back({Path.toStdString(), {"%s"}});
  }
  return Candidates;
}

std::vector<std::string> BrowserArguments(const std::vector<std::string>& Template,
                                          const std::string& Address) {
  std::vector<std::string> Arguments;
  bool Placed = false;
  for (const std::string& Argument : Template) {
    std::string Filled;
    for (std::size_t I = 0; I < Argument.size(); ++I) {
      if (Argument[I] == '%' && I + 1 < Argument.size() &&
          (Argument[I + 1] == 's' || Argument[I + 1] == '%')) {
        const bool IsAddress = Argument[++I] == 's';
        Filled += IsAddress ? Address : "%";
        Placed = Placed || IsAddress;
      } else {
        Filled += Argument[I];
      }
    }
    Arguments.push_back(std::move(Filled));
  }
  if (!Placed)
    Arguments.insert(Arguments.begin(), Address);
  return Arguments;
}

void StartBrowser(const std::string& Address) {
  const std::vector<TBrowserCommand> Candidates = BrowserCandidates();
  if (Candidates.empty())
    throw std::runtime_error("No web browser found");
  for (const TBrowserCommand& Browser : Candidates) {
    QStringList Arguments;
    for (const std::string& Argument : BrowserArguments(Browser.Arguments, Address))
      Arguments << QString::fromStdString(Argument);
    if (QProcess::startDetached(QString::fromStdString(Browser.Program), Arguments))
      return;
  }
  throw std::runtime_error("Could not start the web browser \"" + Candidates.front().Program +
                           "\"");
}
