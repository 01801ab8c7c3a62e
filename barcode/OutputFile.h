// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// How TOutputFile treats what a name already is.
struct TOutputRules {
  // Whether Commit waits for the disk. A batch syncs once at its end instead.
  bool Sync = true;
  // A symbolic link that the user named is followed: the file it leads to is written (or
  // made, when the link dangles) and the link stays. Without this, as for a batch's names,
  // which come from its rows, a link is replaced as a file would be, never followed.
  bool FollowLinks = true;
  // A FIFO or character device that the name already is (/dev/stdout, /dev/null, a named
  // pipe) is opened and written as it is, with no rename. Without this such a name is
  // refused.
  bool IntoDevices = true;
};

// A batch's files: its names come from its rows, so a link among them is replaced, never
// followed, and a FIFO or device is refused; they are synced all at once at the end.
inline constexpr TOutputRules BatchOutputRules{false, false, false};

// The one way Pixmark writes a file.
//
// A new name, or one that is a regular file, gets its bytes in a new file beside it that
// has no name (or a hidden temporary name where the file system allows no unnamed file)
// until Commit; only then does it take the name, in one rename, keeping an old file's
// permissions. So on any failure (a full disk, a write error, the program stopped) the old
// file is as it was and no temporary file remains.
//
// A FIFO or character device is written in place (see TOutputRules::IntoDevices); a
// socket, a block device and a folder are refused, and no rename ever replaces one.
class TOutputFile {
public:
  // Opens Path (the name's bytes as the system takes them, kept as they are, UTF-8 or not)
  // for writing; opening a FIFO waits for a reader, as a shell's ">" does. Throws
  // TPictureError with Shown (the name for messages) and the reason.
  TOutputFile(const QByteArray& Path, const QString& Shown, const TOutputRules& Rules = {});
  explicit TOutputFile(const QString& Name, const TOutputRules& Rules = {});
  // A file that was not committed is dropped: no temporary file remains.
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Throws TPictureError with the system's reason ("No space left on device").
  void Write(const char* Data, qint64 Size);
  void Write(const QByteArray& Bytes) { Write(Bytes.constData(), Bytes.size()); }
  // Puts the file in place (syncs it first by the rules). Throws TPictureError.
  void Commit();
  // The folder that now holds the file, for a later sync; empty for a device or FIFO.
  QByteArray Folder() const;

  // Why Path cannot be written by these rules as it stands (a socket, a block device, a
  // folder; a FIFO or device without IntoDevices), in English; empty when it can, or when
  // only trying can tell.
  static QString Refusal(const QByteArray& Path, const TOutputRules& Rules);

private:
  struct TState;
  std::unique_ptr<TState> F;
};
