// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SymbolReading.h"

#include "app/ReadResultsDialog.h"
#include "app/WidgetValues.h"
#include "app/WindowTexts.h"
#include "content/CodeKind.h"
#include "translation/CodeText.h"
#include "translation/ResourceStrings.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPromise>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabWidget>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace Pixmark_Main;

namespace {

// Long enough for a compositor to take the hidden window off the screen.
constexpr int StepAsideMilliseconds = 350;

// The page with Kind's id as its "kind" property.
QWidget* SheetOf(QTabWidget* Pages, const char* Kind) {
  for (int I = 0; I < Pages->count(); ++I)
    if (Pages->widget(I)->property("kind").toString() == QLatin1String(Kind))
      return Pages->widget(I);
  return nullptr;
}

// Told by the file's type and name alone: this runs on the window's thread, for every
// drag over the window too, and opening a pipe there would block the window until a
// writer comes.
bool IsPictureFile(const QString& FileName) {
  return HasPictureName(FileName) && QFileInfo(FileName).isFile();
}

// A picture in hand, checked as a file's would be.
std::function<TLoadedPicture()> Given(const QImage& Picture) {
  return [Picture] {
    TLoadedPicture Loaded;
    Loaded.Size = Picture.size();
    if ((long long)Picture.width() * Picture.height() > MaxReadPixels)
      Loaded.Problem = TPictureProblem::TooLarge;
    else
      Loaded.Picture = Picture;
    return Loaded;
  };
}

} // namespace

struct TSymbolReading::TOutcome {
  TPictureProblem Problem = TPictureProblem::None;
  QSize Size;
  QString Reason;
  bool NoReader = false;
  std::vector<TReadCode> Codes;
};

TSymbolReading::TSymbolReading(QWidget* Window, QTabWidget* Pages,
                               std::function<void(const QString&)> Note,
                               std::function<bool()> Refusing)
    : QObject(Window), FWindow(Window), FPages(Pages), FNote(std::move(Note)),
      FRefusing(std::move(Refusing)), FPaste(new QAction(Window)),
      FOpenAsText(new QPushButton(Window)) {
  setObjectName(QStringLiteral("SymbolReading"));
  // Ctrl+V outside a text field: text fields take their own paste before a window-wide
  // shortcut sees it. No text, so that it is no stored caption and in no menu.
  FPaste->setObjectName(QStringLiteral("ActionPastePicture"));
  FPaste->setShortcut(QKeySequence::Paste);
  FPaste->setShortcutContext(Qt::WindowShortcut);
  connect(FPaste, &QAction::triggered, this, [this] { ReadClipboard(); });
  Window->addAction(FPaste);
  Window->setAcceptDrops(true);
  Window->installEventFilter(this);
  // Beside the note line; its text is set at every use (it is no stored caption).
  FOpenAsText->setObjectName(QStringLiteral("ButtonOpenAsText"));
  FOpenAsText->hide();
  connect(FOpenAsText, &QPushButton::clicked, this, &TSymbolReading::OpenAsText);
  if (auto* Note = Window->findChild<QLabel*>(QStringLiteral("LabelErrorText")))
    if (auto* Layout = qobject_cast<QBoxLayout*>(Note->parentWidget()->layout()))
      Layout->insertWidget(Layout->indexOf(Note) + 1, FOpenAsText, 0, Qt::AlignLeft);
  connect(Pages, &QTabWidget::currentChanged, FOpenAsText, &QWidget::hide);
}

TSymbolReading::~TSymbolReading() = default;

void TSymbolReading::ReadFile() {
  QFileDialog Dialog(FWindow, LoadResString(ReadOpenTitle));
  Dialog.setObjectName(QStringLiteral("OpenDialogPicture"));
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::ExistingFile);
  Dialog.setNameFilters({LoadResString(ReadPictureFiles) + QStringLiteral(" (") +
                             ReadablePictureFilter() + QLatin1Char(')'),
                         LoadResString(FileTypeAll) + QStringLiteral(" (*)")});
  if (Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty())
    ReadFileNamed(Dialog.selectedFiles().first());
}

void TSymbolReading::ReadFileNamed(const QString& FileName) {
  // Regular files only: a pipe or a device would keep a reading thread waiting or reading.
  const QFileInfo Info(FileName);
  if (Info.exists() && !Info.isFile() && !Info.isDir()) {
    Start([] {
      TLoadedPicture Loaded;
      Loaded.Problem = TPictureProblem::Unreadable;
      Loaded.Reason = QStringLiteral("it is no regular file");
      return Loaded;
    });
    return;
  }
  Start([FileName] { return LoadPictureFile(FileName); });
}

