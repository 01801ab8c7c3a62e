// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The export of the largest symbol at 5 cm and 300 dpi as PNG, side by side with Qt
// writing the same picture; and what the export dialog does on every change of a control
// (the verdict, which makes the picture it shows), alone and in the real dialog.
#include "app/ExportDialog.h"
#include "barcode/BarcodeQR.h"
#include "barcode/ExportPicture.h"
#include "barcode/ReadBack.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImageWriter>
#include <QLineEdit>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const std::string Largest(2953, 'a');

QImage LargestModules() {
  TBarcodeQR Barcode;
  Barcode.SetText(Largest);
  return Barcode.GetModules();
}

TExportOptions FiveCentimetres(const char* Format = "PNG") {
  TExportOptions Options;
  for (std::size_t I = 0; I < ExportFormats().size(); ++I)
    if (QLatin1String(ExportFormats()[I].Name) == QLatin1String(Format))
      Options.Format = int(I);
  Options.Unit = TExportUnit::Millimetre;
  Options.Size = 50;
  Options.Resolution = 300;
  return Options;
}

// What Qt alone needs: the finished picture written to a file.
void QtWritesPng(benchmark::State& State) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("qt.png");
  const QImage Picture = ExportRaster(LargestModules(), FiveCentimetres());
  for (auto _ : State)
    Picture.save(Name, "png");
}
BENCHMARK(QtWritesPng)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The same through QSaveFile, whose commit waits for the disk: what the atomic save
// costs by itself.
void QtWritesPngAtomically(benchmark::State& State) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("qt.png");
  const QImage Picture = ExportRaster(LargestModules(), FiveCentimetres());
  for (auto _ : State) {
    QSaveFile File(Name);
    File.open(QIODevice::WriteOnly);
    QImageWriter(&File, "png").write(Picture);
    File.commit();
  }
}
BENCHMARK(QtWritesPngAtomically)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The export from the symbol's modules: picture, resolution, atomic save.
void ExportPng(benchmark::State& State) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("export.png");
  const QImage Modules = LargestModules();
  const TExportOptions Options = FiveCentimetres();
  for (auto _ : State)
    WriteExportFile(Modules, Options, Name);
}
BENCHMARK(ExportPng)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void PreviewAndCheck(benchmark::State& State, const char* Format) {
  const QImage Modules = LargestModules();
  const TExportOptions Options = FiveCentimetres(Format);
  for (auto _ : State)
    benchmark::DoNotOptimize(CheckExport(Modules, Largest, Options));
}
BENCHMARK_CAPTURE(PreviewAndCheck, png, "PNG")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewAndCheck, pdf, "PDF")->Unit(benchmark::kMillisecond);

// Shows Dialog and changes its quiet zone, back and forth, once an iteration.
void ChangeTheQuietZone(benchmark::State& State, TExportDialog& Dialog) {
  Dialog.show();
  auto* QuietZone = Dialog.findChild<QSpinBox*>("SpinBoxExportQuietZone");
  int Zone = 4;
  for (auto _ : State) {
    Zone = Zone == 4 ? 5 : 4;
    QuietZone->setValue(Zone);
  }
}

// A change of the quiet zone in the real dialog: preview, check and labels.
void DialogChange(benchmark::State& State) {
  QTemporaryDir Settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
  TExportDialog Dialog;
  Dialog.findChild<QComboBox*>("ComboBoxExportSizeUnit")->setCurrentIndex(1);
  Dialog.findChild<QDoubleSpinBox*>("SpinBoxExportSize")->setValue(50);
  Dialog.SetSymbol(LargestModules(), Largest);
  ChangeTheQuietZone(State, Dialog);
}
BENCHMARK(DialogChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The same change with a styled symbol (a version-10 payload with an SVG logo, dots, a caption
// and a frame): the preview and the quick verdict, while the full verdict runs on its thread.
void StyledDialogChange(benchmark::State& State) {
  QTemporaryDir Settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
  const QString Logo = Settings.filePath(QStringLiteral("logo.svg"));
  QFile File(Logo);
  if (!File.open(QIODevice::WriteOnly))
    return State.SkipWithError("no logo file");
  File.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
             R"(<circle cx="5" cy="5" r="4.5" fill="#c62828"/></svg>)");
  File.close();
  const std::string Payload = "https://pixmark.example.org/menu/for/the/terrace/and/the/garden/"
                              "room?table=12&lang=en&v=10#x";
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  TExportDialog Dialog;
  Dialog.SetContext(eBarcodeQR_ECCLevel_Auto, QStringLiteral("pixmark.example.org"));
  Dialog.SetSymbol(Barcode.GetModules(), Payload);
  Dialog.findChild<QComboBox*>("ComboBoxExportModules")->setCurrentIndex(1);
  Dialog.findChild<QCheckBox*>("CheckBoxExportCaption")->setChecked(true);
  Dialog.findChild<QLineEdit*>("EditExportFrameText")->setText(QStringLiteral("Scan me"));
  Dialog.findChild<QLineEdit*>("EditExportLogo")->setText(Logo);
  ChangeTheQuietZone(State, Dialog);
}
BENCHMARK(StyledDialogChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Prints export / Qt alone (medians, wall and CPU), the figure that must stay within 1.2,
// and export / Qt through QSaveFile, which waits for the disk as the export does.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs)
      if (R.aggregate_name == "median")
        FMedians[R.run_name.function_name] = {R.GetAdjustedRealTime(), R.GetAdjustedCPUTime()};
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto Export = FMedians.find("ExportPng"), Qt = FMedians.find("QtWritesPng"),
               Atomic = FMedians.find("QtWritesPngAtomically");
    if (Export == FMedians.end() || Qt == FMedians.end() || Atomic == FMedians.end())
      return;
    std::printf("export / Qt alone: %.3f wall, %.3f CPU (goal: at most 1.20); export / Qt "
                "through QSaveFile: %.3f wall\n",
                Export->second.first / Qt->second.first, Export->second.second / Qt->second.second,
                Export->second.first / Atomic->second.first);
  }

private:
  std::map<std::string, std::pair<double, double>> FMedians;
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
}
