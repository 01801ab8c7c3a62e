// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CameraModule.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

namespace {

class TFrameSource : public QObject {
public:
  TFrameSource(QObject* Parent, TPixmarkFrame Frame, void* Context)
      : QObject(Parent), FFrame(Frame), FContext(Context) {
    // Direct: the backend may hand frames over on its own thread; only the latest is kept.
    connect(
        &FSink, &QVideoSink::videoFrameChanged, this,
        [this](const QVideoFrame& Frame) { Arrived(Frame); }, Qt::DirectConnection);
  }
  ~TFrameSource() override {
    // The pipeline first, while the sink it feeds still exists.
    FPlayer.reset();
    FCamera.reset();
  }

  void StartCamera() {
    FCamera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    connect(FCamera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& Error) { Failed(Error); });
    FSession.setCamera(FCamera.get());
    FSession.setVideoSink(&FSink);
    FCamera->start();
  }

  void StartVideo(const QUrl& Source) {
    FPlayer = std::make_unique<QMediaPlayer>();
    connect(FPlayer.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& Error) { Failed(Error); });
    FPlayer->setVideoSink(&FSink);
    FPlayer->setLoops(QMediaPlayer::Infinite);
    FPlayer->setSource(Source);
    FPlayer->play();
  }

private:
  void Arrived(const QVideoFrame& Frame) {
    {
      QMutexLocker Lock(&FMutex);
      FLatest = Frame;
      if (FPending)
        return;
      FPending = true;
    }
    QMetaObject::invokeMethod(
        this, [this] { Deliver(); }, Qt::QueuedConnection);
  }

  void Deliver() {
    QVideoFrame Frame;
    {
      QMutexLocker Lock(&FMutex);
      Frame = FLatest;
      FLatest = QVideoFrame();
      FPending = false;
    }
    const QImage Picture = Frame.toImage();
    if (!Picture.isNull())
      FFrame(FContext, &Picture, nullptr);
  }

  void Failed(const QString& Error) {
    const QByteArray Text = Error.toUtf8();
    FFrame(FContext, nullptr, Text.constData());
  }

  TPixmarkFrame FFrame;
  void* FContext;
  QVideoSink FSink; // before the sources, so that it outlives them
  QMediaCaptureSession FSession;
  std::unique_ptr<QCamera> FCamera;
  std::unique_ptr<QMediaPlayer> FPlayer;
  QMutex FMutex;
  QVideoFrame FLatest;
  bool FPending = false;
};

} // namespace

int PixmarkCameraCount() {
  return int(QMediaDevices::videoInputs().size());
}

QObject* PixmarkStartFrames(QObject* Parent, const char* Source, TPixmarkFrame Frame,
                            void* Context) {
  auto* Frames = new TFrameSource(Parent, Frame, Context);
  if (Source && *Source)
    Frames->StartVideo(QUrl(QString::fromUtf8(Source)));
  else
    Frames->StartCamera();
  return Frames;
}
