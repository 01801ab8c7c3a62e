// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ExportDialog.h"

#include "app/SaveDialog.h"
#include "app/WindowTexts.h"
#include "barcode/ReadBack.h"
#include "barcode/SymbolStyle.h"
#include "barcode/VerdictTexts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QThreadPool>

#include <QStyle>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

using namespace Pixmark_Main;

namespace {

constexpr int PreviewSide = 200;
// The verdict lines that the dialog has room for without growing: three reasons, one of
// them wrapped.
constexpr int ReservedVerdictLines = 4;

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

constexpr double MmPerInch = 25.4;

QString Decimal(double Value, int Decimals) {
  return QLocale().toString(Value, 'f', Decimals);
}

// A field whose colour is not #rrggbb gets a red frame.
void MarkColour(QLineEdit* Edit, bool Valid) {
  if (Edit->property("invalid").toBool() == !Valid)
    return;
  Edit->setProperty("invalid", !Valid);
  Edit->style()->unpolish(Edit);
  Edit->style()->polish(Edit);
}

} // namespace

TExportDialog::TExportDialog(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("ExportDialog"));
  setWindowTitle(LoadResString(ExportDialogTitle));
  CreateControls();
  KeepWidthForEveryUnit();
  LoadSettings();
  const auto Changed = [this] { UpdatePicture(); };
  connect(FFormat, &QComboBox::currentIndexChanged, this, Changed);
  connect(FUnit, &QComboBox::currentIndexChanged, this, &TExportDialog::UnitChange);
  connect(FSize, &QDoubleSpinBox::valueChanged, this, Changed);
  connect(FResolution, &QSpinBox::valueChanged, this, &TExportDialog::ResolutionChange);
  connect(FQuietZone, &QSpinBox::valueChanged, this, Changed);
  connect(FDark, &QLineEdit::textChanged, this, Changed);
  connect(FLight, &QLineEdit::textChanged, this, Changed);
  connect(FLogo, &QLineEdit::textChanged, this, Changed);
  connect(FLogoSize, &QSpinBox::valueChanged, this, Changed);
  connect(FModuleShape, &QComboBox::currentIndexChanged, this, Changed);
  connect(FFinderShape, &QComboBox::currentIndexChanged, this, Changed);
  connect(FCaptionShown, &QCheckBox::toggled, this, [this](bool On) {
    FCaption->setEnabled(On);
    UpdatePicture();
  });
  connect(FCaption, &QLineEdit::textChanged, this, Changed);
  connect(FFrameText, &QLineEdit::textChanged, this, Changed);
  connect(FTextSize, &QDoubleSpinBox::valueChanged, this, Changed);
  connect(FTransparent, &QCheckBox::toggled, this, Changed);
  FFullCheck = new QFutureWatcher<TVerdict>(this);
  connect(FFullCheck, &QFutureWatcher<TVerdict>::finished, this, &TExportDialog::FullVerdictReady);
}

// A check still running only reads its own copies; it is waited for so that it never
// outlives the reader module's users.
TExportDialog::~TExportDialog() {
  FFullCheck->waitForFinished();
}

void TExportDialog::SetContext(TBarcodeQR_ECCLevel Level, const QString& KindCaption) {
  FLevel = Level;
  FKindCaption = KindCaption;
  FCaption->setPlaceholderText(KindCaption);
}

QImage TExportDialog::StyledModules() const {
  TSymbolStyle Style;
  Style.LogoFile = FLogo->text();
  const TBarcodeQR_ECCLevel Level = StyledLevel(FLevel, Style);
  if (Level == FLevel || FModules.isNull())
    return FModules;
  TBarcodeQR Barcode;
  Barcode.SetText(FPayload);
  Barcode.SetECCLevel(Level);
  const QImage AtLevel = Barcode.GetModules();
  return AtLevel.isNull() ? FModules : AtLevel;
}

void TExportDialog::ChooseLogo() {
  const QString File = QFileDialog::getOpenFileName(this, LoadResString(ExportLogoLabel),
                                                    FLogo->text(), LoadResString(ExportLogoFilter));
  if (!File.isEmpty())
    FLogo->setText(File);
}

