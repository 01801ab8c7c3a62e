// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Pixmark_Main.h"

#include "app/ExportDialog.h"
#include "app/FieldText.h"
#include "app/PageTabs.h"
#include "app/PasteLimit.h"
#include "app/StoredTexts.h"
#include "barcode/BarcodeQR.h"
#include "barcode/PictureFile.h"
#include "barcode/SymbolPicture.h"
#include "content/CallContent.h"
#include "content/CodeContent.h"
#include "content/ContactContent.h"
#include "content/EventContent.h"
#include "content/GeoContent.h"
#include "content/WiFiContent.h"
#include "translation/ResourceStrings.h"
#include "ui_Pixmark_Main.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>

using namespace Pixmark_Main;

// Q_INIT_RESOURCE names a global function, so it cannot be called inside a namespace.
static void LoadIconResource() {
  Q_INIT_RESOURCE(icons);
}

namespace {

const std::string StartupText = "Pixmark Version 0.1.0\r\n"
                                "Copyright (C) 2026 the Pixmark authors\r\n"
                                "Homepage: https://pixmark.example.org\r\n"
                                "Contact: pixmark@example.org";

constexpr int Margin = 20;
constexpr int StatusMilliseconds = 4000;

const char* const WebPrefix = "http://";
const char* const StorePrefix = "market://details?id=";

QString LevelLetter(TBarcodeQR_ECCLevel Level) {
  switch (Level) {
  case eBarcodeQR_ECCLevel_L:
    return QStringLiteral("L");
  case eBarcodeQR_ECCLevel_M:
    return QStringLiteral("M");
  case eBarcodeQR_ECCLevel_Q:
    return QStringLiteral("Q");
  case eBarcodeQR_ECCLevel_H:
    return QStringLiteral("H");
  case eBarcodeQR_ECCLevel_Auto:
    break;
  }
  return {};
}

// The window's icon from the resource's sizes (":/icons/<size>/<name>.png") up to 64
// pixels: title bars and task switchers show no more, and larger ones come from the
// installed icon theme. Read as PNG with no guessing: otherwise Qt loads every image
// plugin at start-up to ask whether it knows the file.
QIcon ProgramIcon() {
  constexpr int LargestWindowIcon = 64;
  LoadIconResource();
  QIcon Icon;
  for (const QFileInfo& Size : QDir(QStringLiteral(":/icons")).entryInfoList())
    for (const QFileInfo& File : QDir(Size.filePath()).entryInfoList()) {
      if (Size.fileName().toInt() > LargestWindowIcon)
        continue;
      QImageReader Reader(File.filePath(), "png");
      Reader.setAutoDetectImageFormat(false);
      Icon.addPixmap(QPixmap::fromImage(Reader.read()));
    }
  return Icon;
}

// A format's description in the current language: the file type whose English text it
// is, else the English text itself.
QString FileTypeText(const char* Description) {
  for (const TResourceString* Type : {&FileTypeBitmaps, &FileTypePixmap, &FileTypePng, &FileTypePnm,
                                      &FileTypeJpeg, &FileTypeTiff, &FileTypeSvg})
    if (std::strcmp(Type->Text, Description) == 0)
      return LoadResString(*Type);
  return QString::fromLatin1(Description);
}

// The save dialog's file types; the extension of the name it returns picks the writer.
QStringList SavePictureFilters() {
  QStringList Filters, All;
  for (const TPictureFormat& Format : PictureFormats()) {
    QStringList Patterns;
    for (const QString& Extension : QString::fromLatin1(Format.Extensions).split(QLatin1Char(' ')))
      Patterns << QStringLiteral("*.") + Extension;
    All << Patterns;
    Filters << QStringLiteral("%1 (%2)").arg(FileTypeText(Format.Description), Patterns.join(' '));
  }
  Filters.prepend(QStringLiteral("%1 (%2)").arg(LoadResString(FileTypeGraphic), All.join(' ')));
  Filters << QStringLiteral("%1 (*.*)").arg(LoadResString(FileTypeAll));
  return Filters;
}

// The first extension of the format that Filter lists alone; empty for "Graphic" and
// "All files".
QString FilterSuffix(const QString& Filter) {
  const int Index = SavePictureFilters().indexOf(Filter) - 1;
  if (Index < 0 || Index >= int(PictureFormats().size()))
    return {};
  return QString::fromLatin1(PictureFormats()[Index].Extensions).section(QLatin1Char(' '), 0, 0);
}

} // namespace

