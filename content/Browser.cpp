#include "content/Browser.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <stdexcept>

namespace {

const std::string Placeholder = "%s";

} // namespace

TBrowserCommand FindBrowser() {
  const QString Variable = qEnvironmentVariable("BROWSER");
  const QString Entry = Variable.section(QLatin1Char(':'), 0, 0).trimmed();
  if (!Entry.isEmpty()) {
    const QStringList Words = QProcess::splitCommand(Entry);
    if (!Words.isEmpty()) {
      TBrowserCommand Command{Words.first().toStdString(), {}};
      for (qsizetype I = 1; I < Words.size(); ++I)
        Command.Arguments.push_back(Words[I].toStdString());
      if (Command.Arguments.empty())
        Command.Arguments.push_back(Placeholder);
      return Command;
    }
  }
  for (const char* Candidate : {"xdg-open", "x-www-browser"}) {
    const QString Path = QStandardPaths::findExecutable(QString::fromLatin1(Candidate));
    if (!Path.isEmpty())
      return {Path.toStdString(), {Placeholder}};
  }
  throw std::runtime_error("No web browser found");
}

namespace {

// The template's arguments with the first "%s" replaced by Address; with no "%s" at all,
// Address goes in front of them. Address always stays one argument, whatever it holds.
std::vector<std::string> BrowserArguments(const std::vector<std::string>& Template,
                                          const std::string& Address) {
  std::vector<std::string> Arguments = Template;
  for (std::string& Argument : Arguments) {
    const std::size_t At = Argument.find(Placeholder);
    if (At != std::string::npos) {
      Argument.replace(At, Placeholder.size(), Address);
      return Arguments;
    }
  }
  Arguments.insert(Arguments.begin(), Address);
  return Arguments;
}

} // namespace

void StartBrowser(const std::string& Address) {
  const TBrowserCommand Browser = FindBrowser();
  QStringList Arguments;
  for (const std::string& Argument : BrowserArguments(Browser.Arguments, Address))
    Arguments << QString::fromStdString(Argument);
  const QString Program = QString::fromStdString(Browser.Program);
  if (!QProcess::startDetached(Program, Arguments))
    throw std::runtime_error("Could not start the web browser \"" + Browser.Program + "\"");
}