void TSymbolReading::ReadPictureData(const QByteArray& Bytes, const QByteArray& Format) {
  Start([Bytes, Format] { return LoadPictureBytes(Bytes, Format); });
}

void TSymbolReading::ReadPicture(const QImage& Picture) {
  Start(Given(Picture));
}

void TSymbolReading::ReadFrame(const QImage& Frame, std::function<bool(bool Found)> Wanted) {
  Start(Given(Frame), std::move(Wanted));
}

bool TSymbolReading::ReadClipboard() {
  return ReadMimeData(QApplication::clipboard()->mimeData());
}

bool TSymbolReading::CanRead(const QMimeData* Data) const {
  if (!Data)
    return false;
  if (Data->hasImage())
    return true;
  for (const QString& Format : Data->formats())
    if (Format.startsWith(QLatin1String("image/")))
      return true;
  for (const QUrl& Url : Data->urls())
    if (Url.isLocalFile() && IsPictureFile(Url.toLocalFile()))
      return true;
  return false;
}

// A file first, then the picture's own bytes (whose size is checked before they are
// decoded), and only then a picture the clipboard has decoded already.
bool TSymbolReading::ReadMimeData(const QMimeData* Data) {
  if (!CanRead(Data))
    return false;
  for (const QUrl& Url : Data->urls())
    if (Url.isLocalFile() && IsPictureFile(Url.toLocalFile())) {
      ReadFileNamed(Url.toLocalFile());
      return true;
    }
  for (const QString& Format : Data->formats())
    if (Format.startsWith(QLatin1String("image/"))) {
      const QByteArray Bytes = Data->data(Format);
      if (!Bytes.isEmpty()) {
        ReadPictureData(Bytes);
        return true;
      }
    }
  ReadPicture(qvariant_cast<QImage>(Data->imageData()));
  return true;
}

bool TSymbolReading::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FWindow) {
    if (Event->type() == QEvent::DragEnter || Event->type() == QEvent::DragMove) {
      auto* Drag = static_cast<QDragMoveEvent*>(Event);
      if (CanRead(Drag->mimeData())) {
        Drag->acceptProposedAction();
        return true;
      }
    } else if (Event->type() == QEvent::Drop) {
      auto* Drop = static_cast<QDropEvent*>(Event);
      if (ReadMimeData(Drop->mimeData())) {
        Drop->acceptProposedAction();
        return true;
      }
    }
  }
  return QObject::eventFilter(Watched, Event);
}

void TSymbolReading::Start(std::function<TLoadedPicture()> Load,
                           std::function<bool(bool Found)> Wanted) {
  const unsigned Generation = ++FGeneration;
  auto Promise = std::make_shared<QPromise<TOutcome>>();
  auto* Watcher = new QFutureWatcher<TOutcome>(this);
  connect(Watcher, &QFutureWatcherBase::finished, this,
          [this, Watcher, Generation, Wanted = std::move(Wanted)] {
            Watcher->deleteLater();
            const bool Latest = Generation == FGeneration && Watcher->future().resultCount() > 0;
            if (!Wanted) {
              if (Latest)
                Show(Watcher->result());
              return;
            }
            // A frame: its caller hears of every one, so that it can read the next.
            const bool Found =
                Latest && (!Watcher->result().Codes.empty() || Watcher->result().NoReader);
            if (Wanted(Found) && Found)
              Show(Watcher->result());
          });
  Watcher->setFuture(Promise->future());
  Promise->start();
  // The file, its size check and the decoding all off the window's thread.
  QThreadPool::globalInstance()->start([Promise, Load = std::move(Load)] {
    TOutcome Outcome;
    try {
      TLoadedPicture Loaded = Load();
      Outcome.Problem = Loaded.Problem;
      Outcome.Size = Loaded.Size;
      Outcome.Reason = Loaded.Reason;
      if (Loaded.Problem == TPictureProblem::None)
        Outcome.Codes = ReadCodes(Loaded.Picture);
    } catch (const TReaderMissing&) {
      Outcome.NoReader = true;
    } catch (const std::bad_alloc&) {
      Outcome.Problem = TPictureProblem::TooLarge;
    } catch (const std::exception& Error) {
      Outcome.Problem = TPictureProblem::Unreadable;
      Outcome.Reason = QString::fromUtf8(Error.what());
    }
    Promise->addResult(std::move(Outcome));
    Promise->finish();
  });
}

