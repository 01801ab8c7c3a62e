// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The folder that a batch writes its files into, and where in it each row's name lands:
// every folder that a name reaches is resolved as the system will resolve it when the file
// is written (symbolic links and ".." included), so that a name that passes stays inside.
// A folder that does not exist yet is planned (the deepest one that exists checked, the rest
// plain names), and made by Make after the check, never through a link.
class TOutputFolder {
public:
  // Folder: what the name template's fixed start names ("cards", "." for none), made by
  // Make when it does not exist and Makeable is set, else a problem.
  explicit TOutputFolder(const std::string& Folder, bool Makeable = true);

  // Why no file can be made in the folder itself (it cannot be reached, is no folder or
  // cannot be written, nor made); empty when files can.
  const QString& Problem() const { return FProblem; }

  struct TPlace {
    std::string Path;         // the file's name with its folder resolved, to be written
    QString Problem;          // why the name cannot be written there; empty when it can
    std::string Folder, Base; // Path's resolved folder and the name in it
  };
  // Where Name, a row's file name (relative to the working folder, as the template made
  // it), lands. Refused: a folder that is outside the output folder once resolved, is no
  // folder or cannot be written; a folder to be made under a link that leads nowhere or
  // climbed out of with ".."; a name longer than its file system takes; a name that is a
  // folder, FIFO, device or socket. Safe to call from several threads; each folder is
  // resolved once.
  TPlace Place(const std::string& Name);

  // Makes the output folder and those of Folders (Place's Folder of each file to be
  // written) that do not exist, each with mkdirat in the folder above it, opened one step
  // at a time from the deepest folder that the check found, following no link. Empty, or
  // why one cannot be made, naming it; what this call made is then removed again.
  QString Make(const std::set<std::string>& Folders);
  // The folders that Make made.
  std::size_t Made() const { return FMade.size(); }
  // Removes the folders that Make made and that are still empty, deepest first: a run that
  // wrote nothing into them leaves nothing behind.
  void Unmake();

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
    std::string Real; // its real path (once made), empty when it has a problem
    QString Problem;
    long NameMax = 255;
    std::string Existing; // the real path of the deepest folder of it that exists
    std::string Shown;    // as the name writes it, for messages
  };
  TFolder Resolve(const std::string& Folder) const;
  TFolder Plan(const std::string& Folder, bool Own) const;
  // Real, under FBaseReal, made where it does not exist; opened as Fd, or Problem.
  int Walk(const std::string& Real, const std::string& Shown, bool Making, QString& Problem);

  std::string FReal;
  int FFd = -1; // the output folder as the check found it, or as Make made it
  std::string FBaseReal;
  int FBaseFd = -1; // the deepest folder of the output folder that exists
  std::string FShown;
  QString FProblem;
  std::mutex FLock;
  std::unordered_map<std::string, TFolder> FFolders; // by the folder's text in names
  std::vector<std::string> FMade;                    // real paths, in the order made
};
