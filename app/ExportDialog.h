// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/ExportPicture.h"

#include <QDialog>
#include <QImage>

#include <string>

class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Export symbol…": the picture's format, size, quiet zone and colours, with a preview
// and the read-back check of exactly that picture, both redone on every change. The
// choices are kept in the settings for the next export and the next run.
class TExportDialog : public QDialog {
  Q_OBJECT
public:
  explicit TExportDialog(QWidget* Parent = nullptr);

  // Shows the dialog for Modules (one pixel per module) that encode Payload; when it is
  // accepted, asks for a file name (the format's extension preset) and writes the file.
  // A failed write is reported with its reason and leaves an existing file as it was.
  void Run(const QImage& Modules, const std::string& Payload);

  // The symbol that the preview and the check show, without showing the dialog.
  void SetSymbol(const QImage& Modules, const std::string& Payload);

  // The choices as the controls hold them now; Valid is false while a colour is not
  // written #rrggbb.
  TExportOptions Options(bool* Valid = nullptr) const;

private:
  void CreateControls();
  void LoadSettings();
  void SaveSettings() const;
  void UnitChange();
  void ChooseColour(QLineEdit* Edit);
  void UpdatePicture();
  QFileDialog* SaveDialogExport();
  void WriteFile(const QString& FileName);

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
  QPushButton* FExportButton;
  QFileDialog* FSaveDialog = nullptr;

  QImage FModules;
  std::string FPayload;
  TExportUnit FShownUnit = TExportUnit::PixelsPerModule;
};
