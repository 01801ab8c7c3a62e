// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Quitting: the real window, after each of the things that leave something behind (a
// copy, a drag, the save, print and export dialogs), is closed with Ctrl+Q; reports the
// milliseconds from the key until the window is hidden, until exec() returns and until
// the process has ended, the median of RUNS runs. A child process runs each window so
// that the end of the process is timed as well. Usage: bench_quit [RUNS]
#include "app/Pixmark_Main.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Since(TClock::time_point Start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

void Press(QWidget* Target, QKeyCombination Combination) {
  QTest::keyClick(Target, Combination.key(), Combination.keyboardModifiers());
}

// Runs one window in this process: does What, then quits; writes the key's time and the
// two figures of this side to Pipe.
[[noreturn]] void RunWindow(const std::string& What, int Pipe) {
  int Argc = 1;
  char Name[] = "bench_quit";
  char* Argv[] = {Name, nullptr};
  QApplication Application(Argc, Argv);
  auto* Form = new TPixmarkForm;
  Form->show();
  if (!QTest::qWaitForWindowExposed(Form))
    std::_Exit(2);
  auto* Memo = Form->findChild<QPlainTextEdit*>(QStringLiteral("MemoPlainText"));
  Memo->setFocus();
  QTest::keyClicks(Memo, QStringLiteral("Pixmark quits"));
  QWidget* Button = Form->findChild<QPushButton*>(QStringLiteral("ButtonQRcodeSave"));
  Button->setFocus();
  const std::pair<const char*, QKeyCombination> Keys[] = {
      {"copy", QKeySequence(QKeySequence::Copy)[0]},
      {"save", QKeySequence(QKeySequence::Save)[0]},
      {"print", QKeySequence(QKeySequence::Print)[0]},
      {"export", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)[0]}};
  for (const auto& [Key, Combination] : Keys)
    if (What == Key) {
      QTimer::singleShot(300, [] {
        if (auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
          Dialog->reject();
      });
      Press(Button, Combination);
    }
  // Only the offscreen platform ends a drag by itself; elsewhere it waits for the pointer.
  if (What == "drag" && QGuiApplication::platformName() == QLatin1String("offscreen")) {
    QWidget* Box = Form->findChild<QWidget*>(QStringLiteral("PaintBoxQRcode"));
    QTest::mousePress(Box, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(Box, QPoint(90, 90));
    QTest::mouseRelease(Box, Qt::LeftButton, {}, QPoint(90, 90));
  }
  QTest::qWait(500);
  // Shortcuts go to the active window, which a closed dialog may have left elsewhere.
  Form->activateWindow();
  if (!QTest::qWaitForWindowActive(Form))
    std::_Exit(2);
  TClock::time_point Key;
  double Hidden = -1;
  QTimer::singleShot(0, [&] {
    Key = TClock::now();
    Press(Button, QKeyCombination(Qt::ControlModifier, Qt::Key_Q));
    Hidden = Form->isVisible() ? -1 : Since(Key);
  });
  QObject::connect(&Application, &QApplication::lastWindowClosed, Form, &QObject::deleteLater);
  Application.exec();
  const double Returned = Since(Key);
  const long long KeyNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(Key.time_since_epoch()).count();
  const std::string Line =
      std::to_string(KeyNs) + " " + std::to_string(Hidden) + " " + std::to_string(Returned) + "\n";
  if (write(Pipe, Line.data(), Line.size()) < 0)
    std::_Exit(3);
  std::exit(0); // the end of a program's main: static objects, libraries, plugins
}

} // namespace

int main(int argc, char** argv) {
  const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::printf("%-8s %10s %14s %12s   (ms from Ctrl+Q, median of %d)\n", "after", "hidden",
              "exec returned", "ended", Runs);
  for (const char* What : {"nothing", "copy", "drag", "save", "print", "export"}) {
    std::vector<double> Hidden, Returned, Ended;
    for (int Run = 0; Run < Runs; ++Run) {
      std::fflush(stdout);
      int Pipe[2];
      if (pipe(Pipe) != 0)
        return 1;
      const pid_t Child = fork();
      if (Child == 0) {
        close(Pipe[0]);
        RunWindow(What, Pipe[1]);
      }
      close(Pipe[1]);
      char Buffer[128] = {};
      const ssize_t Read = read(Pipe[0], Buffer, sizeof Buffer - 1);
      close(Pipe[0]);
      int Status = 0;
      waitpid(Child, &Status, 0);
      const auto Now = TClock::now();
      long long KeyNs = 0;
      double H = -1, R = -1;
      if (Read <= 0 || std::sscanf(Buffer, "%lld %lf %lf", &KeyNs, &H, &R) != 3 ||
          !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        return 1;
      Hidden.push_back(H);
      Returned.push_back(R);
      Ended.push_back(std::chrono::duration<double, std::milli>(Now.time_since_epoch()).count() -
                      KeyNs / 1e6);
    }
    auto Median = [](std::vector<double> V) {
      std::sort(V.begin(), V.end());
      return V[V.size() / 2];
    };
    std::printf("%-8s %10.1f %14.1f %12.1f\n", What, Median(Hidden), Median(Returned),
                Median(Ended));
  }
  return 0;
}
