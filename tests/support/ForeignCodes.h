// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Codes made by other generators, for the tests that read them.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The PNG picture that another generator (zint, qrencode) writes to the file name that
// follows its "-o", with Input on its standard input; a null picture when it fails.
QImage ToolPicture(const QString& Program, const QStringList& Arguments,
                   const QByteArray& Input = {});

// Codes as zint and qrencode write them, in the character sets found in the world: the
// text a phone shows and the bytes the symbol stores.
struct TForeignCode {
  const char* Why;
  QImage Picture;
  std::string Text, Bytes;
};
std::vector<TForeignCode> ForeignCodes();
