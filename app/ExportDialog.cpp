// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ExportDialog.h"

#include "barcode/ReadBack.h"
#include "translation/ResourceStrings.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>

#include <algorithm>
#include <exception>

using namespace Pixmark_Main;

namespace {

constexpr int PreviewSide = 200;

QSettings Settings() {
  return QSettings(QStringLiteral("Pixmark"), QStringLiteral("Pixmark"));
}

const QRegularExpression& ColourPattern() {
  static const QRegularExpression Pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
  return Pattern;
}

QString ColourName(QRgb Colour) {
  return QColor(Colour).name(QColor::HexRgb);
}

// The size control's range and steps for each unit.
struct TUnitRange {
  double Min, Max, Step;
  int Decimals;
};
TUnitRange RangeOf(TExportUnit Unit) {
  switch (Unit) {
  case TExportUnit::Millimetre:
    return {5, 1000, 1, 1};
  case TExportUnit::Inch:
    return {0.2, 40, 0.1, 2};
  case TExportUnit::PixelsPerModule:
    break;
  }
  return {1, 50, 1, 0};
}

const TResourceString& Verdict(TReadBack Result) {
  switch (Result) {
  case TReadBack::Readable:
    return ExportReadable;
  case TReadBack::OtherData:
    return ExportOtherData;
  case TReadBack::Inverted:
    return ExportInverted;
  case TReadBack::LowContrast:
    return ExportLowContrast;
  case TReadBack::NoQuietZone:
    return ExportNoQuietZone;
  case TReadBack::TooSmall:
    return ExportTooSmall;
  case TReadBack::NotFound:
    break;
  case TReadBack::NoReader:
    return ExportNoReader;
  }
  return ExportNotFound;
}

} // namespace

TExportDialog::TExportDialog(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("ExportDialog"));
  setWindowTitle(LoadResString(ExportDialogTitle));
  CreateControls();
  LoadSettings();
  const auto Changed = [this] { UpdatePicture(); };
  connect(FFormat, &QComboBox::currentIndexChanged, this, Changed);
  connect(FUnit, &QComboBox::currentIndexChanged, this, &TExportDialog::UnitChange);
  connect(FSize, &QDoubleSpinBox::valueChanged, this, Changed);
  connect(FResolution, &QSpinBox::valueChanged, this, Changed);
  connect(FQuietZone, &QSpinBox::valueChanged, this, Changed);
  connect(FDark, &QLineEdit::textChanged, this, Changed);
  connect(FLight, &QLineEdit::textChanged, this, Changed);
}

void TExportDialog::CreateControls() {
  const auto Named = [](QWidget* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
  };
  FFormat = new QComboBox(this);
  Named(FFormat, "ComboBoxExportFormat");
  for (const TExportFormat& Format : ExportFormats())
    FFormat->addItem(QLatin1String(Format.Name));
  FUnit = new QComboBox(this);
  Named(FUnit, "ComboBoxExportSizeUnit");
  FUnit->addItem(LoadResString(ExportUnitPixels), int(TExportUnit::PixelsPerModule));
  FUnit->addItem(LoadResString(ExportUnitMillimetre), int(TExportUnit::Millimetre));
  FUnit->addItem(LoadResString(ExportUnitInch), int(TExportUnit::Inch));
  FSize = new QDoubleSpinBox(this);
  Named(FSize, "SpinBoxExportSize");
  FResolution = new QSpinBox(this);
  Named(FResolution, "SpinBoxExportResolution");
  FResolution->setRange(MinExportResolution, MaxExportResolution);
  FResolution->setSingleStep(50);
  FResolution->setSuffix(QStringLiteral(" dpi"));
  FResolution->setValue(300);
  FQuietZone = new QSpinBox(this);
  Named(FQuietZone, "SpinBoxExportQuietZone");
  FQuietZone->setRange(0, MaxExportQuietZone);
  FQuietZone->setValue(4);

  auto* Validator = new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("#?[0-9a-fA-F]{0,6}")), this);
  const auto ColourRow = [&](QLineEdit*& Edit, const char* Name, const char* ButtonName,
                             QRgb Default) {
    Edit = new QLineEdit(ColourName(Default), this);
    Named(Edit, Name);
    Edit->setValidator(Validator);
    auto* Button = new QPushButton(LoadResString(ExportChooseColour), this);
    Named(Button, ButtonName);
    QLineEdit* Target = Edit;
    connect(Button, &QPushButton::clicked, this, [this, Target] { ChooseColour(Target); });
    auto* Row = new QHBoxLayout;
    Row->addWidget(Edit);
    Row->addWidget(Button);
    return Row;
  };
  QHBoxLayout* DarkRow =
      ColourRow(FDark, "EditExportDarkColour", "ButtonExportDarkColour", 0xFF000000);
  QHBoxLayout* LightRow =
      ColourRow(FLight, "EditExportLightColour", "ButtonExportLightColour", 0xFFFFFFFF);

  FPixels = new QLabel(this);
  Named(FPixels, "LabelExportPixels");
  FPreview = new QLabel(this);
  Named(FPreview, "LabelExportPreview");
  FPreview->setFixedSize(PreviewSide, PreviewSide);
  FPreview->setAlignment(Qt::AlignCenter);
  FReadBack = new QLabel(this);
  Named(FReadBack, "LabelExportReadBack");
  FReadBack->setWordWrap(true);

  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  FExportButton = Buttons->button(QDialogButtonBox::Ok);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* SizeRow = new QHBoxLayout;
  SizeRow->addWidget(FSize, 1);
  SizeRow->addWidget(FUnit);
  auto* Form = new QFormLayout;
  Form->addRow(LoadResString(ExportFormatLabel), FFormat);
  Form->addRow(LoadResString(ExportSizeLabel), SizeRow);
  Form->addRow(LoadResString(ExportResolutionLabel), FResolution);
  Form->addRow(QString(), FPixels);
  Form->addRow(LoadResString(ExportQuietZoneLabel), FQuietZone);
  Form->addRow(LoadResString(ExportDarkLabel), DarkRow);
  Form->addRow(LoadResString(ExportLightLabel), LightRow);
  auto* Preview = new QVBoxLayout;
  Preview->addWidget(FPreview);
  Preview->addWidget(FReadBack);
  Preview->addStretch();
  auto* Top = new QHBoxLayout;
  Top->addLayout(Form, 1);
  Top->addLayout(Preview);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Top);
  Layout->addWidget(Buttons);
}