void TExportDialog::CreateControls() {
  const auto Named = [](QWidget* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
  };
  FFormat = new QComboBox(this);
  Named(FFormat, "ComboBoxExportFormat");
  for (const TPictureFormat& Format : ExportFormats())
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

  FLogo = new QLineEdit(this);
  Named(FLogo, "EditExportLogo");
  FLogo->setClearButtonEnabled(true);
  auto* LogoButton = new QPushButton(LoadResString(ExportChooseLogo), this);
  Named(LogoButton, "ButtonExportLogo");
  connect(LogoButton, &QPushButton::clicked, this, &TExportDialog::ChooseLogo);
  auto* LogoRow = new QHBoxLayout;
  LogoRow->addWidget(FLogo);
  LogoRow->addWidget(LogoButton);
  FLogoSize = new QSpinBox(this);
  Named(FLogoSize, "SpinBoxExportLogoSize");
  // One below the smallest share: no size chosen, the logo as large as the symbol allows.
  FLogoSize->setRange(int(MinLogoShare * 100) - 1, int(MaxLogoShare * 100));
  FLogoSize->setSpecialValueText(
      LoadResString(ExportLogoSizeLargest).arg(std::lround(DefaultLogoShare * 100)));
  FLogoSize->setSuffix(QStringLiteral(" %"));
  FLogoSize->setValue(FLogoSize->minimum());
  FModuleShape = new QComboBox(this);
  Named(FModuleShape, "ComboBoxExportModules");
  for (const TListEntry<TModuleShape>& Shape : ModuleShapes())
    FModuleShape->addItem(LoadResString(*Shape.Text), int(Shape.Value));
  FFinderShape = new QComboBox(this);
  Named(FFinderShape, "ComboBoxExportFinders");
  for (const TListEntry<TFinderShape>& Shape : FinderShapes())
    FFinderShape->addItem(LoadResString(*Shape.Text), int(Shape.Value));
  FCaptionShown = new QCheckBox(LoadResString(ExportCaptionShown), this);
  Named(FCaptionShown, "CheckBoxExportCaption");
  FCaption = new QLineEdit(this);
  Named(FCaption, "EditExportCaption");
  FCaption->setEnabled(false);
  auto* CaptionRow = new QHBoxLayout;
  CaptionRow->addWidget(FCaptionShown);
  CaptionRow->addWidget(FCaption, 1);
  FFrameText = new QLineEdit(this);
  Named(FFrameText, "EditExportFrameText");
  FTextSize = new QDoubleSpinBox(this);
  Named(FTextSize, "SpinBoxExportTextSize");
  FTextSize->setRange(MinCaptionPoints, MaxCaptionPoints);
  FTextSize->setDecimals(1);
  FTextSize->setSuffix(QStringLiteral(" pt"));
  FTextSize->setValue(DefaultCaptionPoints);
  FTransparent = new QCheckBox(LoadResString(ExportTransparent), this);
  Named(FTransparent, "CheckBoxExportTransparent");

  FPixels = new QLabel(this);
  Named(FPixels, "LabelExportPixels");
  // Wrapped, so that a longer size text does not widen the dialog.
  FPixels->setWordWrap(true);
  FPreview = new QLabel(this);
  Named(FPreview, "LabelExportPreview");
  FPreview->setFixedSize(PreviewSide, PreviewSide);
  FPreview->setAlignment(Qt::AlignCenter);
  FReadBack = new QLabel(this);
  Named(FReadBack, "LabelExportReadBack");
  FReadBack->setWordWrap(true);
  FReadBack->setTextFormat(Qt::PlainText);
  FCheckState = new QLabel(this);
  Named(FCheckState, "LabelExportCheckState");
  FCheckState->setWordWrap(true);
  FCheckState->setEnabled(false);
  // The verdict's lines come and go with every change: they get the dialog's width (never
  // the width of their text) and room for several reasons from the start, so that the
  // dialog keeps its size and the controls their places.
  for (const auto& [Label, Lines] :
       {std::pair{FReadBack, ReservedVerdictLines}, {FCheckState, 1}}) {
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    Label->setMinimumHeight(Label->fontMetrics().lineSpacing() * Lines);
  }
  setStyleSheet(QStringLiteral("QLineEdit[invalid=\"true\"] { border: 2px solid #c62828; }"));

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
  Form->addRow(QString(), FTransparent);
  Form->addRow(LoadResString(ExportLogoLabel), LogoRow);
  Form->addRow(LoadResString(ExportLogoSizeLabel), FLogoSize);
  Form->addRow(LoadResString(ExportModulesLabel), FModuleShape);
  Form->addRow(LoadResString(ExportFindersLabel), FFinderShape);
  Form->addRow(LoadResString(ExportCaptionLabel), CaptionRow);
  Form->addRow(LoadResString(ExportFrameLabel), FFrameText);
  Form->addRow(LoadResString(ExportTextSizeLabel), FTextSize);
  auto* Preview = new QVBoxLayout;
  Preview->addWidget(FPreview);
  Preview->addStretch();
  auto* Top = new QHBoxLayout;
  Top->addLayout(Form, 1);
  Top->addLayout(Preview);
  // The verdict below both, across the dialog: a reason a line, however many there are.
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Top);
  Layout->addWidget(FReadBack);
  Layout->addWidget(FCheckState);
  // Room that a longer verdict once took stays below it, not between the controls.
  Layout->addStretch(1);
  Layout->addWidget(Buttons);
}

