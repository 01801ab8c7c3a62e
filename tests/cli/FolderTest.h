// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test with a temporary folder of its own, which the program runs in and its inputs are
// written to; removed with everything in it when the test ends.
class TFolderTest : public ::testing::Test {
protected:
  QTemporaryDir Folder;
  QString Path(const QString& Name) const { return Folder.filePath(Name); }
  // Name in the folder, holding exactly Bytes.
  void Write(const QString& Name, const QByteArray& Bytes) {
    QFile File(Path(Name));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    ASSERT_EQ(File.write(Bytes), Bytes.size());
  }
};
