// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Pixmark_Main.h"

#include "app/EventPage.h"
#include "app/PageTabs.h"
#include "app/PasteLimit.h"
#include "app/ProgramIcon.h"
#include "app/ReadUndo.h"
#include "app/StoredTexts.h"
#include "app/SymbolReading.h"
#include "app/SymbolWays.h"
#include "app/WidgetValues.h"
#include "app/WindowTexts.h"
#include "barcode/BarcodeQR.h"
#include "content/CodeContent.h"
#include "content/CommandLine.h"
#include "content/GeoContent.h"
#include "content/Kinds.h"
#include "translation/ResourceStrings.h"
#include "ui_PageCall.h"
#include "ui_PageContact.h"
#include "ui_PageEvent.h"
#include "ui_PageLocation.h"
#include "ui_PageWiFi.h"
#include "ui_Pixmark_Main.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include <cstring>

using namespace Pixmark_Main;

namespace {

const std::string StartupText = "Pixmark Version 0.1.0\r\n"
                                "Copyright (C) 2026 the Pixmark authors\r\n"
                                "Homepage: https://pixmark.example.org\r\n"
                                "Contact: pixmark@example.org";

constexpr int Margin = 20;
constexpr int StatusMilliseconds = 4000;
// Set when the red line shows, not in the form: a style sheet costs start-up its parsing
// and a style of its own, for a line that starts hidden.
const char* const ErrorStyle = "color: #ff0000;";

// '\0' for the automatic choice.
char LevelLetter(TBarcodeQR_ECCLevel Level) {
  return Level == eBarcodeQR_ECCLevel_Auto ? '\0' : ECCLevelFacts(Level).Name[0];
}

QString LevelText(TBarcodeQR_ECCLevel Level) {
  const char Letter = LevelLetter(Level);
  return Letter ? QString(QLatin1Char(Letter)) : QString();
}

// A later page's layout from its own form, built into its place in the window.
template <typename TPageForm> std::unique_ptr<TPageForm> SetUpPage(QWidget* Sheet) {
  auto Form = std::make_unique<TPageForm>();
  Form->setupUi(Sheet);
  return Form;
}

} // namespace

TPixmarkForm::TPixmarkForm(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TPixmarkForm>()) {
  ui->setupUi(this);
  LimitFieldLengths(this);
  CreateActions();
  TranslateStoredTexts(this);
  setWindowIcon(ProgramIcon());
  QFont LevelFont(QStringLiteral("Sans"));
  LevelFont.setPixelSize(24);
  LevelFont.setBold(true);
  ui->LabelECCLevel->setFont(LevelFont);
  ui->LabelErrorText->hide();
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
  PlaceOnScreen(this);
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
  FURLContent = std::make_unique<TURLContent>();
  FSMSContent = std::make_unique<TSMSContent>();
  FMailContent = std::make_unique<TMailContent>();
  CreatePages();

  // Filled quietly: the empty start values fail, and the pages say so once shown.
  FTextContent->SetLines(MemoLines(ui->MemoPlainText));
  NoteCheck(ui->MemoPlainText, !FTextContent->GetCode().empty());
  FURLContent->SetPrefix(WebPrefix);
  FURLContent->SetText(EditText(ui->EditHTTP));
  NoteCheck(ui->EditHTTP, !TrimmedSpace(EditText(ui->EditHTTP)).empty());
  NoteCheck(ui->EditGooglePlay, true);
  NoteCheck(ui->EditPhoneNumber, FSMSContent->SetPhoneNumber(CheckedEditText(ui->EditPhoneNumber)));
  FSMSContent->SetLines(MemoLines(ui->MemoSMSText));
  NoteCheck(ui->EditEMailAdressMain,
            FMailContent->SetAddress(CheckedEditText(ui->EditEMailAdressMain)));
  NoteCheck(ui->EditEMailAdressCC, FMailContent->SetCC(CheckedEditText(ui->EditEMailAdressCC)));
  NoteCheck(ui->EditEMailAdressBCC, FMailContent->SetBCC(CheckedEditText(ui->EditEMailAdressBCC)));
  FMailContent->SetSubject(EditText(ui->EditEMailSubject));
  FMailContent->SetLines(MemoLines(ui->MemoEMailText));

  FWays = std::make_unique<TSymbolWays>(this);
  FReading = new TSymbolReading(
      this, ui->PageControl, [this](const QString& Text) { ShowStatusText(Text); },
      [this] { return RedLineShown(); });
  FBarcodeQR->SetText(StartupText);
  CreateReadUndo();
}