TExportOptions TExportDialog::Options(bool* Valid) const {
  TExportOptions Options;
  Options.Format = FFormat->currentIndex();
  Options.Unit = static_cast<TExportUnit>(FUnit->currentData().toInt());
  Options.Size = FSize->value();
  Options.Resolution = FResolution->value();
  Options.QuietZone = FQuietZone->value();
  const bool Colours = ColourPattern().match(FDark->text()).hasMatch() &&
                       ColourPattern().match(FLight->text()).hasMatch();
  if (Colours) {
    Options.Dark = QColor(FDark->text()).rgb();
    Options.Light = QColor(FLight->text()).rgb();
  }
  if (Valid)
    *Valid = Colours;
  return Options;
}

// Stored values out of range are clamped by the controls; unknown ones keep the defaults.
void TExportDialog::LoadSettings() {
  QSettings Stored = Settings();
  Stored.beginGroup(QStringLiteral("Export"));
  const int Format = FFormat->findText(Stored.value(QStringLiteral("Format")).toString());
  if (Format >= 0)
    FFormat->setCurrentIndex(Format);
  const int Unit = FUnit->findData(Stored.value(QStringLiteral("Unit"), 0).toInt());
  FShownUnit = static_cast<TExportUnit>(FUnit->itemData(std::max(Unit, 0)).toInt());
  FUnit->setCurrentIndex(std::max(Unit, 0));
  const TUnitRange Range = RangeOf(FShownUnit);
  FSize->setRange(Range.Min, Range.Max);
  FSize->setDecimals(Range.Decimals);
  FSize->setSingleStep(Range.Step);
  FSize->setValue(Stored.value(QStringLiteral("Size"), 8.0).toDouble());
  FResolution->setValue(Stored.value(QStringLiteral("Resolution"), 300).toInt());
  FResolution->setEnabled(FShownUnit != TExportUnit::PixelsPerModule);
  FQuietZone->setValue(Stored.value(QStringLiteral("QuietZone"), 4).toInt());
  for (QLineEdit* Edit : {FDark, FLight}) {
    const QString Colour =
        Stored.value(Edit == FDark ? QStringLiteral("Dark") : QStringLiteral("Light")).toString();
    if (ColourPattern().match(Colour).hasMatch())
      Edit->setText(Colour.toLower());
  }
}

void TExportDialog::SaveSettings() const {
  QSettings Stored = Settings();
  Stored.beginGroup(QStringLiteral("Export"));
  Stored.setValue(QStringLiteral("Format"), FFormat->currentText());
  Stored.setValue(QStringLiteral("Unit"), FUnit->currentData().toInt());
  Stored.setValue(QStringLiteral("Size"), FSize->value());
  Stored.setValue(QStringLiteral("Resolution"), FResolution->value());
  Stored.setValue(QStringLiteral("QuietZone"), FQuietZone->value());
  Stored.setValue(QStringLiteral("Dark"), FDark->text());
  Stored.setValue(QStringLiteral("Light"), FLight->text());
}