TPixmarkForm::TPixmarkForm(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TPixmarkForm>()) {
  ui->setupUi(this);
  LimitFieldLengths(this);
  move(368, 150);
  CreateActions();
  TranslateStoredTexts(this);
  setWindowIcon(ProgramIcon());
  QFont LevelFont(QStringLiteral("Sans"));
  LevelFont.setPixelSize(24);
  LevelFont.setBold(true);
  ui->LabelECCLevel->setFont(LevelFont);
  ui->LabelErrorText->hide();
  FErrorStyle = ui->LabelErrorText->styleSheet();
  FStatusTimer = new QTimer(this);
  FStatusTimer->setSingleShot(true);
  FStatusTimer->setInterval(StatusMilliseconds);
  // The largest symbol (177 modules) must keep one pixel per module inside the margins.
  ui->PaintBoxQRcode->setMinimumSize(177 + 2 * Margin, 177 + 2 * Margin);
  ui->Splitter->setCollapsible(1, false);
  ui->Splitter->setStretchFactor(0, 0);
  ui->Splitter->setStretchFactor(1, 1);
  // As stored, unless the nine tabs need a wider input side in this font and language.
  const int InputSide = InputSideWidth(ui->PageControl, 360);
  ui->Splitter->setSizes({InputSide, 806 - InputSide});
  FormCreate();
  ConnectInputs();
}

TPixmarkForm::~TPixmarkForm() {
  FormDestroy();
}

void TPixmarkForm::FormCreate() {
  const std::pair<const TResourceString*, TBarcodeQR_ECCLevel> Levels[] = {
      {&string_ecclevel_auto, eBarcodeQR_ECCLevel_Auto},
      {&string_ecclevel_l, eBarcodeQR_ECCLevel_L},
      {&string_ecclevel_m, eBarcodeQR_ECCLevel_M},
      {&string_ecclevel_q, eBarcodeQR_ECCLevel_Q},
      {&string_ecclevel_h, eBarcodeQR_ECCLevel_H}};
  for (const auto& [Text, Level] : Levels)
    ui->ComboBoxECCLevel->addItem(LoadResString(*Text), int(Level));
  ui->ComboBoxECCLevel->setCurrentIndex(0);

  FBarcodeQR = std::make_unique<TBarcodeQR>();

  FTextContent = std::make_unique<TTextContent>();
  FTextContent->SetLines(MemoLines(ui->MemoPlainText));
  FURLContent = std::make_unique<TURLContent>();
  FURLContent->SetPrefix(WebPrefix);
  FURLContent->SetText(EditText(ui->EditHTTP));
  FSMSContent = std::make_unique<TSMSContent>();
  FSMSContent->SetPhoneNumber(EditText(ui->EditPhoneNumber));
  FSMSContent->SetLines(MemoLines(ui->MemoSMSText));
  FMailContent = std::make_unique<TMailContent>();
  FMailContent->SetAddress(EditText(ui->EditEMailAdressMain));
  FMailContent->SetCC(EditText(ui->EditEMailAdressCC));
  FMailContent->SetBCC(EditText(ui->EditEMailAdressBCC));
  FMailContent->SetSubject(EditText(ui->EditEMailSubject));
  FMailContent->SetLines(MemoLines(ui->MemoEMailText));

  CreateActionContents();

  FBarcodeQR->SetText(StartupText);
  CreatePages();
}

