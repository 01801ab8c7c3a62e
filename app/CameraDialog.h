// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QImage;
class QLabel;
class QMenu;
class QObject;
class QPushButton;
class TSymbolReading;

// Whether Qt Multimedia finds a camera now. The first call loads the camera module
// (CameraModule.h), and with it Qt Multimedia and GStreamer, so ask only when the answer
// is needed. False when the module cannot be loaded.
bool CameraPresent();

// Keeps Action enabled only while a camera is there: checked each time Menu or the context
// menu of MenuOwner (built from its actions) is about to show, never at start-up. Until
// the first check it stays enabled, so that its shortcut works; the action's handler
// checks again.
void KeepCameraActionCurrent(QAction* Action, QMenu* Menu, QWidget* MenuOwner);

// The live view of reading a code with a camera: the camera's picture and Cancel. Frames
// are read one at a time through Reading (TSymbolReading::ReadFrame), off the window's
// thread; frames that come while one is being read are shown, never read or kept. The
// first frame with a code closes the view, and what was read opens as a picture's codes
// do: one on its page, several in the list. Cancel, or closing the view, stops the camera;
// a frame still being read then opens nothing. A camera that fails says why in the view.
class TCameraDialog : public QDialog {
  Q_OBJECT
public:
  // Source: empty for the default camera, else the URL of a video file played in its
  // place (in a loop), through the same frames.
  TCameraDialog(QWidget* Window, TSymbolReading* Reading, const QString& Source = {});
  ~TCameraDialog() override;

  void done(int Result) override;

private:
  static void FrameArrived(void* Context, const QImage* Picture, const char* Error);
  void ShowFrame(const QImage& Picture);
  void ReadFrame(const QImage& Picture);
  void Stop();

  TSymbolReading* FReading;
  QLabel* FPicture;
  QLabel* FHint;
  QPushButton* FCancel;
  QObject* FFrames = nullptr; // the module's frame source, a child of this view
  bool FBusy = false;         // a frame is being read
  bool FDone = false;
};