// A new unit keeps the picture's width: 5 cm stay 5 cm as inches, and pixels per module
// become the width that they give.
void TExportDialog::UnitChange() {
  TExportOptions Before = Options();
  Before.Unit = FShownUnit;
  const TExportSize Was = ExportSize(std::max(FModules.width(), 21), Before);
  FShownUnit = static_cast<TExportUnit>(FUnit->currentData().toInt());
  const TUnitRange Range = RangeOf(FShownUnit);
  const double Value = FShownUnit == TExportUnit::Millimetre ? Was.WidthMm
                       : FShownUnit == TExportUnit::Inch     ? Was.WidthMm / 25.4
                                                             : Was.ModulePixels;
  const QSignalBlocker Quiet(FSize);
  FSize->setRange(Range.Min, Range.Max);
  FSize->setDecimals(Range.Decimals);
  FSize->setSingleStep(Range.Step);
  FSize->setValue(Value);
  FResolution->setEnabled(FShownUnit != TExportUnit::PixelsPerModule);
  UpdatePicture();
}

void TExportDialog::ChooseColour(QLineEdit* Edit) {
  const QColor Chosen = QColorDialog::getColor(QColor(Edit->text()), this);
  if (Chosen.isValid())
    Edit->setText(Chosen.name(QColor::HexRgb));
}

void TExportDialog::UpdatePicture() {
  bool Valid = false;
  const TExportOptions Chosen = Options(&Valid);
  const TExportSize Size = ExportSize(FModules.width(), Chosen);
  const bool Raster = Chosen.FileFormat().Kind == TExportKind::Raster;
  const bool TooLarge = Raster && Size.TooLarge();
  FPixels->setText(TooLarge ? LoadResString(ExportTooLarge).arg(MaxRasterSide)
                            : LoadResString(ExportPictureSize)
                                  .arg(Size.Pixels)
                                  .arg(QLocale().toString(Size.WidthMm, 'f', 1)));
  FExportButton->setEnabled(Valid && !TooLarge && !FModules.isNull());
  if (FModules.isNull())
    return;
  if (!Valid) {
    FPreview->clear();
    FReadBack->setText(QStringLiteral("⚠ ") + LoadResString(ExportBadColour));
    return;
  }
  const QImage Picture = ExportPreview(FModules, Chosen);
  // Scaled in colour: a two-colour picture would be dithered back to two colours.
  FPreview->setPixmap(
      QPixmap::fromImage(Picture.convertToFormat(QImage::Format_RGB32)
                             .scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio,
                                     Picture.width() > PreviewSide ? Qt::SmoothTransformation
                                                                   : Qt::FastTransformation)));
  const TReadBack Result = CheckReadBack(Picture, FPayload, Chosen, FModules.width());
  FReadBack->setText((Result == TReadBack::Readable ? QStringLiteral("✓ ") : QStringLiteral("⚠ ")) +
                     LoadResString(Verdict(Result)));
}

QFileDialog* TExportDialog::SaveDialogExport() {
  if (!FSaveDialog) {
    FSaveDialog = new QFileDialog(this);
    FSaveDialog->setObjectName(QStringLiteral("SaveDialogExport"));
    FSaveDialog->setWindowTitle(LoadResString(SaveDialogTitle));
    FSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    FSaveDialog->setFileMode(QFileDialog::AnyFile);
  }
  return FSaveDialog;
}

void TExportDialog::SetSymbol(const QImage& Modules, const std::string& Payload) {
  FModules = Modules;
  FPayload = Payload;
  UpdatePicture();
}

void TExportDialog::Run(const QImage& Modules, const std::string& Payload) {
  SetSymbol(Modules, Payload);
  const int Answer = exec();
  if (Answer != QDialog::Accepted)
    return;
  SaveSettings();
  const TExportFormat& Format = Options().FileFormat();
  QFileDialog* Dialog = SaveDialogExport();
  Dialog->setNameFilters({QStringLiteral("%1 (*.%2)")
                              .arg(QLatin1String(Format.Name), QLatin1String(Format.Extension))});
  Dialog->setDefaultSuffix(QLatin1String(Format.Extension));
  Dialog->selectFile(QStringLiteral("qr-code.") + QLatin1String(Format.Extension));
  if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
    return;
  WriteFile(Dialog->selectedFiles().first());
}

void TExportDialog::WriteFile(const QString& FileName) {
  try {
    WriteExportFile(FModules, Options(), FileName);
  } catch (const std::exception& Error) {
    QMessageBox Box(QMessageBox::Warning, LoadResString(ExportDialogTitle),
                    LoadResString(ExportFailed), QMessageBox::Ok, parentWidget());
    Box.setObjectName(QStringLiteral("ExportFailedBox"));
    Box.setInformativeText(QString::fromStdString(Error.what()));
    Box.exec();
  }
}