// A code read over a page's fields can be taken back; the pages' own marks (which field
// was typed into) go back with them.
void TPixmarkForm::CreateReadUndo() {
  TReadUndo::TPageMarks Marks;
  Marks.Get = [this](const QWidget* Sheet) {
    std::vector<bool> Touched;
    if (const TPage* Page = PageOf(Sheet))
      for (const TBoundField& Field : Page->Fields)
        Touched.push_back(Field.Touched);
    return Touched;
  };
  Marks.Put = [this](const QWidget* Sheet, const std::vector<bool>& Touched) {
    TPage* Page = PageOf(Sheet);
    if (!Page)
      return;
    for (std::size_t F = 0; F < Page->Fields.size() && F < Touched.size(); ++F)
      Page->Fields[F].Touched = Touched[F];
    ShowPage(Sheet);
  };
  FReadUndo = new TReadUndo(this, ui->PageControl, std::move(Marks),
                            [this](const QString& Text) { ShowStatusText(Text); });
  for (const TPage& Page : FPages)
    if (Page.Content)
      FReadUndo->PageBuilt(Page.Sheet);
  FConnections.push_back(
      connect(FReading, &TSymbolReading::PageFilling, FReadUndo, &TReadUndo::BeforeRead));
  FConnections.push_back(
      connect(FReading, &TSymbolReading::PageFilled, FReadUndo, &TReadUndo::AfterRead));
}

void TPixmarkForm::CreatePages() {
  // The first four pages keep their content objects, which their handlers fill.
  FPages.push_back({ui->TabSheetText, FTextContent.get(), nullptr, {}, {}});
  FPages.push_back({ui->TabSheetURL, FURLContent.get(), nullptr, {}, {}});
  FPages.push_back({ui->TabSheetSMS, FSMSContent.get(), nullptr, {}, {}});
  FPages.push_back({ui->TabSheetEMail, FMailContent.get(), nullptr, {}, {}});
  BindPages();
}

// Every page names its kind, and every input widget its field: the pages after the first
// four need nothing else.
void TPixmarkForm::BindPages() {
  for (int I = 0; I < ui->PageControl->count(); ++I) {
    QWidget* Sheet = ui->PageControl->widget(I);
    if (!PageOf(Sheet))
      FPages.push_back({Sheet, nullptr, nullptr, {}, {}});
    PageOf(Sheet)->Kind = FindKind(Sheet->property("kind").toString().toStdString());
  }
}

void TPixmarkForm::BindFields(TPage& Page) {
  AlignFieldLabels(Page.Sheet);
  for (QWidget* Widget : Page.Sheet->findChildren<QWidget*>()) {
    const QByteArray Key = Widget->property("field").toString().toLatin1();
    if (!Key.isEmpty() && Page.Kind)
      if (const TFieldDescription* Field = Page.Kind->Field(Key.toStdString()))
        Page.Fields.push_back({Field->Key, Widget});
  }
}

void TPixmarkForm::ConnectFields(std::size_t P) {
  for (std::size_t F = 0; F < FPages[P].Fields.size(); ++F)
    FConnections.push_back(ConnectWidgetChange(FPages[P].Fields[F].Widget, this, [this, P, F] {
      FPages[P].Fields[F].Touched = true;
      ShowPage(FPages[P].Sheet);
    }));
}

void TPixmarkForm::CompletePages() {
  if (FPagesComplete)
    return;
  FPagesComplete = true;
  uiWiFi = SetUpPage<Ui::TPageWiFi>(ui->TabSheetWiFi);
  uiContact = SetUpPage<Ui::TPageContact>(ui->TabSheetContact);
  uiCall = SetUpPage<Ui::TPageCall>(ui->TabSheetCall);
  uiLocation = SetUpPage<Ui::TPageLocation>(ui->TabSheetLocation);
  uiEvent = SetUpPage<Ui::TPageEvent>(ui->TabSheetEvent);
  CreateWiFiPage();
  FEventPage = std::make_unique<TEventPage>(*uiEvent);
  std::vector<QWidget*> Built;
  for (std::size_t P = 0; P < FPages.size(); ++P) {
    if (FPages[P].Content)
      continue; // built with the window, and with handlers of their own
    LimitFieldLengths(FPages[P].Sheet);
    TranslateStoredTexts(FPages[P].Sheet);
    BindFields(FPages[P]);
    Built.push_back(FPages[P].Sheet);
  }
  ChainPagesAfter(ui->TabSheetEMail, Built);
  // What some fields do beyond their kind runs first, so the page shows its outcome (the
  // event page's dates are connected with it).
  auto Keep = [this](const QMetaObject::Connection& Connection) {
    FConnections.push_back(Connection);
  };
  Keep(connect(uiLocation->EditLatitude, &QLineEdit::textChanged, this,
               &TPixmarkForm::EditLatitudeChange));
  for (std::size_t P = 0; P < FPages.size(); ++P)
    if (!FPages[P].Content) {
      ConnectFields(P);
      FReadUndo->PageBuilt(FPages[P].Sheet);
    }
}

