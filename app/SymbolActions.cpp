// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's actions on its symbol and its reading: the paint box's menu (also behind the
// button beside "save QR code"), the window-wide shortcuts, and what each of them does.
#include "app/Pixmark_Main.h"

#include "app/CameraDialog.h"
#include "app/SymbolReading.h"
#include "app/SymbolWays.h"
#include "app/WindowTexts.h"
#include "barcode/BarcodeQR.h"
#include "ui_Pixmark_Main.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

using namespace Pixmark_Main;

void TPixmarkForm::CreateActions() {
  const struct {
    const char* Name;
    const char* Text;
    QKeySequence Shortcut;
    void (TPixmarkForm::*Handler)();
    bool NeedsSymbol;
  } Actions[] = {
      {"ActionCopySymbol", "Copy symbol", QKeySequence::Copy, &TPixmarkForm::CopySymbolClick, true},
      {"ActionCopyCommand", "Copy as command", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
       &TPixmarkForm::CopyCommandClick, true},
      {"ActionSaveSymbol", "Save symbol…", QKeySequence::Save, &TPixmarkForm::ButtonQRcodeSaveClick,
       true},
      {"ActionPrintSymbol", "Print symbol…", QKeySequence::Print, &TPixmarkForm::PrintSymbolClick,
       true},
      {"ActionExportSymbol", "Export symbol…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
       &TPixmarkForm::ExportSymbolClick, true},
      {"ActionReadCode", "Read code…", QKeySequence(Qt::CTRL | Qt::Key_O),
       &TPixmarkForm::ReadCodeClick, false},
      {"ActionReadScreen", "Read code on screen", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
       &TPixmarkForm::ReadScreenClick, false},
      {"ActionReadCamera", "Read code with camera…", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O),
       &TPixmarkForm::ReadCameraClick, false},
      {"ActionQuit", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr, false},
  };
  FSymbolMenu = new QMenu(this);
  FSymbolMenu->setObjectName(QStringLiteral("SymbolMenu"));
  for (const auto& Item : Actions) {
    auto* Action = new QAction(QString::fromUtf8(Item.Text), this);
    Action->setObjectName(QLatin1String(Item.Name));
    // Window-wide, so text fields keep their own Ctrl+C for their selection.
    Action->setShortcut(Item.Shortcut);
    Action->setShortcutContext(Qt::WindowShortcut);
    Action->setShortcutVisibleInContextMenu(true);
    FConnections.push_back(Item.Handler
                               ? connect(Action, &QAction::triggered, this, Item.Handler)
                               : connect(Action, &QAction::triggered, this, &QWidget::close));
    addAction(Action);
    ui->PaintBoxQRcode->addAction(Action);
    FSymbolMenu->addAction(Action);
    if (Item.NeedsSymbol)
      FSymbolActions.push_back(Action);
  }
  ui->PaintBoxQRcode->setContextMenuPolicy(Qt::ActionsContextMenu);
  ui->ButtonSymbolMenu->setMenu(FSymbolMenu);
  ui->ButtonSymbolMenu->setToolTip(LoadResString(SymbolMenuTip));
  ui->ButtonSymbolMenu->setAccessibleName(LoadResString(SymbolMenuTip));
  FReadCamera = findChild<QAction*>(QStringLiteral("ActionReadCamera"));
  KeepCameraActionCurrent(FReadCamera, FSymbolMenu, ui->PaintBoxQRcode);
}

// What needs a symbol is greyed out while none is shown, rather than doing nothing.
void TPixmarkForm::SetSymbolActionsEnabled(bool Enabled) {
  ui->ButtonQRcodeSave->setEnabled(Enabled);
  ui->ButtonOpenURL->setEnabled(Enabled); // without an address there is nothing to test
  for (QAction* Action : FSymbolActions)
    Action->setEnabled(Enabled);
}

void TPixmarkForm::CopySymbolClick() {
  if (SymbolShown())
    FWays->Copy(FBarcodeQR->GetModules());
}

void TPixmarkForm::PaintBoxQRcodeStartDrag() {
  if (SymbolShown())
    FWays->Drag(FBarcodeQR->GetModules());
}

void TPixmarkForm::PrintSymbolClick() {
  if (!SymbolShown())
    return;
  const QString Failed = FWays->Print(FBarcodeQR->GetModules(), SymbolCaption());
  if (!Failed.isEmpty())
    ShowStatusText(Failed);
}

void TPixmarkForm::ExportSymbolClick() {
  if (!SymbolShown())
    return;
  const QString Written = FWays->Export(FBarcodeQR->GetModules(), FBarcodeQR->Text(),
                                        FBarcodeQR->ECCLevel(), SymbolCaption());
  if (!Written.isEmpty())
    ShowStatusText(LoadResString(SavedAs).arg(QFileInfo(Written).fileName()));
}

void TPixmarkForm::ReadCodeClick() {
  FReading->ReadFile();
}

void TPixmarkForm::ReadScreenClick() {
  FReading->ReadScreen();
}

void TPixmarkForm::ReadCameraClick() {
  // The camera may have gone since the menu opened.
  if (!CameraPresent()) {
    FReadCamera->setEnabled(false);
    ShowStatusText(LoadResString(CameraNone));
    return;
  }
  auto* View = new TCameraDialog(this, FReading);
  View->setAttribute(Qt::WA_DeleteOnClose);
  View->open();
}
