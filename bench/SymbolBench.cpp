// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting must cost little next to encoding: one paint cycle of the largest symbol is
// measured side by side with the bare libqrencode calls that the level climb makes.
#include "barcode/BarcodeQR.h"

#include "BareClimb.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const std::string Largest(2953, 'a');

// The climb for this text: L gives version 40, M holds nothing.
void BareEncoding(benchmark::State& State) {
  for (auto _ : State)
    BareClimb(Largest);
}
BENCHMARK(BareEncoding)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void PaintCycle(benchmark::State& State) {
  TBarcodeQR Barcode;
  Barcode.SetText(Largest);
  QImage Canvas(446, 409, QImage::Format_RGB32);
  for (auto _ : State) {
    QPainter Painter(&Canvas);
    Painter.fillRect(0, 0, 446, 409, Qt::white);
    Barcode.Draw(Painter, {20, 20, 426, 389});
  }
}
BENCHMARK(PaintCycle)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void RefuseOneMegabyte(benchmark::State& State) {
  TBarcodeQR Barcode;
  Barcode.SetText(std::string(1 << 20, 'a'));
  QImage Canvas(446, 409, QImage::Format_RGB32);
  for (auto _ : State) {
    QPainter Painter(&Canvas);
    Barcode.Draw(Painter, {20, 20, 426, 389});
  }
}
BENCHMARK(RefuseOneMegabyte)->Unit(benchmark::kMicrosecond);

void SavePng(benchmark::State& State) {
  QTemporaryDir Dir;
  const std::string Name = Dir.filePath("symbol.png").toStdString();
  TBarcodeQR Barcode;
  Barcode.SetText(Largest);
  Barcode.SetECCLevel(eBarcodeQR_ECCLevel_L);
  for (auto _ : State)
    Barcode.SaveToFile(Name);
}
BENCHMARK(SavePng)->Unit(benchmark::kMillisecond);

// Prints paint cycle / bare encoding (medians), the figure that must stay within 1.10.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs) {
      if (R.aggregate_name != "median")
        continue;
      if (R.run_name.function_name == "BareEncoding")
        FBare = R.GetAdjustedRealTime();
      if (R.run_name.function_name == "PaintCycle")
        FPaint = R.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (FBare > 0 && FPaint > 0)
      std::printf("paint cycle / bare encoding: %.3f (goal: at most 1.10)\n", FPaint / FBare);
  }

private:
  double FBare = 0, FPaint = 0;
};

} // namespace

int main(int argc, char** argv) {
  QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : "");
  QGuiApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
}
