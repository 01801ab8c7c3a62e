// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Output.h"

#include "cli/FrontEnd.h"
#include "content/DirectionControls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Standard error as the command found it, kept while libraries' words are muted.
int WordsFile() {
  static const int File = [] {
    const int Copy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer's report is never muted.
    if (Copy >= 0)
      __sanitizer_set_report_fd(reinterpret_cast<void*>(std::intptr_t(Copy)));
#endif
    return Copy >= 0 ? Copy : STDERR_FILENO;
  }();
  return File;
}

void WriteAll(int File, const QByteArray& Bytes) {
  const char* Data = Bytes.constData();
  std::size_t Left = std::size_t(Bytes.size());
  while (Left > 0) {
    const ssize_t Done = write(File, Data, Left);
    if (Done < 0 && errno == EINTR)
      continue;
    if (Done <= 0)
      return; // nowhere left to say it
    Data += Done;
    Left -= std::size_t(Done);
  }
}

// The first error standard output gave; a later flush of an emptied buffer succeeds.
int OutputError = 0;

std::mutex MuteLock;
int Muted = 0;

} // namespace

QByteArray TerminalSafe(const QByteArray& Utf8, TOutputKind Kind) {
  if (Kind == TOutputKind::Bytes)
    return Utf8;
  const std::string Bytes = Utf8.toStdString();
  QByteArray Shown;
  Shown.reserve(Utf8.size());
  for (qsizetype I = 0; I < Utf8.size(); ++I) {
    const auto C = static_cast<unsigned char>(Utf8[I]);
    char Escape[8];
    char32_t Character = 0;
    if (const std::size_t Length = DirectionControlAt(Bytes, std::size_t(I), Character)) {
      if (Kind == TOutputKind::Json) {
        std::snprintf(Escape, sizeof Escape, "\\u%04x", unsigned(Character));
        Shown += Escape;
      } else {
        Shown += DirectionControlName(Character);
      }
      I += qsizetype(Length) - 1;
    } else if (C < 0x20 && C != '\t' && C != '\n') {
      std::snprintf(Escape, sizeof Escape, "\\x%02x", C);
      Shown += Escape;
    } else if (C == 0x7F) {
      Shown += "\\u007f";
    } else if (C == 0xC2 && I + 1 < Utf8.size() &&
               static_cast<unsigned char>(Utf8[I + 1]) >= 0x80 &&
               static_cast<unsigned char>(Utf8[I + 1]) <= 0x9F) {
      std::snprintf(Escape, sizeof Escape, "\\u%04x", static_cast<unsigned char>(Utf8[++I]));
      Shown += Escape;
    } else {
      Shown += char(C);
    }
  }
  return Shown;
}

void WriteStandardOutput(const QByteArray& Bytes, TOutputKind Kind) {
  const QByteArray Written = StandardOutputIsTerminal() ? TerminalSafe(Bytes, Kind) : Bytes;
  errno = 0;
  if (std::fwrite(Written.constData(), 1, std::size_t(Written.size()), stdout) !=
          std::size_t(Written.size()) ||
      std::fflush(stdout) != 0) {
    if (!OutputError)
      OutputError = errno ? errno : EIO;
  }
  if (const QString Problem = StandardOutputProblem(); !Problem.isEmpty())
    Fail(ExitOutputLost, Problem);
}

QString StandardOutputProblem() {
  if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && !OutputError)
    OutputError = errno ? errno : EIO;
  if (!OutputError)
    return {};
  return Tr(CliText::StandardOutputError).arg(QString::fromLocal8Bit(std::strerror(OutputError)));
}

void Say(const QString& Line) {
  const QByteArray Bytes = (Line + QLatin1Char('\n')).toUtf8();
  WriteAll(WordsFile(), StandardErrorIsTerminal() ? TerminalSafe(Bytes) : Bytes);
}

void WriteStandardError(const QByteArray& Bytes) {
  WriteAll(WordsFile(), Bytes);
}

bool StandardErrorIsTerminal() {
  return isatty(WordsFile()) == 1;
}

bool StandardOutputIsTerminal() {
  return isatty(STDOUT_FILENO) == 1;
}

int StandardOutputColumns() {
  winsize Size{};
  if (!StandardOutputIsTerminal() || ioctl(STDOUT_FILENO, TIOCGWINSZ, &Size) != 0)
    return 0;
  return Size.ws_col;
}

TLibraryWordsMuted::TLibraryWordsMuted() {
  if (!qEnvironmentVariableIsEmpty("PIXMARK_QT_MESSAGES"))
    return;
  const int Words = WordsFile();
  const std::lock_guard<std::mutex> Lock(MuteLock);
  if (Muted++ == 0 && Words != STDERR_FILENO) {
    const int Nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (Nowhere >= 0) {
      dup2(Nowhere, STDERR_FILENO);
      close(Nowhere);
    }
  }
}

TLibraryWordsMuted::~TLibraryWordsMuted() {
  if (!qEnvironmentVariableIsEmpty("PIXMARK_QT_MESSAGES"))
    return;
  const std::lock_guard<std::mutex> Lock(MuteLock);
  if (--Muted == 0 && WordsFile() != STDERR_FILENO)
    dup2(WordsFile(), STDERR_FILENO);
}