// The size field as wide as its widest unit needs, so that the dialog keeps its width
// when the unit changes.
void TExportDialog::KeepWidthForEveryUnit() {
  int Widest = 0;
  for (const TExportUnit Unit :
       {TExportUnit::PixelsPerModule, TExportUnit::Millimetre, TExportUnit::Inch}) {
    const TUnitRange Range = RangeOf(Unit);
    FSize->setRange(Range.Min, Range.Max);
    FSize->setDecimals(Range.Decimals);
    Widest = std::max(Widest, FSize->sizeHint().width());
  }
  FSize->setMinimumWidth(Widest);
}

TExportOptions TExportDialog::Options(bool* Valid) const {
  TExportOptions Options;
  Options.Format = FFormat->currentIndex();
  Options.Unit = static_cast<TExportUnit>(FUnit->currentData().toInt());
  Options.Size = FSize->value();
  Options.Resolution = FLengthResolution;
  Options.QuietZone = FQuietZone->value();
  const bool Colours = ColourPattern().match(FDark->text()).hasMatch() &&
                       ColourPattern().match(FLight->text()).hasMatch();
  if (Colours) {
    Options.Dark = QColor(FDark->text()).rgb();
    Options.Light = QColor(FLight->text()).rgb();
  }
  if (Valid)
    *Valid = Colours;
  TSymbolStyle& Style = Options.Style;
  Style.LogoFile = FLogo->text().trimmed();
  Style.LogoShareChosen = FLogoSize->value() != FLogoSize->minimum();
  Style.LogoShare = Style.LogoShareChosen ? FLogoSize->value() / 100.0 : DefaultLogoShare;
  Style.Modules = static_cast<TModuleShape>(FModuleShape->currentData().toInt());
  Style.Finders = static_cast<TFinderShape>(FFinderShape->currentData().toInt());
  if (FCaptionShown->isChecked())
    Style.Caption = FCaption->text().isEmpty() ? FKindCaption : FCaption->text();
  Style.FrameText = FFrameText->text();
  Style.CaptionPoints = FTextSize->value();
  Style.TransparentLight = FTransparent->isChecked();
  return Options;
}

// Stored values out of range are clamped by the controls; unknown ones keep the defaults.
void TExportDialog::LoadSettings() {
  QSettings Stored = Settings();
  Stored.beginGroup(QStringLiteral("Export"));
  // Every control from what is stored or its default: a run that writes nothing puts the
  // stored choices back this way.
  FFormat->setCurrentIndex(
      std::max(FFormat->findText(Stored.value(QStringLiteral("Format")).toString()), 0));
  const int Unit = std::max(FUnit->findData(Stored.value(QStringLiteral("Unit"), 0).toInt()), 0);
  FUnit->setCurrentIndex(Unit);
  ShowUnit(Unit);
  FSize->setValue(Stored.value(QStringLiteral("Size"), 8.0).toDouble());
  FLengthResolution = std::clamp(Stored.value(QStringLiteral("Resolution"), 300).toInt(),
                                 MinExportResolution, MaxExportResolution);
  ShowResolution();
  FQuietZone->setValue(Stored.value(QStringLiteral("QuietZone"), 4).toInt());
  for (QLineEdit* Edit : {FDark, FLight}) {
    const bool Dark = Edit == FDark;
    const QString Colour =
        Stored.value(Dark ? QStringLiteral("Dark") : QStringLiteral("Light")).toString();
    Edit->setText(ColourPattern().match(Colour).hasMatch()
                      ? Colour.toLower()
                      : ColourName(Dark ? 0xFF000000 : 0xFFFFFFFF));
  }
  FLogo->setText(Stored.value(QStringLiteral("Logo")).toString());
  FLogoSize->setValue(Stored.value(QStringLiteral("LogoSize"), FLogoSize->minimum()).toInt());
  const auto Modules = ModuleShapeFor(Stored.value(QStringLiteral("Modules")).toString());
  FModuleShape->setCurrentIndex(
      FModuleShape->findData(int(Modules.value_or(TModuleShape::Square))));
  const auto Finders = FinderShapeFor(Stored.value(QStringLiteral("Finders")).toString());
  FFinderShape->setCurrentIndex(
      FFinderShape->findData(int(Finders.value_or(TFinderShape::Square))));
  FCaptionShown->setChecked(Stored.value(QStringLiteral("CaptionShown"), false).toBool());
  FCaption->setEnabled(FCaptionShown->isChecked());
  FCaption->setText(Stored.value(QStringLiteral("Caption")).toString());
  FFrameText->setText(Stored.value(QStringLiteral("FrameText")).toString());
  FTextSize->setValue(Stored.value(QStringLiteral("TextPoints"), DefaultCaptionPoints).toDouble());
  FTransparent->setChecked(Stored.value(QStringLiteral("Transparent"), false).toBool());
}