// Queued, so that the first paint reaches the screen before the pages are built.
void TPixmarkForm::paintEvent(QPaintEvent* Event) {
  QWidget::paintEvent(Event);
  if (!FPagesComplete)
    QTimer::singleShot(0, this, &TPixmarkForm::CompletePages);
}

void TPixmarkForm::CreateWiFiPage() {
  // The Wi-Fi security's items carry the kind's values.
  const std::pair<const char*, const TResourceString*> Securities[] = {
      {"wpa", &string_wifi_security_wpa},
      {"wpa3", &string_wifi_security_wpa3},
      {"wep", &string_wifi_security_wep},
      {"none", &string_wifi_security_none}};
  for (const auto& [Value, Text] : Securities)
    uiWiFi->ComboBoxWiFiSecurity->addItem(LoadResString(*Text), QString::fromLatin1(Value));
  uiWiFi->ComboBoxWiFiSecurity->setCurrentIndex(0);
}

TPixmarkForm::TPage* TPixmarkForm::PageOf(const QWidget* Sheet) {
  for (TPage& Page : FPages)
    if (Page.Sheet == Sheet)
      return &Page;
  return nullptr;
}

// Nothing may reach a handler once the model objects are gone, not even the change
// signals that the children raise while they are destroyed.
void TPixmarkForm::FormDestroy() {
  for (const auto& Connection : FConnections)
    disconnect(Connection);
  FConnections.clear();
  delete FReadUndo; // it watches the pages' fields
  FReadUndo = nullptr;
  ui->PaintBoxQRcode->OnPaint = nullptr;
  ui->PaintBoxQRcode->OnStartDrag = nullptr;
  FEventPage.reset();
  FPages.clear();
  FSMSContent.reset();
  FURLContent.reset();
  FTextContent.reset();
  FMailContent.reset();
  FWays.reset();
  delete FReading; // before the pages it fills
  FReading = nullptr;
  FBarcodeQR.reset();
}

void TPixmarkForm::ConnectInputs() {
  auto Keep = [this](const QMetaObject::Connection& Connection) {
    FConnections.push_back(Connection);
  };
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
  ui->LabelECCLevel->setText(Drawn ? LevelText(FBarcodeQR->GetUsedECCLevel()) : QString());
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
          .arg(LevelText(Level == eBarcodeQR_ECCLevel_Auto ? eBarcodeQR_ECCLevel_L : Level)));
}

void TPixmarkForm::ComboBoxECCLevelChange() {
  FBarcodeQR->SetECCLevel(
      static_cast<TBarcodeQR_ECCLevel>(ui->ComboBoxECCLevel->currentData().toInt()));
  ui->PaintBoxQRcode->update();
}

void TPixmarkForm::MemoPlainTextChange() {
  FTouchedInputs.Mark(ui->MemoPlainText);
  FTextContent->SetLines(MemoLines(ui->MemoPlainText));
  NoteCheck(ui->MemoPlainText, !FTextContent->GetCode().empty());
  ShowPage(ui->TabSheetText);
}

