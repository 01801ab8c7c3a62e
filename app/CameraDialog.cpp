// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CameraDialog.h"

#include "app/CameraModule.h"
#include "app/SymbolReading.h"
#include "app/WindowTexts.h"
#include "barcode/ModulePath.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Pixmark_Main;

namespace {

struct TCameraModule {
  TPixmarkCameraCount Count = nullptr;
  TPixmarkStartFrames Start = nullptr;
};

// Qt Multimedia lives in a module beside the reader's (lib/pixmark/plugins/), loaded on
// first use: linked into the program it would load Qt Multimedia, and GStreamer's
// start-up with it, before the window's first paint, for a camera most never use.
const TCameraModule& Module() {
  static const TCameraModule Loaded{
      ModuleFunction<TPixmarkCameraCount>("pixmark_camera", PixmarkCameraCountName),
      ModuleFunction<TPixmarkStartFrames>("pixmark_camera", PixmarkStartFramesName)};
  return Loaded;
}

// Checks for a camera as the menus open: cameras come and go, and the check is cheap
// once the module is loaded.
class TCameraPresence : public QObject {
public:
  TCameraPresence(QAction* Action, QMenu* Menu, QWidget* MenuOwner)
      : QObject(Action), FAction(Action) {
    connect(Menu, &QMenu::aboutToShow, this, &TCameraPresence::Update);
    MenuOwner->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::ContextMenu)
      Update();
    return QObject::eventFilter(Watched, Event);
  }

private:
  void Update() { FAction->setEnabled(CameraPresent()); }
  QAction* FAction;
};

} // namespace

bool CameraPresent() {
  const TCameraModule& Functions = Module();
  return Functions.Count && Functions.Start && Functions.Count() > 0;
}

void KeepCameraActionCurrent(QAction* Action, QMenu* Menu, QWidget* MenuOwner) {
  new TCameraPresence(Action, Menu, MenuOwner);
}

TCameraDialog::TCameraDialog(QWidget* Window, TSymbolReading* Reading, const QString& Source)
    : QDialog(Window), FReading(Reading), FPicture(new QLabel(this)), FHint(new QLabel(this)),
      FCancel(new QPushButton(this)) {
  setObjectName(QStringLiteral("CameraDialog"));
  setWindowTitle(LoadResString(CameraTitle));
  FPicture->setObjectName(QStringLiteral("CameraPicture"));
  FPicture->setTextFormat(Qt::PlainText);
  FPicture->setAlignment(Qt::AlignCenter);
  FPicture->setMinimumSize(320, 240);
  FPicture->setText(LoadResString(CameraStarting));
  FHint->setTextFormat(Qt::PlainText);
  FHint->setText(LoadResString(CameraHint));
  FCancel->setObjectName(QStringLiteral("ButtonCameraCancel"));
  FCancel->setText(LoadResString(CameraCancel));
  auto* Buttons = new QDialogButtonBox(this);
  Buttons->addButton(FCancel, QDialogButtonBox::RejectRole);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(FPicture, 1);
  Layout->addWidget(FHint);
  Layout->addWidget(Buttons);
  resize(480, 420);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);

  const TCameraModule& Functions = Module();
  if (!Functions.Start) {
    FPicture->setText(LoadResString(CameraNoModule));
    return;
  }
  const QByteArray Url = Source.toUtf8();
  FFrames = Functions.Start(this, Url.constData(), &TCameraDialog::FrameArrived, this);
}

TCameraDialog::~TCameraDialog() {
  Stop();
}

void TCameraDialog::done(int Result) {
  Stop();
  QDialog::done(Result);
}

void TCameraDialog::Stop() {
  FDone = true;
  delete FFrames; // the camera goes off at once
  FFrames = nullptr;
}

void TCameraDialog::FrameArrived(void* Context, const QImage* Picture, const char* Error) {
  auto* Self = static_cast<TCameraDialog*>(Context);
  if (Self->FDone)
    return;
  if (!Picture) {
    Self->FPicture->setText(LoadResString(CameraFailed).arg(QString::fromUtf8(Error)));
    return;
  }
  Self->ShowFrame(*Picture);
  if (!Self->FBusy)
    Self->ReadFrame(*Picture);
}

void TCameraDialog::ShowFrame(const QImage& Picture) {
  FPicture->setPixmap(QPixmap::fromImage(
      Picture.scaled(FPicture->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
}

void TCameraDialog::ReadFrame(const QImage& Picture) {
  FBusy = true;
  FReading->ReadFrame(Picture, [Self = QPointer<TCameraDialog>(this)](bool Found) {
    if (!Self || Self->FDone)
      return false; // cancelled meanwhile
    Self->FBusy = false;
    if (!Found)
      return false;
    Self->accept(); // the view closes before the page or the list opens
    return true;
  });
}
