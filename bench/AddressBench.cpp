// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The address check must answer a pasted megabyte in milliseconds, whatever it holds.
#include "content/CodeContent.h"

#include <benchmark/benchmark.h>

namespace {

// "a" then "@." repeated: every "@" and "." is a place where the mask could split.
std::string Pasted(std::size_t Bytes) {
  std::string Value = "a";
  while (Value.size() < Bytes)
    Value += "@.";
  return Value;
}

void CheckPastedAddress(benchmark::State& State) {
  const std::string Value = Pasted(std::size_t(State.range(0)));
  std::string Target;
  for (auto _ : State)
    benchmark::DoNotOptimize(CheckEMailAddress(Target, Value));
  State.SetBytesProcessed(State.iterations() * State.range(0));
}
BENCHMARK(CheckPastedAddress)
    ->Arg(1 << 10)
    ->Arg(1 << 16)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
