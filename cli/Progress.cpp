// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Progress.h"

#include "cli/FrontEnd.h"

#include <QLocale>

#include <algorithm>
#include <chrono>

TProgress::TProgress(std::size_t Total, bool Shown) : FTotal(Total), FShown(Shown) {
  FClock.start();
  if (FShown)
    FTicker = std::thread([this] {
      std::unique_lock<std::mutex> Lock(FLock);
      while (!FWake.wait_for(Lock, std::chrono::milliseconds(200), [this] { return FStop; }))
        Draw(FDone, false);
    });
}

TProgress::~TProgress() {
  Stop();
  if (FShown && !FFinished)
    WriteStandardError("\r\x1b[K");
}

void TProgress::Finish(std::size_t Done) {
  Stop();
  FFinished = true;
  if (FShown)
    Draw(Done, true);
}

void TProgress::Stop() {
  {
    const std::lock_guard<std::mutex> Lock(FLock);
    FStop = true;
  }
  FWake.notify_all();
  if (FTicker.joinable())
    FTicker.join();
}

void TProgress::Draw(std::size_t Done, bool Final) const {
  Done = std::min(Done, FTotal);
  const double Seconds = std::max(FClock.elapsed() / 1000.0, 0.001);
  const double Rate = Done / Seconds;
  const int Width = 30;
  const int Filled = FTotal ? int(Width * Done / FTotal) : Width;
  const QString Bar = QString(Filled, QChar(0x2588)) + QString(Width - Filled, QChar(0x2591));
  const double Left = Rate > 0 ? (FTotal - Done) / Rate : 0;
  const QString Text =
      Tr(CliText::Progress)
          .arg(Bar, Number(qint64(Done)), Number(qint64(FTotal)), Number(qint64(Rate)))
          .arg(QLocale().toString(Left, 'f', 1));
  const QByteArray Line = (QLatin1Char('\r') + Text + QLatin1Char(' ')).toUtf8();
  WriteStandardError(Final ? Line + "\r\x1b[K" : Line);
}
