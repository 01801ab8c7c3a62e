// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMetaObject>
#include <QWidget>

#include "app/SymbolPrint.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TPixmarkForm;
}
class QFileDialog;
class QTemporaryDir;
class QTimer;
class TExportDialog;
class QPainter;
class TBarcodeQR;
class TCallContent;
class TContactContent;
class TEventContent;
class TGeoContent;
class TWiFiContent;
class TMailContent;
class TStringContent;
struct TResourceString;
class TSMSContent;
class TTextContent;
class TURLContent;

// The main window: nine input tabs on the left, the live symbol on the right.
//
// Every edit hands its field to the tab's content object and ends in ShowPage, which
// applies the page rule below and then shows the page's payload (ShowQRCode: stored and
// repainted) or the red line instead of the symbol (ShowErrorText). Only the paint event
// encodes.
//
// The page rule: a page's checked fields are listed in its TPage entry (CreatePages), in
// the order in which the red line reports them. Each check hands its field to the page's
// content object again and says whether the value passed; an empty required field fails
// like a wrong one. After every edit on a page and whenever a page is opened, ShowPage
// runs all of the page's checks: the first failing one puts its message on the red line
// and hides the symbol, so a content object's substitute ("000", "ERROR@AddressE") is
// never shown, saved, copied, dragged or printed. A new page adds one TPage entry with
// its checks and ends each of its handlers in ShowPage(its sheet).
class TPixmarkForm : public QWidget {
  Q_OBJECT
public:
  explicit TPixmarkForm(QWidget* parent = nullptr);
  ~TPixmarkForm() override;

private:
  void FormCreate();
  void FormDestroy();
  void ConnectInputs();
  QFileDialog* SaveDialogQRcode();

  void PaintBoxQRcodePaint(QPainter& Canvas);
  void ComboBoxECCLevelChange();
  void MemoPlainTextChange();
  void URLChange(QObject* Sender);
  void EditPhoneNumberChange();
  void MemoSMSTextChange();
  void EditEMailAdressMainChange();
  void EditEMailAdressCCChange();
  void EditEMailAdressBCCChange();
  void EditEMailSubjectChange();
  void MemoEMailTextChange();
  void PageControlChange();
  void ButtonQRcodeSaveClick();
  void ButtonOpenURLClick();

  // The pages after EMail (ActionPages.cpp): their codes make a phone join a network,
  // save a contact, call, show a place or add an event.
  void CreateActionContents();
  void CreateActionPages();
  void ConnectActionInputs();
  void DestroyActionContents();
  void EditWiFiSSIDChange();
  void EditWiFiPasswordChange();
  void ComboBoxWiFiSecurityChange();
  void CheckBoxWiFiHiddenChange();
  void EditContactFirstNameChange();
  void EditContactLastNameChange();
  void EditContactPhoneChange();
  void EditContactEMailChange();
  void EditContactOrganizationChange();
  void EditContactURLChange();
  void MemoContactAddressChange();
  void MemoContactNoteChange();
  void EditCallNumberChange();
  void EditLatitudeChange();
  void EditLongitudeChange();
  void EditEventSummaryChange();
  void EditEventLocationChange();
  void DateTimeEditEventStartChange();
  void DateTimeEditEventEndChange();
  void CheckBoxEventAllDayChange();
  void MemoEventDescriptionChange();

  // Beyond the stored layout: the paint box's menu and the window's shortcuts.
  void CreateActions();
  void CopySymbolClick();
  void PrintSymbolClick();
  void ExportSymbolClick();
  void PaintBoxQRcodeStartDrag();

  struct TFieldCheck {
    std::function<bool()> Passes; // hands the field to the content object
    const TResourceString* Message;
  };
  struct TPage {
    QWidget* Sheet;
    TStringContent* Content;
    std::vector<TFieldCheck> Checks;
  };
  void CreatePages();
  // The message of the page's first failing check; nullptr when all pass.
  const TResourceString* CheckPage(const TPage& Page);
  void ShowPage(const QWidget* Sheet);
  // False while the red line stands in for the symbol.
  bool SymbolShown() const { return !FErrorShown; }
  void ShowQRCode(const std::string& Code);
  void ShowErrorText(const QString& Text);
  // A passing note where the red line goes, not in red, for a few seconds.
  void ShowStatusText(const QString& Text);
  void ShowTooLong();

  std::unique_ptr<Ui::TPixmarkForm> ui;
  std::unique_ptr<TBarcodeQR> FBarcodeQR;
  std::unique_ptr<TTextContent> FTextContent;
  std::unique_ptr<TURLContent> FURLContent;
  std::unique_ptr<TSMSContent> FSMSContent;
  std::unique_ptr<TMailContent> FMailContent;
  std::unique_ptr<TWiFiContent> FWiFiContent;
  std::unique_ptr<TContactContent> FContactContent;
  std::unique_ptr<TCallContent> FCallContent;
  std::unique_ptr<TGeoContent> FGeoContent;
  std::unique_ptr<TEventContent> FEventContent;
  QFileDialog* FSaveDialog = nullptr;
  std::unique_ptr<QTemporaryDir> FDragFolder;
  TPrintOptions FPrintOptions;
  TExportDialog* FExportDialog = nullptr;
  std::vector<QMetaObject::Connection> FConnections;
  std::vector<TPage> FPages;
  bool FErrorShown = false;
  // Counts the payloads shown, so a late note about an older one is dropped.
  unsigned FShownPayload = 0;
  QString FErrorStyle;
  QTimer* FStatusTimer = nullptr;
};