void TPixmarkForm::URLChange(QObject* Sender) {
  // Selecting a radio button re-enters here through its toggled signal; the outer call
  // then repeats the same steps with the same selection, so the payload ends the same.
  if (Sender == ui->EditHTTP || Sender == ui->EditGooglePlay)
    FTouchedInputs.Mark(static_cast<const QWidget*>(Sender));
  if (Sender == ui->EditHTTP)
    ui->RadioButtonHTTP->setChecked(true);
  else if (Sender == ui->EditGooglePlay)
    ui->RadioButtonGooglePlay->setChecked(true);
  // Only the chosen row goes into the code; the other keeps its text for later.
  if (ui->RadioButtonHTTP->isChecked()) {
    FURLContent->SetPrefix(WebPrefix);
    FURLContent->SetText(EditText(ui->EditHTTP));
    NoteCheck(ui->EditHTTP, !TrimmedSpace(EditText(ui->EditHTTP)).empty());
    NoteCheck(ui->EditGooglePlay, true);
  } else if (ui->RadioButtonGooglePlay->isChecked()) {
    FURLContent->SetPrefix(StorePrefix);
    FURLContent->SetText(EditText(ui->EditGooglePlay));
    NoteCheck(ui->EditHTTP, true);
    NoteCheck(ui->EditGooglePlay, !TrimmedSpace(EditText(ui->EditGooglePlay)).empty(),
              &StoreEmptyMessage());
  }
  ShowPage(ui->TabSheetURL);
}

void TPixmarkForm::EditPhoneNumberChange() {
  FTouchedInputs.Mark(ui->EditPhoneNumber);
  NoteCheck(ui->EditPhoneNumber, FSMSContent->SetPhoneNumber(CheckedEditText(ui->EditPhoneNumber)));
  ShowPage(ui->TabSheetSMS);
}

void TPixmarkForm::MemoSMSTextChange() {
  FSMSContent->SetLines(MemoLines(ui->MemoSMSText));
  ShowPage(ui->TabSheetSMS);
}

void TPixmarkForm::EditEMailAdressMainChange() {
  FTouchedInputs.Mark(ui->EditEMailAdressMain);
  NoteCheck(ui->EditEMailAdressMain,
            FMailContent->SetAddress(CheckedEditText(ui->EditEMailAdressMain)));
  ShowPage(ui->TabSheetEMail);
}

void TPixmarkForm::EditEMailAdressCCChange() {
  FTouchedInputs.Mark(ui->EditEMailAdressCC);
  NoteCheck(ui->EditEMailAdressCC, FMailContent->SetCC(CheckedEditText(ui->EditEMailAdressCC)));
  ShowPage(ui->TabSheetEMail);
}

void TPixmarkForm::EditEMailAdressBCCChange() {
  FTouchedInputs.Mark(ui->EditEMailAdressBCC);
  NoteCheck(ui->EditEMailAdressBCC, FMailContent->SetBCC(CheckedEditText(ui->EditEMailAdressBCC)));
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
  CompletePages();
  ShowPage(ui->PageControl->currentWidget());
}

// A place pasted whole ("52.52, 13.40") goes into both fields.
void TPixmarkForm::EditLatitudeChange() {
  std::string Latitude, Longitude;
  if (!SplitCoordinates(EditText(uiLocation->EditLatitude), Latitude, Longitude))
    return;
  uiLocation->EditLongitude->setText(QString::fromStdString(Longitude));
  uiLocation->EditLatitude->setText(QString::fromStdString(Latitude));
}

// The symbol, or the first failing field's message, in the kind's field order. The first
// four pages show their content object's code and what their handlers noted; the others
// ask their kind.
void TPixmarkForm::ShowPage(const QWidget* Sheet) {
  const TPage* Page = PageOf(Sheet);
  if (!Page || !Page->Kind)
    return;
  if (Page->Content) {
    for (const TFieldDescription& Field : Page->Kind->Fields) {
      const auto Check = Page->Checks.find(Field.Key);
      if (Check != Page->Checks.end() && Check->second.Fails)
        return ShowFailedField(*Page, Field, Check->second.Empty, *Check->second.Message);
    }
    return ShowQRCode(Page->Content->GetCode());
  }
  const TFieldValues Values = PageValues(*Page);
  const TComposed Composed = Compose(*Page->Kind, Values);
  if (Composed.Ok())
    return ShowQRCode(Composed.Payload);
  const auto Value = Values.find(Composed.Failed->Key);
  ShowFailedField(*Page, *Composed.Failed, Value == Values.end() || Value->second.empty(),
                  Composed.Message);
}