void TExportDialog::SaveSettings() const {
  QSettings Stored = Settings();
  Stored.beginGroup(QStringLiteral("Export"));
  Stored.setValue(QStringLiteral("Format"), FFormat->currentText());
  Stored.setValue(QStringLiteral("Unit"), FUnit->currentData().toInt());
  Stored.setValue(QStringLiteral("Size"), FSize->value());
  Stored.setValue(QStringLiteral("Resolution"), FLengthResolution);
  Stored.setValue(QStringLiteral("QuietZone"), FQuietZone->value());
  Stored.setValue(QStringLiteral("Dark"), FDark->text());
  Stored.setValue(QStringLiteral("Light"), FLight->text());
  Stored.setValue(QStringLiteral("Logo"), FLogo->text());
  Stored.setValue(QStringLiteral("LogoSize"), FLogoSize->value());
  Stored.setValue(QStringLiteral("Modules"),
                  QLatin1String(ModuleShapeName(
                      static_cast<TModuleShape>(FModuleShape->currentData().toInt()))));
  Stored.setValue(QStringLiteral("Finders"),
                  QLatin1String(FinderShapeName(
                      static_cast<TFinderShape>(FFinderShape->currentData().toInt()))));
  Stored.setValue(QStringLiteral("CaptionShown"), FCaptionShown->isChecked());
  Stored.setValue(QStringLiteral("Caption"), FCaption->text());
  Stored.setValue(QStringLiteral("FrameText"), FFrameText->text());
  Stored.setValue(QStringLiteral("TextPoints"), FTextSize->value());
  Stored.setValue(QStringLiteral("Transparent"), FTransparent->isChecked());
}

// The size field's range and steps for the unit at UnitIndex; its value is the caller's.
void TExportDialog::ShowUnit(int UnitIndex) {
  FShownUnit = static_cast<TExportUnit>(FUnit->itemData(UnitIndex).toInt());
  const TUnitRange Range = RangeOf(FShownUnit);
  const QSignalBlocker Quiet(FSize);
  FSize->setRange(Range.Min, Range.Max);
  FSize->setDecimals(Range.Decimals);
  FSize->setSingleStep(Range.Step);
}

// The resolution field holds the resolution that the figures and the file use: the
// chosen one for a raster of a length, ScreenResolution for pixels per module. A vector
// file has no resolution, so there it changes nothing and is disabled.
void TExportDialog::ShowResolution() {
  const bool Length = FShownUnit != TExportUnit::PixelsPerModule;
  const bool Raster = Options().FileFormat().Kind == TPictureKind::Raster;
  const QSignalBlocker Quiet(FResolution);
  FResolution->setValue(Length ? FLengthResolution : ScreenResolution);
  FResolution->setEnabled(Length && Raster);
}

void TExportDialog::ResolutionChange(int Value) {
  if (FShownUnit != TExportUnit::PixelsPerModule)
    FLengthResolution = Value;
  UpdatePicture();
}

int TExportDialog::ModulesAcross() const {
  return std::max(FModules.width(), 21) + 2 * FQuietZone->value();
}

