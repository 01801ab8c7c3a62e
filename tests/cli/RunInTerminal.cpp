// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/RunInTerminal.h"

#include "cli/RunProgram.h"

#include <QProcessEnvironment>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Reads File into Into; false at its end.
bool Drain(int File, QByteArray& Into) {
  char Chunk[4096];
  const ssize_t Got = read(File, Chunk, sizeof Chunk);
  if (Got > 0)
    Into.append(Chunk, Got);
  return Got > 0;
}

} // namespace

TTerminalRun RunInTerminal(const QStringList& Arguments, const QString& Folder,
                           bool ErrorOnTerminal, int Columns, const QStringList& Environment) {
  TTerminalRun Run;
  int Terminal = -1, Screen = -1;
  winsize Size{};
  Size.ws_row = 50;
  Size.ws_col = static_cast<unsigned short>(Columns);
  if (openpty(&Screen, &Terminal, nullptr, nullptr, &Size) != 0)
    return Run;
  termios Modes{};
  tcgetattr(Terminal, &Modes);
  Modes.c_oflag &= ~tcflag_t(OPOST);
  tcsetattr(Terminal, TCSANOW, &Modes);
  int ErrorPipe[2] = {-1, -1};
  if (!ErrorOnTerminal && pipe(ErrorPipe) != 0)
    return Run;

  const QProcessEnvironment Env = ProgramEnvironment(Environment);
  std::vector<std::string> Strings{PIXMARK_PROGRAM}, EnvStrings;
  for (const QString& Argument : Arguments)
    Strings.push_back(Argument.toStdString());
  for (const QString& Pair : Env.toStringList())
    EnvStrings.push_back(Pair.toStdString());
  std::vector<char*> Argv, Envp;
  for (std::string& S : Strings)
    Argv.push_back(S.data());
  for (std::string& S : EnvStrings)
    Envp.push_back(S.data());
  Argv.push_back(nullptr);
  Envp.push_back(nullptr);
  const std::string Where = Folder.toStdString();

  const pid_t Child = fork();
  if (Child == 0) {
    setsid();
    ioctl(Terminal, TIOCSCTTY, 0);
    const int Nothing = open("/dev/null", O_RDONLY);
    dup2(Nothing, STDIN_FILENO);
    dup2(Terminal, STDOUT_FILENO);
    dup2(ErrorOnTerminal ? Terminal : ErrorPipe[1], STDERR_FILENO);
    if (chdir(Where.c_str()) != 0)
      _exit(126);
    execve(Argv[0], Argv.data(), Envp.data());
    _exit(127);
  }
  close(Terminal);
  if (ErrorPipe[1] >= 0)
    close(ErrorPipe[1]);
  bool ScreenOpen = true, ErrorOpen = ErrorPipe[0] >= 0;
  while (ScreenOpen || ErrorOpen) {
    pollfd Files[2] = {{ScreenOpen ? Screen : -1, POLLIN, 0},
                       {ErrorOpen ? ErrorPipe[0] : -1, POLLIN, 0}};
    if (poll(Files, 2, 120000) <= 0)
      break;
    if (Files[0].revents)
      ScreenOpen = Drain(Screen, Run.Screen); // EIO once the last writer is gone
    if (Files[1].revents)
      ErrorOpen = Drain(ErrorPipe[0], Run.Err);
  }
  int Status = 0;
  waitpid(Child, &Status, 0);
  close(Screen);
  if (ErrorPipe[0] >= 0)
    close(ErrorPipe[0]);
  Run.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return Run;
}

bool TerminalsAvailable() {
  int Screen = -1, Terminal = -1;
  if (openpty(&Screen, &Terminal, nullptr, nullptr, nullptr) != 0)
    return false;
  close(Screen);
  close(Terminal);
  return true;
}
