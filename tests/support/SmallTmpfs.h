// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

// A tmpfs of Bytes mounted on a new folder for one scope: a disk that really fills up, so
// that writes past it fail with "No space left on device". Mounting needs the superuser;
// a test that relies on it skips when Active() is false.
class TScopedSmallTmpfs {
public:
  explicit TScopedSmallTmpfs(std::size_t Bytes) {
    if (::geteuid() != 0 || !FFolder.isValid())
      return;
    const QByteArray Options = "size=" + QByteArray::number(qulonglong(Bytes));
    FActive = ::mount("tmpfs", QFile::encodeName(FFolder.path()).constData(), "tmpfs",
                      MS_NOSUID | MS_NODEV, Options.constData()) == 0;
  }
  ~TScopedSmallTmpfs() {
    if (FActive)
      ::umount2(QFile::encodeName(FFolder.path()).constData(), MNT_DETACH);
  }
  TScopedSmallTmpfs(const TScopedSmallTmpfs&) = delete;
  TScopedSmallTmpfs& operator=(const TScopedSmallTmpfs&) = delete;

  bool Active() const { return FActive; }
  QString Path() const { return FFolder.path(); }
  QString FilePath(const QString& Name) const { return FFolder.filePath(Name); }

private:
  QTemporaryDir FFolder;
  bool FActive = false;
};
