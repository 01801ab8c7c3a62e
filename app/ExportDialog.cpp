// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ExportDialog.h"

#include "app/WindowTexts.h"
#include "barcode/ReadBack.h"
#include "barcode/SymbolStyle.h"
#include "barcode/VerdictTexts.h"
#include "ui_ExportDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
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
#include <memory>
#include <vector>

using namespace Pixmark_Main;

namespace {

constexpr int PreviewSide = 200; // the preview's side in the form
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

TExportDialog::TExportDialog(QWidget* Parent)
    : QDialog(Parent), ui(std::make_unique<Ui::TExportDialog>()) {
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

// The controls and their places come from the form; here what it cannot hold: the texts,
// which the window's catalogue translates, and the items and ranges of the picture
// pipeline.
void TExportDialog::CreateControls() {
  ui->setupUi(this);
  FFormat = ui->ComboBoxExportFormat;
  FUnit = ui->ComboBoxExportSizeUnit;
  FSize = ui->SpinBoxExportSize;
  FResolution = ui->SpinBoxExportResolution;
  FQuietZone = ui->SpinBoxExportQuietZone;
  FDark = ui->EditExportDarkColour;
  FLight = ui->EditExportLightColour;
  FPixels = ui->LabelExportPixels;
  FPreview = ui->LabelExportPreview;
  FReadBack = ui->LabelExportReadBack;
  FCheckState = ui->LabelExportCheckState;
  FLogo = ui->EditExportLogo;
  FLogoSize = ui->SpinBoxExportLogoSize;
  FModuleShape = ui->ComboBoxExportModules;
  FFinderShape = ui->ComboBoxExportFinders;
  FCaptionShown = ui->CheckBoxExportCaption;
  FCaption = ui->EditExportCaption;
  FFrameText = ui->EditExportFrameText;
  FTextSize = ui->SpinBoxExportTextSize;
  FTransparent = ui->CheckBoxExportTransparent;
  FExportButton = ui->ButtonBoxExport->button(QDialogButtonBox::Ok);
  const std::pair<QLabel*, const TResourceString*> Labels[] = {
      {ui->LabelExportFormat, &ExportFormatLabel},
      {ui->LabelExportSize, &ExportSizeLabel},
      {ui->LabelExportResolution, &ExportResolutionLabel},
      {ui->LabelExportQuietZone, &ExportQuietZoneLabel},
      {ui->LabelExportDark, &ExportDarkLabel},
      {ui->LabelExportLight, &ExportLightLabel},
      {ui->LabelExportLogo, &ExportLogoLabel},
      {ui->LabelExportLogoSize, &ExportLogoSizeLabel},
      {ui->LabelExportModules, &ExportModulesLabel},
      {ui->LabelExportFinders, &ExportFindersLabel},
      {ui->LabelExportCaption, &ExportCaptionLabel},
      {ui->LabelExportFrame, &ExportFrameLabel},
      {ui->LabelExportTextSize, &ExportTextSizeLabel}};
  for (const auto& [Label, Text] : Labels)
    Label->setText(LoadResString(*Text));

  for (const TPictureFormat& Format : ExportFormats())
    FFormat->addItem(QLatin1String(Format.Name));
  FUnit->addItem(LoadResString(ExportUnitPixels), int(TExportUnit::PixelsPerModule));
  FUnit->addItem(LoadResString(ExportUnitMillimetre), int(TExportUnit::Millimetre));
  FUnit->addItem(LoadResString(ExportUnitInch), int(TExportUnit::Inch));
  FResolution->setRange(MinExportResolution, MaxExportResolution);
  FResolution->setValue(300);
  FQuietZone->setRange(0, MaxExportQuietZone);
  FQuietZone->setValue(4);

  auto* Validator = new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("#?[0-9a-fA-F]{0,6}")), this);
  const auto ColourRow = [&](QLineEdit* Edit, QPushButton* Button, QRgb Default) {
    Edit->setText(ColourName(Default));
    Edit->setValidator(Validator);
    Button->setText(LoadResString(ExportChooseColour));
    connect(Button, &QPushButton::clicked, this, [this, Edit] { ChooseColour(Edit); });
  };
  ColourRow(FDark, ui->ButtonExportDarkColour, 0xFF000000);
  ColourRow(FLight, ui->ButtonExportLightColour, 0xFFFFFFFF);

  ui->ButtonExportLogo->setText(LoadResString(ExportChooseLogo));
  connect(ui->ButtonExportLogo, &QPushButton::clicked, this, &TExportDialog::ChooseLogo);
  // One below the smallest share: no size chosen, the logo as large as the symbol allows.
  FLogoSize->setRange(int(MinLogoShare * 100) - 1, int(MaxLogoShare * 100));
  FLogoSize->setSpecialValueText(
      LoadResString(ExportLogoSizeLargest).arg(std::lround(DefaultLogoShare * 100)));
  FLogoSize->setValue(FLogoSize->minimum());
  for (const TListEntry<TModuleShape>& Shape : ModuleShapes())
    FModuleShape->addItem(LoadResString(*Shape.Text), int(Shape.Value));
  for (const TListEntry<TFinderShape>& Shape : FinderShapes())
    FFinderShape->addItem(LoadResString(*Shape.Text), int(Shape.Value));
  FCaptionShown->setText(LoadResString(ExportCaptionShown));
  FTextSize->setRange(MinCaptionPoints, MaxCaptionPoints);
  FTextSize->setValue(DefaultCaptionPoints);
  FTransparent->setText(LoadResString(ExportTransparent));

  // The verdict's lines come and go with every change: they get the dialog's width (never
  // the width of their text, as the form has it) and room for several reasons from the
  // start, so that the dialog keeps its size and the controls their places.
  FReadBack->setMinimumHeight(FReadBack->fontMetrics().lineSpacing() * ReservedVerdictLines);
  FCheckState->setMinimumHeight(FCheckState->fontMetrics().lineSpacing());
  setStyleSheet(QStringLiteral("QLineEdit[invalid=\"true\"] { border: 2px solid #c62828; }"));
  connect(ui->ButtonBoxExport, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui->ButtonBoxExport, &QDialogButtonBox::rejected, this, &QDialog::reject);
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

void TExportDialog::SetSymbol(const QImage& Modules, const std::string& Payload) {
  FModules = Modules;
  FPayload = Payload;
  UpdatePicture();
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
