// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Composing a payload must stay linear in its length, whatever the typed values hold:
// every value here is made of the characters its format escapes. Google Benchmark fits
// the complexity; an "N" (linear) fit with a flat per-byte time is the goal.
#include "content/ContactContent.h"
#include "content/EventContent.h"
#include "content/GeoContent.h"
#include "content/WiFiContent.h"

#include <benchmark/benchmark.h>

namespace {

std::string Repeated(const std::string& Piece, std::int64_t Bytes) {
  std::string Value;
  while (std::int64_t(Value.size()) < Bytes)
    Value += Piece;
  Value.resize(std::size_t(Bytes));
  return Value;
}

void ComposeWiFi(benchmark::State& State) {
  TWiFiContent Content;
  Content.SetSecurity(TWiFiSecurity::None);
  for (auto _ : State) {
    Content.SetSSID(Repeated("\\;,:\"x", State.range(0)));
    benchmark::DoNotOptimize(Content.GetCode());
  }
  State.SetComplexityN(State.range(0));
}

void ComposeContact(benchmark::State& State) {
  const std::string Value = Repeated("\\,;\r\n", State.range(0));
  TContactContent Content;
  for (auto _ : State) {
    Content.SetLastName(Value);
    Content.SetNote({Value, Value});
    benchmark::DoNotOptimize(Content.GetCode());
  }
  State.SetComplexityN(State.range(0));
}

void ComposeEvent(benchmark::State& State) {
  const std::string Value = Repeated("\\,;\n", State.range(0));
  TEventContent Content;
  for (auto _ : State) {
    Content.SetSummary(Value);
    Content.SetDescription({Value});
    benchmark::DoNotOptimize(Content.GetCode());
  }
  State.SetComplexityN(State.range(0));
}

// A pasted run of decimals: checked and cut in one pass.
void CheckDegrees(benchmark::State& State) {
  const std::string Value = "52." + Repeated("1", State.range(0));
  TGeoContent Content;
  for (auto _ : State)
    benchmark::DoNotOptimize(Content.SetLatitude(Value));
  State.SetComplexityN(State.range(0));
}

#define PIXMARK_LINEAR(Function)                                                                   \
  BENCHMARK(Function)->RangeMultiplier(8)->Range(1 << 10, 1 << 22)->Complexity(benchmark::oN)
PIXMARK_LINEAR(ComposeWiFi);
PIXMARK_LINEAR(ComposeContact);
PIXMARK_LINEAR(ComposeEvent);
PIXMARK_LINEAR(CheckDegrees);

} // namespace

BENCHMARK_MAIN();