void TPixmarkForm::NoteCheck(const QWidget* Input, bool Passes, const TResourceString* Message) {
  for (TPage& Page : FPages)
    if (Page.Content && Page.Sheet->isAncestorOf(Input)) {
      const std::string Key = Input->property("field").toString().toStdString();
      const TFieldDescription* Field = Page.Kind ? Page.Kind->Field(Key) : nullptr;
      // Emptiness only matters for a failing field: a long memo is not read again.
      if (Field)
        Page.Checks[Key] = {!Passes, !Passes && WidgetValue(Input).empty(),
                            Message ? Message : &Field->Message};
    }
}

void TPixmarkForm::ShowFailedField(const TPage& Page, const TFieldDescription& Failed, bool Empty,
                                   const TResourceString& Message) {
  if (Empty && !FieldTouched(Page, Failed.Key) && Failed.Hint.Text)
    return ShowHintText(LoadResString(Failed.Hint));
  ShowErrorText(LoadResString(Message));
}

bool TPixmarkForm::FieldTouched(const TPage& Page, const char* Key) const {
  for (const TBoundField& Field : Page.Fields)
    if (Field.Touched && std::strcmp(Field.Key, Key) == 0)
      return true;
  // The first four pages have no bound fields: their handlers note what they were given.
  return FTouchedInputs.Has(Page.Sheet, Key);
}

TFieldValues TPixmarkForm::PageValues(const TPage& Page) const {
  TFieldValues Values;
  for (QWidget* Widget : Page.Sheet->findChildren<QWidget*>()) {
    const QString Key = Widget->property("field").toString();
    if (!Key.isEmpty())
      Values[Key.toStdString()] = WidgetValue(Widget);
  }
  // The address page makes the code of the row that is chosen.
  if (Page.Sheet == ui->TabSheetURL)
    Values.erase(ui->RadioButtonHTTP->isChecked() ? "store" : "address");
  return Values;
}

QString TPixmarkForm::SymbolCaption() {
  const TPage* Page = PageOf(ui->PageControl->currentWidget());
  if (!Page || !Page->Kind)
    return {};
  return QString::fromStdString(
      Caption(*Page->Kind, PageValues(*Page),
              [](const TResourceString& Text) { return LoadResString(Text).toStdString(); }));
}

void TPixmarkForm::ButtonQRcodeSaveClick() {
  if (!SymbolShown())
    return;
  const QString Saved = FWays->Save(*FBarcodeQR);
  if (!Saved.isEmpty())
    ShowStatusText(LoadResString(SavedAs).arg(QFileInfo(Saved).fileName()));
}

void TPixmarkForm::ButtonOpenURLClick() {
  if (!SymbolShown())
    return;
  FURLContent->OpenURL();
}

bool TPixmarkForm::SymbolShown() const {
  return !FErrorShown && !FBarcodeQR->Text().empty();
}

void TPixmarkForm::ShowQRCode(const std::string& Code) {
  ++FShownPayload;
  FBarcodeQR->SetText(Code);
  ui->PaintBoxQRcode->setVisible(true);
  ui->PaintBoxQRcode->update();
  ui->LabelErrorText->hide();
  FErrorShown = false;
  SetSymbolActionsEnabled(SymbolShown());
}

void TPixmarkForm::ShowErrorText(const QString& Text) {
  FStatusTimer->stop();
  ui->LabelErrorText->setStyleSheet(QLatin1String(ErrorStyle));
  ui->LabelErrorText->setText(Text);
  ui->PaintBoxQRcode->hide();
  ui->LabelECCLevel->clear();
  ui->LabelErrorText->show();
  FErrorShown = true;
  FRedLine = true;
  SetSymbolActionsEnabled(false);
}

void TPixmarkForm::ShowHintText(const QString& Text) {
  ShowErrorText(Text);
  ui->LabelErrorText->setStyleSheet(QString());
  FRedLine = false;
}

void TPixmarkForm::ShowStatusText(const QString& Text) {
  ui->LabelErrorText->setStyleSheet(QString());
  FRedLine = false;
  ui->LabelErrorText->setText(Text);
  ui->LabelErrorText->show();
  FStatusTimer->start();
}

// The "pixmark make" line that makes exactly this symbol, for scripts.
void TPixmarkForm::CopyCommandClick() {
  const TPage* Page = PageOf(ui->PageControl->currentWidget());
  if (!SymbolShown() || !Page || !Page->Kind)
    return;
  const std::string Line =
      MakeCommandLine(*Page->Kind, PageValues(*Page), LevelLetter(FBarcodeQR->ECCLevel()));
  QApplication::clipboard()->setText(QString::fromStdString(Line));
}
