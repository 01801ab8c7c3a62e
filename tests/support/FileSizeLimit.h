// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/resource.h>

#include <csignal>

// A file-size limit of Bytes for one scope, so that writes past it fail the way they do
// on a full disk (SIGXFSZ is ignored meanwhile). The old limit and signal handling come
// back when it ends.
class TScopedFileSizeLimit {
public:
  explicit TScopedFileSizeLimit(rlim_t Bytes) : FOldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &FSaved);
    rlimit Small = FSaved;
    Small.rlim_cur = Bytes;
    FActive = setrlimit(RLIMIT_FSIZE, &Small) == 0;
  }
  ~TScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FSaved);
    std::signal(SIGXFSZ, FOldHandler);
  }
  TScopedFileSizeLimit(const TScopedFileSizeLimit&) = delete;
  TScopedFileSizeLimit& operator=(const TScopedFileSizeLimit&) = delete;

  // Whether the limit is in force: a test that relies on it asserts this first.
  bool Active() const { return FActive; }

private:
  rlimit FSaved{};
  void (*FOldHandler)(int);
  bool FActive = false;
};