void TPixmarkForm::CreatePages() {
  FPages.push_back({ui->TabSheetText, FTextContent.get(), {}});
  FPages.push_back({ui->TabSheetURL, FURLContent.get(), {}});
  FPages.push_back({ui->TabSheetSMS,
                    FSMSContent.get(),
                    {{[this] { return FSMSContent->SetPhoneNumber(EditText(ui->EditPhoneNumber)); },
                      &string_onlynumbers}}});
  FPages.push_back(
      {ui->TabSheetEMail,
       FMailContent.get(),
       {{[this] { return FMailContent->SetAddress(EditText(ui->EditEMailAdressMain)); },
         &string_validemail},
        {[this] { return FMailContent->SetCC(EditText(ui->EditEMailAdressCC)); },
         &string_validemail_cc},
        {[this] { return FMailContent->SetBCC(EditText(ui->EditEMailAdressBCC)); },
         &string_validemail_bcc}}});
  CreateActionPages();
}

// Nothing may reach a handler once the model objects are gone, not even the change
// signals that the children raise while they are destroyed.
void TPixmarkForm::FormDestroy() {
  for (const auto& Connection : FConnections)
    disconnect(Connection);
  FConnections.clear();
  ui->PaintBoxQRcode->OnPaint = nullptr;
  ui->PaintBoxQRcode->OnStartDrag = nullptr;
  FPages.clear();
  FSMSContent.reset();
  FURLContent.reset();
  FTextContent.reset();
  FMailContent.reset();
  DestroyActionContents();
  FBarcodeQR.reset();
}

void TPixmarkForm::ConnectInputs() {
  auto Keep = [this](QMetaObject::Connection Connection) { FConnections.push_back(Connection); };
  ui->PaintBoxQRcode->OnPaint = [this](QPainter& Canvas) { PaintBoxQRcodePaint(Canvas); };
  ui->PaintBoxQRcode->OnStartDrag = [this] { PaintBoxQRcodeStartDrag(); };
  Keep(connect(ui->ComboBoxECCLevel, &QComboBox::currentIndexChanged, this,
               &TPixmarkForm::ComboBoxECCLevelChange));
  Keep(connect(ui->MemoPlainText, &QPlainTextEdit::textChanged, this,
               &TPixmarkForm::MemoPlainTextChange));
  for (QLineEdit* Edit : {ui->EditHTTP, ui->EditGooglePlay})
    Keep(connect(Edit, &QLineEdit::textChanged, this, [this, Edit] { URLChange(Edit); }));
  for (QRadioButton* Button : {ui->RadioButtonHTTP, ui->RadioButtonGooglePlay})
    Keep(connect(Button, &QRadioButton::toggled, this, [this, Button] { URLChange(Button); }));
  Keep(connect(ui->EditPhoneNumber, &QLineEdit::textChanged, this,
               &TPixmarkForm::EditPhoneNumberChange));
  Keep(connect(ui->MemoSMSText, &QPlainTextEdit::textChanged, this,
               &TPixmarkForm::MemoSMSTextChange));
  Keep(connect(ui->EditEMailAdressMain, &QLineEdit::textChanged, this,
               &TPixmarkForm::EditEMailAdressMainChange));
  Keep(connect(ui->EditEMailAdressCC, &QLineEdit::textChanged, this,
               &TPixmarkForm::EditEMailAdressCCChange));
  Keep(connect(ui->EditEMailAdressBCC, &QLineEdit::textChanged, this,
               &TPixmarkForm::EditEMailAdressBCCChange));
  Keep(connect(ui->EditEMailSubject, &QLineEdit::textChanged, this,
               &TPixmarkForm::EditEMailSubjectChange));
  Keep(connect(ui->MemoEMailText, &QPlainTextEdit::textChanged, this,
               &TPixmarkForm::MemoEMailTextChange));
  ConnectActionInputs();
  Keep(connect(ui->PageControl, &QTabWidget::currentChanged, this,
               &TPixmarkForm::PageControlChange));
  Keep(connect(FStatusTimer, &QTimer::timeout, this, [this] {
    if (!FErrorShown)
      ui->LabelErrorText->hide();
  }));
  Keep(connect(ui->ButtonQRcodeSave, &QPushButton::clicked, this,
               &TPixmarkForm::ButtonQRcodeSaveClick));
  // Queued, so that a browser failure reaches the error report from an event of its own
  // instead of unwinding through the button's mouse handling.
  Keep(connect(ui->ButtonOpenURL, &QPushButton::clicked, this, &TPixmarkForm::ButtonOpenURLClick,
               Qt::QueuedConnection));
}

