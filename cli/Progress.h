// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

// A batch's bar on standard error: rows done of Total, rows a second, time left. When
// Shown, a thread of its own redraws it five times a second from the rows counted so
// far, however long the rows of one chunk take; nothing is drawn otherwise.
class TProgress {
public:
  TProgress(std::size_t Total, bool Shown);
  // Stops the drawing; a bar that was not finished is wiped, so that the words that follow
  // begin their own line.
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;

  // One more row done; from any thread.
  void Count() { ++FDone; }
  // Stops the drawing, draws Done of the total a last time, then wipes the bar.
  void Finish(std::size_t Done);

private:
  void Stop();
  void Draw(std::size_t Done, bool Final) const;

  const std::size_t FTotal;
  const bool FShown;
  QElapsedTimer FClock;
  std::atomic<std::size_t> FDone{0};
  std::mutex FLock;
  std::condition_variable FWake;
  bool FStop = false, FFinished = false;
  std::thread FTicker;
};
