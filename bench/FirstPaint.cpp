// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and reports, on one line, the seconds from its start until its first
// top-level window shows painted pixels, and its resident memory two seconds after the
// start (kB). Needs $DISPLAY (an Xvfb whose root is black). Usage: first_paint PROGRAM [ARGS]
#include "XWindows.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long ResidentKb(pid_t Pid) {
  std::ifstream Proc("/proc/" + std::to_string(Pid) + "/status");
  for (std::string Line; std::getline(Proc, Line);)
    if (Line.rfind("VmRSS:", 0) == 0)
      return std::stol(Line.substr(6));
  return -1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return 2;
  Display* X = XOpenDisplay(nullptr);
  if (!X)
    return 2;
  const TStartedProgram Started = StartAndWaitForPaint(X, argv + 1);
  const pid_t Child = Started.Child;
  const double Seconds = Started.SecondsToPaint;
  std::this_thread::sleep_until(Started.Start + std::chrono::seconds(2));
  const long Kb = ResidentKb(Child);
  kill(Child, SIGTERM);
  waitpid(Child, nullptr, 0);
  XCloseDisplay(X);
  std::printf("%.4f %ld\n", Seconds, Kb);
  return Seconds < 0 ? 1 : 0;
}