// The picture's width in mm that Value in Unit stands for.
double TExportDialog::ExactMm(TExportUnit Unit, double Value) const {
  switch (Unit) {
  case TExportUnit::Millimetre:
    return Value;
  case TExportUnit::Inch:
    return Value * MmPerInch;
  case TExportUnit::PixelsPerModule:
    break;
  }
  return Value * ModulesAcross() * MmPerInch / ScreenResolution;
}

// A new unit keeps the picture's physical width: 5 cm stay 5 cm as inches, pixels per
// module become the width that they give on a screen, and back again gives the value
// that was there.
void TExportDialog::UnitChange() {
  const TExportUnit Was = FShownUnit;
  const double Shown = FSize->value();
  const auto InUnit = [this](TExportUnit Unit, double Mm) {
    const double Value = Unit == TExportUnit::Millimetre ? Mm
                         : Unit == TExportUnit::Inch
                             ? Mm / MmPerInch
                             : Mm / MmPerInch * ScreenResolution / ModulesAcross();
    const double Scale = std::pow(10.0, RangeOf(Unit).Decimals);
    return std::round(Value * Scale) / Scale;
  };
  // The field shows the kept width rounded unless the user has typed since.
  if (!(FWidthMm > 0 && std::abs(InUnit(Was, FWidthMm) - Shown) < 1e-9))
    FWidthMm = ExactMm(Was, Shown);
  ShowUnit(FUnit->currentIndex());
  {
    const QSignalBlocker Quiet(FSize);
    FSize->setValue(InUnit(FShownUnit, FWidthMm));
  }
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
  MarkColour(FDark, ColourPattern().match(FDark->text()).hasMatch());
  MarkColour(FLight, ColourPattern().match(FLight->text()).hasMatch());
  ShowResolution();
  const QImage Modules = StyledModules();
  const TExportSize Size = ExportSize(Modules.width(), Chosen);
  const bool Written = Chosen.Unit != TExportUnit::PixelsPerModule &&
                       std::abs(Size.WidthMm - Size.RequestedMm) >= 0.05;
  // A caption or a frame makes the picture taller than wide.
  const bool Tall = Size.ModulesHigh != Size.Modules;
  FPixels->setText(
      Tall && Size.Vector ? LoadResString(ExportTallVectorSize)
                                .arg(Decimal(Size.WidthMm, 1), Decimal(Size.HeightMm, 1))
      : Tall ? LoadResString(ExportTallPictureSize)
                   .arg(Size.Pixels)
                   .arg(Size.PixelsHigh)
                   .arg(Decimal(Size.WidthMm, 1), Decimal(Size.HeightMm, 1))
      : Size.Vector ? LoadResString(ExportVectorSize).arg(Decimal(Size.WidthMm, 1))
      : Written     ? LoadResString(ExportSizeWritten)
                      .arg(Size.Pixels)
                      .arg(Decimal(Size.RequestedMm, 1), Decimal(Size.WidthMm, 1))
                : LoadResString(ExportPictureSize).arg(Size.Pixels).arg(Decimal(Size.WidthMm, 1)));
  FExportButton->setEnabled(Valid && !Size.TooLarge() && !FModules.isNull());
  if (FModules.isNull())
    return;
  if (!Valid) {
    // The last preview stays: the field's frame shows what is wrong.
    FReadBack->setText(QStringLiteral("⚠ ") + LoadResString(ExportBadColour));
    return;
  }
  const QString Problem =
      Chosen.Style.Plain()
          ? QString()
          : ExportProblem(Modules, Chosen, Chosen.FileFormat()).Said(LoadResString);
  ++FGeneration;
  FFullShown = false;
  if (!Problem.isEmpty()) {
    // The last preview stays; nothing can be written as chosen.
    FExportButton->setEnabled(false);
    FReadBack->setText(QStringLiteral("⚠ ") + Problem);
    FCheckState->clear();
    return;
  }
  // At once: the picture and the quick verdict; the full one from a worker thread.
  ShowVerdict(CheckExport(Modules, FPayload, Chosen, TCheckDepth::Quick), Chosen, false);
  FCheckState->setText(LoadResString(ExportChecking));
  FCheckedOptions = Chosen;
  const int Generation = FGeneration;
  auto Promise = std::make_shared<QPromise<TVerdict>>();
  FFullCheck->setFuture(Promise->future());
  FFullCheck->setProperty("generation", Generation);
  const std::string Payload = FPayload;
  QThreadPool::globalInstance()->start([Promise, Modules, Payload, Chosen] {
    Promise->start();
    Promise->addResult(CheckExport(Modules, Payload, Chosen));
    Promise->finish();
  });
}