void TPixmarkForm::PaintBoxQRcodePaint(QPainter& Canvas) {
  const QWidget* Box = ui->PaintBoxQRcode;
  Canvas.fillRect(0, 0, Box->width(), Box->height(), Qt::white);
  FBarcodeQR->Draw(Canvas, TRect{Margin, Margin, Box->width() - Margin, Box->height() - Margin});
  const bool Drawn = FBarcodeQR->Drawn();
  ui->LabelECCLevel->setText(Drawn ? LevelLetter(FBarcodeQR->GetUsedECCLevel()) : QString());
  // Hiding the box inside its own paint event is not allowed: the red line comes next.
  if (!Drawn && !FBarcodeQR->Text().empty())
    QTimer::singleShot(0, this, [this, Payload = FShownPayload] {
      if (Payload == FShownPayload && !FErrorShown)
        ShowTooLong();
    });
}

void TPixmarkForm::ShowTooLong() {
  const std::string& Text = FBarcodeQR->Text();
  const std::size_t Fits = TBarcodeQR::LargestFit(Text, FBarcodeQR->ECCLevel());
  if (Fits >= Text.size())
    return; // it fits: only the paint box is too small
  const TBarcodeQR_ECCLevel Level = FBarcodeQR->ECCLevel();
  ShowErrorText(
      LoadResString(SymbolTooLong)
          .arg(Text.size())
          .arg(Fits)
          .arg(LevelLetter(Level == eBarcodeQR_ECCLevel_Auto ? eBarcodeQR_ECCLevel_L : Level)));
}

void TPixmarkForm::ComboBoxECCLevelChange() {
  FBarcodeQR->SetECCLevel(
      static_cast<TBarcodeQR_ECCLevel>(ui->ComboBoxECCLevel->currentData().toInt()));
  ui->PaintBoxQRcode->update();
}

void TPixmarkForm::MemoPlainTextChange() {
  FTextContent->SetLines(MemoLines(ui->MemoPlainText));
  ShowPage(ui->TabSheetText);
}

void TPixmarkForm::URLChange(QObject* Sender) {
  // Selecting a radio button re-enters here through its toggled signal; the outer call
  // then repeats the same steps with the same selection, so the payload ends the same.
  if (Sender == ui->EditHTTP)
    ui->RadioButtonHTTP->setChecked(true);
  else if (Sender == ui->EditGooglePlay)
    ui->RadioButtonGooglePlay->setChecked(true);
  if (ui->RadioButtonHTTP->isChecked()) {
    FURLContent->SetPrefix(WebPrefix);
    FURLContent->SetText(EditText(ui->EditHTTP));
  } else if (ui->RadioButtonGooglePlay->isChecked()) {
    FURLContent->SetPrefix(StorePrefix);
    FURLContent->SetText(EditText(ui->EditGooglePlay));
  }
  ShowPage(ui->TabSheetURL);
}

// The checked fields' handlers only run the page rule: its checks hand the fields over.
void TPixmarkForm::EditPhoneNumberChange() {
  ShowPage(ui->TabSheetSMS);
}

void TPixmarkForm::MemoSMSTextChange() {
  FSMSContent->SetLines(MemoLines(ui->MemoSMSText));
  ShowPage(ui->TabSheetSMS);
}

void TPixmarkForm::EditEMailAdressMainChange() {
  ShowPage(ui->TabSheetEMail);
}

void TPixmarkForm::EditEMailAdressCCChange() {
  ShowPage(ui->TabSheetEMail);
}

void TPixmarkForm::EditEMailAdressBCCChange() {
  ShowPage(ui->TabSheetEMail);
}

