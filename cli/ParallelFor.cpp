// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/ParallelFor.h"

#include <atomic>
#include <thread>
#include <vector>

void ParallelFor(std::size_t Count, int Jobs, const std::function<void(std::size_t)>& Work) {
  std::atomic<std::size_t> Next{0};
  const auto Run = [&] {
    for (std::size_t I; (I = Next++) < Count;)
      Work(I);
  };
  std::vector<std::thread> Threads;
  for (int T = 1; T < Jobs && std::size_t(T) < Count; ++T)
    Threads.emplace_back(Run);
  Run();
  for (std::thread& Thread : Threads)
    Thread.join();
}