void TSymbolReading::Show(const TOutcome& Outcome) {
  FOpenAsText->hide();
  const QString Width = QLocale().toString(Outcome.Size.width());
  const QString Height = QLocale().toString(Outcome.Size.height());
  if (Outcome.NoReader)
    FNote(LoadResString(ReadNoReader));
  else if (Outcome.Problem == TPictureProblem::TooLarge)
    FNote(LoadResString(ReadTooLarge).arg(Width, Height).arg(MaxReadPixels / 1'000'000));
  else if (Outcome.Problem == TPictureProblem::Unreadable)
    FNote(LoadResString(ReadUnreadable).arg(Outcome.Reason));
  else if (Outcome.Codes.empty())
    FNote(LoadResString(ReadNone).arg(Width, Height));
  else if (Outcome.Codes.size() == 1)
    Open(Outcome.Codes.front());
  else {
    if (!FResults)
      FResults = new TReadResultsDialog(FWindow);
    FResults->SetCodes(Outcome.Codes, [this](const TReadCode& Code) { Open(Code); });
    FResults->open();
  }
  emit Finished();
}

void TSymbolReading::Open(const TReadCode& Code) {
  const TReadPayload Read = CodeKind(Code.Symbology, Code.Text);
  FLastCode = Code;
  QWidget* Sheet = SheetOf(FPages, Read.Kind->Id);
  if (!Sheet)
    return;
  emit PageFilling(Sheet, FContinuing);
  FPages->setCurrentWidget(Sheet);
  // An address lands in its field with its direction controls written out: shown as they
  // act, "https://example.org/<U+202E>cod.exe" would read as ".../exe.doc".
  TReadPayload Shown = Read;
  bool Controls = false;
  for (auto& [Key, Value] : Shown.Values) {
    const std::string Kind = Read.Kind->Id;
    const bool Address = (Kind == "url" && (Key == "address" || Key == "store")) ||
                         (Kind == "contact" && Key == "url");
    const QString Text = CodeText(Value);
    if (Address && HasDirectionControls(Text)) {
      Value = VisibleControls(Text).toStdString();
      Controls = true;
    }
  }
  FillPage(Sheet, Shown);
  emit PageFilled();
  const QString Warning =
      Controls ? QLatin1Char(' ') + LoadResString(ReadAddressControls) : QString();
  // A value that the page refuses keeps its red line: it says why no symbol is shown. A
  // quiet hint there (a place of "NaN" left empty) gives way to what the page could not take.
  const auto* Box = FWindow->findChild<QWidget*>(QStringLiteral("PaintBoxQRcode"));
  if (Box && Box->isHidden() && (Read.NotKept.empty() || FRefusing()))
    return;
  const QString What = ReadDescription(Read);
  if (Read.NotKept.empty()) {
    FOpenAsText->hide();
    FNote(Controls ? LoadResString(ReadNoteFlagged).arg(What, Warning.trimmed())
                   : LoadResString(ReadNoteText).arg(What));
    return;
  }
  QStringList NotKept;
  for (const std::string& Word : Read.NotKept)
    NotKept << QString::fromStdString(SaidNotKept(
        Word, [](const TResourceString& Text) { return LoadResString(Text).toStdString(); }));
  FNote(LoadResString(ReadNotKept).arg(What, NotKept.join(QStringLiteral(", "))) + Warning);
  FOpenAsText->setText(LoadResString(ReadOpenAsText));
  FOpenAsText->show();
}

void TSymbolReading::OpenAsText() {
  FOpenAsText->hide();
  TReadCode Code = FLastCode;
  Code.Symbology = "text"; // not a QR code: taken as text, whatever it holds
  const QScopedValueRollback<bool> Continuing(FContinuing, true);
  Open(Code);
}