void TPixmarkForm::EditEMailSubjectChange() {
  FMailContent->SetSubject(EditText(ui->EditEMailSubject));
  ShowPage(ui->TabSheetEMail);
}

void TPixmarkForm::MemoEMailTextChange() {
  FMailContent->SetLines(MemoLines(ui->MemoEMailText));
  ShowPage(ui->TabSheetEMail);
}

void TPixmarkForm::PageControlChange() {
  ShowPage(ui->PageControl->currentWidget());
}

const TResourceString* TPixmarkForm::CheckPage(const TPage& Page) {
  // Every check runs, so each field reaches its content object even behind a failure.
  const TResourceString* Failed = nullptr;
  for (const TFieldCheck& Check : Page.Checks)
    if (!Check.Passes() && !Failed)
      Failed = Check.Message;
  return Failed;
}

void TPixmarkForm::ShowPage(const QWidget* Sheet) {
  for (const TPage& Page : FPages) {
    if (Page.Sheet != Sheet)
      continue;
    if (const TResourceString* Message = CheckPage(Page))
      return ShowErrorText(LoadResString(*Message));
    return ShowQRCode(Page.Content->GetCode());
  }
}

QFileDialog* TPixmarkForm::SaveDialogQRcode() {
  // Built on first use: the dialog and the image plugins behind it cost start-up time.
  if (!FSaveDialog) {
    FSaveDialog = new QFileDialog(this);
    FSaveDialog->setObjectName(QStringLiteral("SaveDialogQRcode"));
    FSaveDialog->setWindowTitle(LoadResString(Pixmark_Main::SaveDialogTitle));
    FSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    FSaveDialog->setFileMode(QFileDialog::AnyFile);
    FSaveDialog->setNameFilters(SavePictureFilters());
  }
  return FSaveDialog;
}

void TPixmarkForm::ButtonQRcodeSaveClick() {
  if (!SymbolShown())
    return;
  QFileDialog* Dialog = SaveDialogQRcode();
  Dialog->selectNameFilter(Dialog->nameFilters().value(0));
  if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
    return;
  QString FileName = Dialog->selectedFiles().first();
  // A name without extension gets the chosen type's; under "Graphic" or "All files" it
  // stays bare and is written as BMP.
  const QString Suffix = FilterSuffix(Dialog->selectedNameFilter());
  if (QFileInfo(FileName).suffix().isEmpty() && !Suffix.isEmpty())
    FileName += QLatin1Char('.') + Suffix;
  Dialog->selectFile(FileName);
  if (FBarcodeQR->GetModules().isNull())
    return; // no symbol: nothing written, nothing said
  QString Reason;
  if (PictureFormatFor(FileName).isEmpty()) {
    Reason = LoadResString(SaveUnknownType).arg(QFileInfo(FileName).suffix());
  } else {
    try {
      FBarcodeQR->SaveToFile(FileName.toStdString());
      return ShowStatusText(LoadResString(SavedAs).arg(QFileInfo(FileName).fileName()));
    } catch (const std::runtime_error& Error) {
      // The writer's reason (from the system or Qt) follows our own sentence.
      Reason = QString::fromStdString(Error.what());
    }
  }
  QMessageBox Box(QMessageBox::Warning, windowTitle(),
                  LoadResString(SaveFailed).arg(QDir::toNativeSeparators(FileName)),
                  QMessageBox::Ok, this);
  Box.setObjectName(QStringLiteral("SaveError"));
  Box.setInformativeText(Reason);
  Box.exec();
}

void TPixmarkForm::ButtonOpenURLClick() {
  FURLContent->OpenURL();
}

void TPixmarkForm::ShowQRCode(const std::string& Code) {
  ++FShownPayload;
  FBarcodeQR->SetText(Code);
  ui->PaintBoxQRcode->setVisible(true);
  ui->PaintBoxQRcode->update();
  ui->LabelErrorText->hide();
  FErrorShown = false;
}

