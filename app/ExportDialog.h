// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/BarcodeQR.h"
#include "barcode/ExportPicture.h"
#include "barcode/ReadBack.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QImage>

#include <memory>
#include <string>

namespace Ui {
class TExportDialog;
}
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Export symbol…": the picture's format, size, quiet zone, colours and style (logo, shapes,
// caption, frame, transparency), with a preview of the picture and the verdict on it
// (CheckExport), both redone on every change: the preview and the quick verdict at once,
// the full two-reader verdict from a worker thread when it is ready. The choices are kept,
// for this session and the next, when, and only when, a file was written; a run that
// writes nothing puts back the stored ones.
class TExportDialog : public QDialog {
  Q_OBJECT
public:
  explicit TExportDialog(QWidget* Parent = nullptr);
  ~TExportDialog() override;

  // Shows the dialog for Modules (one pixel per module) that encode Payload; when it is
  // accepted, asks for a file name (the last file's name and folder, or "qr-code", with the
  // format's extension) and writes the file. A failed write is reported with its reason and
  // leaves an existing file as it was. Either, or the file dialog cancelled, comes back to
  // the dialog as it was. Returns the written file's path; empty when nothing was written.
  QString Run(const QImage& Modules, const std::string& Payload);

  // The symbol that the preview and the check show, without showing the dialog.
  void SetSymbol(const QImage& Modules, const std::string& Payload);

  // The window's level (Auto: a logo encodes the payload at H) and the kind's caption, which
  // a caption shows unless the user writes another. For the next SetSymbol or Run.
  void SetContext(TBarcodeQR_ECCLevel Level, const QString& KindCaption);

  // The modules that are written: the symbol, or the payload encoded at H for a logo.
  QImage StyledModules() const;

  // Whether the full verdict for the current choices has arrived.
  bool FullVerdictShown() const { return FFullShown; }

  // The choices as the controls hold them now; Valid is false while a colour is not
  // written #rrggbb. Resolution is the one chosen for lengths, also while the unit is
  // pixels per module (which shows and uses ScreenResolution).
  TExportOptions Options(bool* Valid = nullptr) const;

private:
  void CreateControls();
  void KeepWidthForEveryUnit();
  QString ExportOnce();
  void StoredChoices();
  void LoadSettings();
  void SaveSettings() const;
  void ShowUnit(int UnitIndex);
  void UnitChange();
  void ResolutionChange(int Value);
  void ShowResolution();
  double ExactMm(TExportUnit Unit, double Value) const;
  int ModulesAcross() const;
  void ChooseColour(QLineEdit* Edit);
  void UpdatePicture();
  void ShowVerdict(const TVerdict& Verdict, const TExportOptions& Chosen, bool Full);
  void FullVerdictReady();
  void ChooseLogo();
  QFileDialog* SaveDialogExport();
  bool WriteFile(const QString& FileName);

  std::unique_ptr<Ui::TExportDialog> ui; // ExportDialog.ui
  QComboBox* FFormat;
  QComboBox* FUnit;
  QDoubleSpinBox* FSize;
  QSpinBox* FResolution;
  QSpinBox* FQuietZone;
  QLineEdit* FDark;
  QLineEdit* FLight;
  QLabel* FPixels;
  QLabel* FPreview;
  QLabel* FReadBack;
  QLabel* FCheckState;
  QLineEdit* FLogo;
  QSpinBox* FLogoSize;
  QComboBox* FModuleShape;
  QComboBox* FFinderShape;
  QCheckBox* FCaptionShown;
  QLineEdit* FCaption;
  QLineEdit* FFrameText;
  QDoubleSpinBox* FTextSize; // the caption's and the frame text's size
  QCheckBox* FTransparent;
  QFutureWatcher<TVerdict>* FFullCheck;
  int FGeneration = 0, FCheckedGeneration = -1;
  bool FFullShown = false;
  TExportOptions FCheckedOptions;
  QPushButton* FExportButton;
  QFileDialog* FSaveDialog = nullptr;
  QString FLastFile; // the last file written, for this session

  QImage FModules;
  std::string FPayload;
  TBarcodeQR_ECCLevel FLevel = eBarcodeQR_ECCLevel_Auto;
  QString FKindCaption;
  TExportUnit FShownUnit = TExportUnit::PixelsPerModule;
  int FLengthResolution = 300;
  // The width in mm that the size field shows rounded, kept exact so that switching
  // units there and back gives the value that was there.
  double FWidthMm = 0;
};
