// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/TouchedInputs.h"

#include <QMetaObject>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TPixmarkForm;
class TPageWiFi;
class TPageContact;
class TPageCall;
class TPageLocation;
class TPageEvent;
} // namespace Ui
class QAction;
class QMenu;
class QPaintEvent;
class QPainter;
class QTimer;
class TBarcodeQR;
class TEventPage;
class TMailContent;
class TReadUndo;
class TSMSContent;
class TStringContent;
class TSymbolReading;
class TSymbolWays;
class TTextContent;
class TURLContent;
struct TFieldDescription;
struct TKindDescription;
struct TResourceString;

// The main window: nine input tabs on the left, the live symbol on the right.
//
// Every edit ends in ShowPage, which applies the page rule below and then shows the
// page's payload (ShowQRCode: stored and repainted) or the red line instead of the symbol
// (ShowErrorText). Only the paint event encodes.
//
// Every page is bound to a kind (content/Kinds.h): the page's "kind" property names it,
// and every input widget with a "field" property holds that field. The four first pages
// hand each field to their content object in a named handler of their own, which notes
// whether the setter took it; their symbol is the content object's code. The pages after
// them need no code of their own: their kind composes the payload or names the first
// failing field. On every page, an empty required field that was never typed into gets
// the kind's quiet hint instead of the red line. The symbol stays away either way, so a
// content object's substitute ("000", "ERROR@AddressE") is never shown, saved, copied,
// dragged or printed.
//
// The pages after the first four are built just after the window's first paint, so that
// start-up shows the window without waiting for them; whatever needs one earlier (a tab
// chosen, a code read into a page) builds them first.
class TPixmarkForm : public QWidget {
  Q_OBJECT
public:
  explicit TPixmarkForm(QWidget* parent = nullptr);
  ~TPixmarkForm() override;

  // Builds the pages after the first four, once; for a window that is never shown.
  void CompletePages();
  bool PagesComplete() const { return FPagesComplete; }

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  void FormCreate();
  void FormDestroy();
  void ConnectInputs();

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

  // The pages bound to kinds: what they do beyond composing their kind.
  void BindPages();
  void CreateWiFiPage();
  void EditLatitudeChange();

  // Beyond the stored layout: the paint box's menu and the window's shortcuts
  // (SymbolActions.cpp).
  void CreateActions();
  void SetSymbolActionsEnabled(bool Enabled);
  void CopySymbolClick();
  void CopyCommandClick();
  void PrintSymbolClick();
  void ExportSymbolClick();
  void ReadCodeClick();
  void ReadScreenClick();
  void ReadCameraClick();
  void PaintBoxQRcodeStartDrag();

  struct TBoundField {
    const char* Key;
    QWidget* Widget;
    bool Touched = false; // changed since the window opened
  };
  // A field of the first four pages as its handler last gave it to the content object.
  struct TFieldCheck {
    bool Fails = false;
    bool Empty = false;                       // as typed, while it fails: for the quiet hint
    const TResourceString* Message = nullptr; // what it gets when it fails
  };
  struct TPage {
    QWidget* Sheet;
    TStringContent* Content = nullptr;         // the first four pages, filled by their handlers
    const TKindDescription* Kind = nullptr;    // every page
    std::vector<TBoundField> Fields;           // the later pages' inputs, once built
    std::map<std::string, TFieldCheck> Checks; // the first four pages' fields, by key
  };
  void CreatePages();
  void CreateReadUndo();
  void BindFields(TPage& Page);
  void ConnectFields(std::size_t P);
  TPage* PageOf(const QWidget* Sheet);
  void ShowPage(const QWidget* Sheet);
  // A first page's input Input after its handler gave it to the content object: whether
  // the content took it, and the message if not (else the field's own).
  void NoteCheck(const QWidget* Input, bool Passes, const TResourceString* Message = nullptr);
  // The failing field: its hint while it is Empty and untouched, else Message.
  void ShowFailedField(const TPage& Page, const TFieldDescription& Failed, bool Empty,
                       const TResourceString& Message);
  // Whether the user (or a read) changed the page's input of field Key yet.
  bool FieldTouched(const TPage& Page, const char* Key) const;
  // The shown page's fields as its kind names them, and what goes under its symbol.
  std::map<std::string, std::string> PageValues(const TPage& Page) const;
  QString SymbolCaption();
  // False while the red line or a hint stands in for the symbol, and for an empty payload,
  // which makes none.
  bool SymbolShown() const;
  void ShowQRCode(const std::string& Code);
  void ShowErrorText(const QString& Text);
  // What an untouched page lacks, where the red line goes, in the ordinary colour.
  void ShowHintText(const QString& Text);
  // A passing note where the red line goes, not in red, for a few seconds.
  void ShowStatusText(const QString& Text);
  // Whether the note line is the red one (ShowErrorText), not a hint or a passing note.
  bool RedLineShown() const { return FRedLine; }
  void ShowTooLong();

  std::unique_ptr<Ui::TPixmarkForm> ui;
  std::unique_ptr<Ui::TPageWiFi> uiWiFi;
  std::unique_ptr<Ui::TPageContact> uiContact;
  std::unique_ptr<Ui::TPageCall> uiCall;
  std::unique_ptr<Ui::TPageLocation> uiLocation;
  std::unique_ptr<Ui::TPageEvent> uiEvent;
  std::unique_ptr<TBarcodeQR> FBarcodeQR;
  std::unique_ptr<TTextContent> FTextContent;
  std::unique_ptr<TURLContent> FURLContent;
  std::unique_ptr<TSMSContent> FSMSContent;
  std::unique_ptr<TMailContent> FMailContent;
  std::unique_ptr<TSymbolWays> FWays;
  std::unique_ptr<TEventPage> FEventPage; // once the later pages are built
  TSymbolReading* FReading = nullptr;     // a child of the window
  TReadUndo* FReadUndo = nullptr;         // a child of the window
  QMenu* FSymbolMenu = nullptr;
  QAction* FReadCamera = nullptr;       // enabled only while a camera is there
  std::vector<QAction*> FSymbolActions; // greyed out while no symbol is shown
  std::vector<QMetaObject::Connection> FConnections;
  std::vector<TPage> FPages;
  TTouchedInputs FTouchedInputs; // the first four pages' changed inputs
  bool FPagesComplete = false;
  bool FErrorShown = false; // the red line or a hint stands in for the symbol
  bool FRedLine = false;    // the note line is red: a value is refused
  // Counts the payloads shown, so a late note about an older one is dropped.
  unsigned FShownPayload = 0;
  QTimer* FStatusTimer = nullptr;
};