void TPixmarkForm::ShowErrorText(const QString& Text) {
  FStatusTimer->stop();
  ui->LabelErrorText->setStyleSheet(FErrorStyle);
  ui->LabelErrorText->setText(Text);
  ui->PaintBoxQRcode->hide();
  ui->LabelECCLevel->clear();
  ui->LabelErrorText->show();
  FErrorShown = true;
}

void TPixmarkForm::ShowStatusText(const QString& Text) {
  ui->LabelErrorText->setStyleSheet(QString());
  ui->LabelErrorText->setText(Text);
  ui->LabelErrorText->show();
  FStatusTimer->start();
}

void TPixmarkForm::CreateActions() {
  const struct {
    const char* Name;
    const char* Text;
    QKeySequence Shortcut;
    void (TPixmarkForm::*Handler)();
  } Actions[] = {
      {"ActionCopySymbol", "Copy symbol", QKeySequence::Copy, &TPixmarkForm::CopySymbolClick},
      {"ActionSaveSymbol", "Save symbol…", QKeySequence::Save,
       &TPixmarkForm::ButtonQRcodeSaveClick},
      {"ActionPrintSymbol", "Print symbol…", QKeySequence::Print, &TPixmarkForm::PrintSymbolClick},
      {"ActionExportSymbol", "Export symbol…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
       &TPixmarkForm::ExportSymbolClick},
      {"ActionQuit", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr},
  };
  for (const auto& Item : Actions) {
    auto* Action = new QAction(QString::fromUtf8(Item.Text), this);
    Action->setObjectName(QLatin1String(Item.Name));
    // Window-wide, so text fields keep their own Ctrl+C for their selection.
    Action->setShortcut(Item.Shortcut);
    Action->setShortcutContext(Qt::WindowShortcut);
    FConnections.push_back(Item.Handler
                               ? connect(Action, &QAction::triggered, this, Item.Handler)
                               : connect(Action, &QAction::triggered, this, &QWidget::close));
    addAction(Action);
    ui->PaintBoxQRcode->addAction(Action);
  }
  ui->PaintBoxQRcode->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TPixmarkForm::CopySymbolClick() {
  if (!SymbolShown())
    return;
  if (QMimeData* Data = SymbolMimeData(FBarcodeQR->GetModules()))
    QApplication::clipboard()->setMimeData(Data);
}

void TPixmarkForm::PaintBoxQRcodeStartDrag() {
  if (!SymbolShown())
    return;
  if (!FDragFolder)
    FDragFolder = std::make_unique<QTemporaryDir>();
  const QImage Modules = FBarcodeQR->GetModules();
  QMimeData* Data = FDragFolder->isValid()
                        ? SymbolMimeData(Modules, FDragFolder->filePath("qr-code.png"))
                        : SymbolMimeData(Modules);
  if (!Data)
    return;
  auto* Drag = new QDrag(this);
  Drag->setMimeData(Data);
  Drag->setPixmap(QPixmap::fromImage(SymbolPicture(Modules, 2, ExportQuietZone)));
  Drag->exec(Qt::CopyAction);
}

void TPixmarkForm::PrintSymbolClick() {
  if (!SymbolShown())
    return;
  const QImage Modules = FBarcodeQR->GetModules();
  if (Modules.isNull())
    return;
  QPrinter Printer(QPrinter::HighResolution);
  QPrintDialog Dialog(&Printer, this);
  Dialog.setObjectName(QStringLiteral("PrintDialog"));
  Dialog.setOptionTabs({PrintOptionsTab(FPrintOptions)});
  if (Dialog.exec() == QDialog::Accepted)
    PrintSymbol(Printer, Modules, QString::fromStdString(FBarcodeQR->Text()), FPrintOptions);
}

void TPixmarkForm::ExportSymbolClick() {
  if (!SymbolShown())
    return;
  const QImage Modules = FBarcodeQR->GetModules();
  if (Modules.isNull())
    return;
  // Built on first use, like the save dialog: start-up needs neither it nor its reader.
  if (!FExportDialog)
    FExportDialog = new TExportDialog(this);
  FExportDialog->Run(Modules, FBarcodeQR->Text());
}