void TExportDialog::ShowVerdict(const TVerdict& Verdict, const TExportOptions& Chosen, bool Full) {
  const QImage& Picture = Verdict.Picture;
  // Scaled in colour: a two-colour picture would be dithered back to two colours.
  if (!Full && !Picture.isNull())
    FPreview->setPixmap(
        QPixmap::fromImage(Picture.convertToFormat(QImage::Format_RGB32)
                               .scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio,
                                       Picture.width() > PreviewSide ? Qt::SmoothTransformation
                                                                     : Qt::FastTransformation)));
  QStringList Lines;
  for (const QString& Sentence : VerdictSentences(Verdict, Chosen, LoadResString))
    Lines << QStringLiteral("⚠ ") + Sentence;
  if (Lines.isEmpty())
    Lines << QStringLiteral("✓ ") + LoadResString(ExportReadable);
  FReadBack->setText(Lines.join(QLatin1Char('\n')));
}

void TExportDialog::FullVerdictReady() {
  if (FFullCheck->property("generation").toInt() != FGeneration ||
      FFullCheck->future().resultCount() == 0)
    return;
  ShowVerdict(FFullCheck->future().result(), FCheckedOptions, true);
  FCheckState->setText(LoadResString(ExportChecked));
  FFullShown = true;
}

QFileDialog* TExportDialog::SaveDialogExport() {
  if (!FSaveDialog)
    FSaveDialog = NewSaveDialog(this, "SaveDialogExport");
  return FSaveDialog;
}

void TExportDialog::SetSymbol(const QImage& Modules, const std::string& Payload) {
  FModules = Modules;
  FPayload = Payload;
  UpdatePicture();
}

QString TExportDialog::Run(const QImage& Modules, const std::string& Payload) {
  SetSymbol(Modules, Payload);
  const QString Written = ExportOnce();
  if (Written.isEmpty())
    StoredChoices();
  return Written;
}

void TExportDialog::StoredChoices() {
  {
    // As at construction, without the handlers that react to each change.
    const QList<QWidget*> Controls = findChildren<QWidget*>();
    std::vector<std::unique_ptr<QSignalBlocker>> Quiet;
    for (QWidget* Control : Controls)
      Quiet.push_back(std::make_unique<QSignalBlocker>(Control));
    FWidthMm = 0;
    LoadSettings();
  }
  UpdatePicture();
}

// A file dialog cancelled, or a write that failed, comes back to the dialog as it was, so
// that nothing chosen is lost for want of a file name.
QString TExportDialog::ExportOnce() {
  while (exec() == QDialog::Accepted) {
    const TPictureFormat& Format = Options().FileFormat();
    QFileDialog* Dialog = SaveDialogExport();
    Dialog->setNameFilters({QStringLiteral("%1 (*.%2)")
                                .arg(QLatin1String(Format.Name), QLatin1String(Format.Extension))});
    Dialog->setDefaultSuffix(QLatin1String(Format.Extension));
    // The last file's name and folder with this format's extension, else "qr-code".
    const QString Name =
        FLastFile.isEmpty() ? QStringLiteral("qr-code") : QFileInfo(FLastFile).completeBaseName();
    const QString File = Name + QLatin1Char('.') + QLatin1String(Format.Extension);
    Dialog->selectFile(FLastFile.isEmpty() ? File : QFileInfo(FLastFile).dir().filePath(File));
    if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
      continue;
    const QString FileName = Dialog->selectedFiles().first();
    if (!WriteFile(FileName))
      continue;
    SaveSettings();
    FLastFile = FileName;
    return FileName;
  }
  return {};
}

bool TExportDialog::WriteFile(const QString& FileName) {
  try {
    WriteExportFile(StyledModules(), Options(), FileName);
    return true;
  } catch (const std::exception& Error) {
    QMessageBox Box(QMessageBox::Warning, LoadResString(ExportDialogTitle),
                    LoadResString(ExportFailed).arg(QDir::toNativeSeparators(FileName)),
                    QMessageBox::Ok, parentWidget());
    Box.setObjectName(QStringLiteral("ExportFailedBox"));
    const auto* Picture = dynamic_cast<const TPictureError*>(&Error);
    Box.setInformativeText(Picture ? Picture->Reason() : QString::fromStdString(Error.what()));
    Box.exec();
    return false;
  }
}
