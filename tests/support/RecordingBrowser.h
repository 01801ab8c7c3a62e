// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A stand-in web browser: a script that writes each argument it receives on a line of
// its own, for a test to read back.
class TRecordingBrowser {
public:
  TRecordingBrowser() : Script(FDir.filePath("browser")), FRecord(FDir.filePath("record")) {
    QFile File(Script);
    if (File.open(QIODevice::WriteOnly))
      File.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                 "mv \"$0.tmp\" \"" +
                 FRecord.toUtf8() + "\"\n");
    File.close();
    File.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The arguments of the next start, waited for; empty when the browser never started.
  QStringList Recorded() {
    if (!QTest::qWaitFor([&] { return QFile::exists(FRecord); }, 5000))
      return {};
    QFile File(FRecord);
    if (!File.open(QIODevice::ReadOnly))
      return {};
    QStringList Lines = QString::fromUtf8(File.readAll()).split('\n');
    Lines.removeLast();
    QFile::remove(FRecord);
    return Lines;
  }

  // A folder of the browser's own, empty but for the script.
  QString Folder() const { return FDir.path(); }

private:
  QTemporaryDir FDir;

public:
  const QString Script;

private:
  const QString FRecord;
};
