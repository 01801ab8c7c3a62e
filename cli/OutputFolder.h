// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <mutex>
#include <string>
#include <unordered_map>

// The folder that a batch writes its files into, and where in it each row's name lands:
// every folder that a name reaches is resolved as the system will resolve it when the file
// is written (symbolic links and ".." included), so that a name that passes stays inside.
class TOutputFolder {
public:
  // Folder: what the name template's fixed start names ("cards", "." for none).
  explicit TOutputFolder(const std::string& Folder);

  // Why no file can be made in the folder itself (it does not exist, is no folder or cannot
  // be written); empty when files can.
  const QString& Problem() const { return FProblem; }

  struct TPlace {
    std::string Path;         // the file's name with its folder resolved, to be written
    QString Problem;          // why the name cannot be written there; empty when it can
    std::string Folder, Base; // Path's resolved folder and the name in it
  };
  // Where Name, a row's file name (relative to the working folder, as the template made
  // it), lands. Refused: a folder that is outside the output folder once resolved, that does
  // not exist, is no folder or cannot be written; a name longer than its file system takes;
  // a name that is a folder, FIFO, device or socket. Safe to call from several threads;
  // each folder is resolved once.
  TPlace Place(const std::string& Name);

  // Place's folder, opened again for the write from the output folder one step at a time,
  // following no link: a folder swapped for a link after the check is refused, never
  // followed out. Path then names the file through the opened folder (while this lives).
  struct TOpened {
    std::string Path;
    QString Problem;
    int Fd = -1;
    TOpened() = default;
    TOpened(TOpened&& Other) noexcept;
    TOpened(const TOpened&) = delete;
    TOpened& operator=(const TOpened&) = delete;
    TOpened& operator=(TOpened&&) = delete;
    ~TOpened();
  };
  TOpened Open(const TPlace& Place, const std::string& Name) const;
  ~TOutputFolder();
  TOutputFolder(const TOutputFolder&) = delete;
  TOutputFolder& operator=(const TOutputFolder&) = delete;

private:
  struct TFolder {
    std::string Real; // its real path, empty when it has a problem
    QString Problem;
    long NameMax = 255;
  };
  TFolder Resolve(const std::string& Folder) const;

  std::string FReal;
  int FFd = -1; // the output folder as the check found it
  QString FProblem;
  std::mutex FLock;
  std::unordered_map<std::string, TFolder> FFolders; // by the folder's text in names
};
