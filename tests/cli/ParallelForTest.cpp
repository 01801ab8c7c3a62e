// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The batch's pool: each index once, on no more threads than asked for or than there is
// work, this thread among them.
#include "cli/ParallelFor.h"

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ParallelForTest, EachIndexOnceOnAtMostTheThreadsThatHaveWork) {
  struct TCase {
    std::size_t Count;
    int Jobs;
    const char* Why;
  };
  const TCase Cases[] = {
      {0, 4, "no rows: no work, no thread"},
      {1, 8, "one row: this thread alone, however many are asked for"},
      {3, 8, "fewer rows than threads: a thread a row at most"},
      {1000, 1, "--jobs 1: every row on this thread"},
      {1000, 4, "many rows shared out"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    std::vector<std::atomic<int>> Done(Case.Count);
    std::mutex Lock;
    std::set<std::thread::id> Threads;
    ParallelFor(Case.Count, Case.Jobs, [&](std::size_t I) {
      ++Done[I];
      const std::lock_guard<std::mutex> Guard(Lock);
      Threads.insert(std::this_thread::get_id());
    });
    for (std::size_t I = 0; I < Case.Count; ++I)
      EXPECT_EQ(Done[I], 1) << "index " << I;
    EXPECT_LE(Threads.size(), std::min<std::size_t>(Case.Count, std::size_t(Case.Jobs)));
    if (Case.Count == 1 || Case.Jobs == 1) {
      EXPECT_EQ(Threads, (std::set<std::thread::id>{std::this_thread::get_id()}));
    }
  }
}

} // namespace
