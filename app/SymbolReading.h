// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ReadText.h"
#include "barcode/CodeReader.h"
#include "content/ReadPayload.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <string>

class QAction;
class QMimeData;
class QPushButton;
class QTabWidget;
class QWidget;
class TReadResultsDialog;

// Reading codes back into the window's pages: from a picture file, the clipboard, a drop
// or the screen. Every picture is decoded on a worker thread, so the window stays
// responsive; only the latest reading's outcome is shown. Then:
//  - one code: its kind's page opens with the fields filled (through the pages' "kind"
//    and "field" properties), and the note says what was read; when the page cannot hold
//    all of it, the note names what was not kept and the button "Open as text" puts the
//    exact text on the Text page instead;
//  - several: the list (TReadResultsDialog), from which one opens the same way;
//  - none, or a picture that cannot be read: the note says so, with the picture's size.
// Other symbologies than QR codes, and texts that are no kind, open on the Text page.
// Reading never opens, joins, calls or runs what it read.
class TSymbolReading : public QObject {
  Q_OBJECT
public:
  // Note shows a passing line in the window's note line; Refusing tells whether that line
  // is the red one, saying that a field's value is refused (not a quiet hint). Pages is the
  // window's page control; the reading takes drops onto Window and its Ctrl+V outside text
  // fields.
  TSymbolReading(QWidget* Window, QTabWidget* Pages, std::function<void(const QString&)> Note,
                 std::function<bool()> Refusing);
  ~TSymbolReading() override;

  // Asks for a picture file (every format Qt reads here) and reads it.
  void ReadFile();
  // Reads every screen, the window stepping aside while they are taken: Qt's grab on X11,
  // the desktop portal's Screenshot call on Wayland.
  void ReadScreen();
  void ReadFileNamed(const QString& FileName);
  void ReadPictureData(const QByteArray& Bytes, const QByteArray& Format = {});
  void ReadPicture(const QImage& Picture);
  // Reads one frame of a camera as ReadPicture reads a picture, but shows nothing when it
  // holds no code. Wanted is called on the window's thread once the frame is read, with
  // whether there is something to show (codes, or a reader that failed); the outcome is
  // shown only when it returns true, so a view closed meanwhile opens nothing.
  void ReadFrame(const QImage& Frame, std::function<bool(bool Found)> Wanted);
  // The clipboard's picture, if it holds one (a picture file's name counts); false if not.
  bool ReadClipboard();

  // Opens Code on its kind's page, as one code found does.
  void Open(const TReadCode& Code);
  // The last opened code's exact text on the Text page.
  void OpenAsText();

signals:
  // After each reading's outcome is shown (the page, the list or the note).
  void Finished();
  // Around a code put into its page: before anything changes, and once it is filled.
  // Continues: the last code's text, opened on the Text page.
  void PageFilling(QWidget* Sheet, bool Continues);
  void PageFilled();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private slots:
  void PortalResponse(uint Response, const QVariantMap& Results);

private:
  struct TOutcome;
  void Start(std::function<TLoadedPicture()> Load,
             std::function<bool(bool Found)> Wanted = nullptr);
  void Show(const TOutcome& Outcome);
  bool CanRead(const QMimeData* Data) const;
  bool ReadMimeData(const QMimeData* Data);
  void GrabScreens();
  void ReadScreenThroughPortal();
  void StepBack();
  void FillPage(QWidget* Sheet, const TReadPayload& Read);

  QWidget* FWindow;
  QTabWidget* FPages;
  std::function<void(const QString&)> FNote;
  std::function<bool()> FRefusing;
  QAction* FPaste;
  QPushButton* FOpenAsText;
  TReadResultsDialog* FResults = nullptr;
  TReadCode FLastCode; // the code last opened, for "Open as text"
  bool FContinuing = false;
  unsigned FGeneration = 0;
  QString FPortalRequest;
};
