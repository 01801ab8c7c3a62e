// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The styled verdict against the check it grew from: a version-10 symbol with a logo, read
// by zxing-cpp and zbar as written and in every camera case, against zxing-cpp alone on the
// same plain symbol as written.
#include "barcode/BarcodeQR.h"
#include "barcode/ExportPicture.h"
#include "barcode/ReadBack.h"
#include "barcode/SymbolStyle.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// 100 bytes: version 10 at level H.
const std::string Payload =
    "https://pixmark.example.org/menu/for/the/terrace/and/the/garden/room?table=12&lang=en&v=10#x";

QImage ModulesAt(TBarcodeQR_ECCLevel Level) {
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  Barcode.SetECCLevel(Level);
  return Barcode.GetModules();
}

QString LogoFile() {
  static QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("logo.svg"));
  QFile File(Name);
  if (File.open(QIODevice::WriteOnly))
    File.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
               R"(<circle cx="5" cy="5" r="4.5" fill="#c62828"/></svg>)");
  return Name;
}

void OneReaderPlain(benchmark::State& State) {
  const QImage Modules = ModulesAt(eBarcodeQR_ECCLevel_H);
  const TExportOptions Options;
  for (auto _ : State)
    benchmark::DoNotOptimize(CheckExport(Modules, Payload, Options, TCheckDepth::Quick));
}
BENCHMARK(OneReaderPlain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void TwoReadersWithLogo(benchmark::State& State) {
  const QImage Modules = ModulesAt(eBarcodeQR_ECCLevel_H);
  TExportOptions Options;
  Options.Style.LogoFile = LogoFile();
  Options.Style.Modules = TModuleShape::Dots;
  for (auto _ : State) {
    const TVerdict Verdict = CheckExport(Modules, Payload, Options);
    if (!Verdict.Readable())
      State.SkipWithError("the styled symbol does not pass");
  }
}
BENCHMARK(TwoReadersWithLogo)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// One row of the styled batch against the plain one: the file's bytes of a URL's symbol.
const std::string Row = "https://example.org/item/000001?ref=batch";

void PlainPng(benchmark::State& State) {
  const TExportOptions Options;
  for (auto _ : State) {
    TBarcodeQR Barcode;
    Barcode.SetText(Row);
    benchmark::DoNotOptimize(ExportFileBytes(Barcode.GetModules(), Options));
  }
}
BENCHMARK(PlainPng)->Unit(benchmark::kMillisecond);

// The styled batch's style in bench/style: an SVG logo, dots, rounded finders, a frame.
TExportOptions StyledRow() {
  TExportOptions Options;
  Options.Style.LogoFile = LogoFile();
  Options.Style.LogoShare = 0.15;
  Options.Style.Modules = TModuleShape::Dots;
  Options.Style.Finders = TFinderShape::Rounded;
  Options.Style.FrameText = QStringLiteral("Scan me");
  return Options;
}

void StyledPng(benchmark::State& State) {
  TExportOptions Options = StyledRow();
  int Table = 0;
  for (auto _ : State) {
    Options.Style.Caption = QStringLiteral("Table %1").arg(++Table);
    TBarcodeQR Barcode;
    Barcode.SetText(Row);
    Barcode.SetECCLevel(eBarcodeQR_ECCLevel_H);
    benchmark::DoNotOptimize(ExportFileBytes(Barcode.GetModules(), Options));
  }
}
BENCHMARK(StyledPng)->Unit(benchmark::kMillisecond);

// What no PNG writer of a styled row can go below: zlib at its quickest level over the
// styled row's picture as one byte a pixel (its own palette), without filtering, chunks or
// checksums. The plain row's picture is one bit a pixel.
void StyledDeflateOnly(benchmark::State& State) {
  TExportOptions Options = StyledRow();
  Options.Style.Caption = QStringLiteral("Table 1");
  TBarcodeQR Barcode;
  Barcode.SetText(Row);
  Barcode.SetECCLevel(eBarcodeQR_ECCLevel_H);
  const QImage Picture = ExportRaster(Barcode.GetModules(), Options)
                             .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  QByteArray Bytes;
  for (int Y = 0; Y < Picture.height(); ++Y)
    Bytes.append(reinterpret_cast<const char*>(Picture.constScanLine(Y)), Picture.width());
  for (auto _ : State)
    benchmark::DoNotOptimize(qCompress(Bytes, 1));
  State.counters["bytes"] = double(Bytes.size());
}
BENCHMARK(StyledDeflateOnly)->Unit(benchmark::kMillisecond);

// Prints the full verdict over the one-reader check (medians), which must stay within 6.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs)
      if (R.aggregate_name == "median")
        FMedians[R.run_name.function_name] = R.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto One = FMedians.find("OneReaderPlain"), Two = FMedians.find("TwoReadersWithLogo");
    if (One != FMedians.end() && Two != FMedians.end())
      std::printf("two-reader verdict with a logo / one-reader check: %.2f (goal: at most 6)\n",
                  Two->second / One->second);
  }

private:
  std::map<std::string, double> FMedians;
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
}
