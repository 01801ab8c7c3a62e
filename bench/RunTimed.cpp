// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// run_timed PROGRAM [ARGS...]: runs the program with its output on /dev/null and prints
// its wall time in seconds and its peak resident memory in KB ("0.123 45678"); the exit
// status is the program's. For bench/cli, which compares whole commands.
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: run_timed PROGRAM [ARGS...]\n");
    return 2;
  }
  const auto Start = std::chrono::steady_clock::now();
  const pid_t Child = fork();
  if (Child == 0) {
    const int Null = open("/dev/null", O_WRONLY);
    dup2(Null, STDOUT_FILENO);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int Status = 0;
  rusage Usage{};
  wait4(Child, &Status, 0, &Usage);
  const double Seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  std::printf("%.4f %ld\n", Seconds, Usage.ru_maxrss);
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : 1;
}