// Flags and choices first, since they change what the others show (an all-day tick hides
// the hours); on the address page the row that gets the value is chosen.
void TSymbolReading::FillPage(QWidget* Sheet, const TReadPayload& Read) {
  std::vector<std::pair<QWidget*, const std::string*>> Later;
  for (QWidget* Widget : Sheet->findChildren<QWidget*>()) {
    const std::string Key = Widget->property("field").toString().toStdString();
    const TFieldDescription* Field = Key.empty() ? nullptr : Read.Kind->Field(Key);
    if (!Field)
      continue;
    static const std::string Empty;
    const auto Value = Read.Values.find(Key);
    const std::string* Text = Value == Read.Values.end() ? &Empty : &Value->second;
    if (Field->Type == TFieldType::Flag || Field->Type == TFieldType::Choice)
      SetWidgetValue(Widget, *Text);
    else
      Later.emplace_back(Widget, Text);
  }
  // Empty values before the others: on the address page an edit that changes chooses its row.
  std::stable_sort(Later.begin(), Later.end(), [](const auto& A, const auto& B) {
    return A.second->empty() > B.second->empty();
  });
  for (const auto& [Widget, Text] : Later)
    SetWidgetValue(Widget, *Text);
  if (std::string(Read.Kind->Id) == "url") {
    const auto Store = Read.Values.find("store");
    const bool IsStore = Store != Read.Values.end() && !Store->second.empty();
    if (auto* Row = Sheet->findChild<QRadioButton*>(
            IsStore ? QStringLiteral("RadioButtonGooglePlay") : QStringLiteral("RadioButtonHTTP")))
      Row->setChecked(true);
  }
}

void TSymbolReading::ReadScreen() {
  if (QGuiApplication::platformName() == QLatin1String("wayland"))
    return ReadScreenThroughPortal();
  FWindow->hide();
  QTimer::singleShot(StepAsideMilliseconds, this, &TSymbolReading::GrabScreens);
}

// Every screen in one picture, as they stand side by side.
void TSymbolReading::GrabScreens() {
  QRect Desktop;
  qreal Ratio = 1;
  for (QScreen* Screen : QGuiApplication::screens()) {
    Desktop |= Screen->geometry();
    Ratio = std::max(Ratio, Screen->devicePixelRatio());
  }
  QImage Picture((Desktop.size() * Ratio), QImage::Format_RGB32);
  if (!Picture.isNull()) {
    Picture.fill(Qt::white);
    QPainter Painter(&Picture);
    for (QScreen* Screen : QGuiApplication::screens()) {
      const QRect Place(((Screen->geometry().topLeft() - Desktop.topLeft()) * Ratio),
                        Screen->geometry().size() * Ratio);
      Painter.drawPixmap(Place, Screen->grabWindow(0));
    }
  }
  StepBack();
  ReadPicture(Picture);
}

void TSymbolReading::StepBack() {
  FWindow->show();
  FWindow->raise();
  FWindow->activateWindow();
}

// org.freedesktop.portal.Screenshot: the answer comes as the Response signal of a request
// object whose path follows from our bus name and the token, so it is listened to before
// the call is made.
void TSymbolReading::ReadScreenThroughPortal() {
  QDBusConnection Bus = QDBusConnection::sessionBus();
  const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
  if (!Bus.isConnected()) {
    FNote(LoadResString(ReadNoPortal));
    emit Finished();
    return;
  }
  const QString Token = QStringLiteral("pixmark%1").arg(++FGeneration);
  QString Sender = Bus.baseService().mid(1);
  Sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  FPortalRequest =
      QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(Sender, Token);
  Bus.connect(Service, FPortalRequest, QStringLiteral("org.freedesktop.portal.Request"),
              QStringLiteral("Response"), this, SLOT(PortalResponse(uint, QVariantMap)));
  FWindow->hide();
  QTimer::singleShot(StepAsideMilliseconds, this, [this, Service, Token] {
    QDBusMessage Call = QDBusMessage::createMethodCall(
        Service, QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
    Call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), Token},
                        {QStringLiteral("interactive"), false}};
    auto* Watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(Call), this);
    connect(Watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* W) {
      W->deleteLater();
      if (W->isError()) {
        FPortalRequest.clear();
        StepBack();
        FNote(LoadResString(ReadNoPortal));
        emit Finished();
      }
    });
  });
}

void TSymbolReading::PortalResponse(uint Response, const QVariantMap& Results) {
  if (FPortalRequest.isEmpty())
    return;
  QDBusConnection::sessionBus().disconnect(
      QStringLiteral("org.freedesktop.portal.Desktop"), FPortalRequest,
      QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
      SLOT(PortalResponse(uint, QVariantMap)));
  FPortalRequest.clear();
  StepBack();
  const QUrl Uri(Results.value(QStringLiteral("uri")).toString());
  if (Response != 0 || !Uri.isLocalFile()) {
    FNote(LoadResString(ReadScreenRefused));
    emit Finished();
    return;
  }
  // The portal saved the screen for us alone: read it, then leave no copy behind.
  const QString File = Uri.toLocalFile();
  Start([File] {
    TLoadedPicture Loaded = LoadPictureFile(File);
    QFile::remove(File);
    return Loaded;
  });
}
