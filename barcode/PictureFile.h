// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;
class QImage;

// A picture format that Pixmark writes.
struct TPictureFormat {
  const char* Description; // as the save dialog lists it
  const char* Extensions;  // lower case, separated by spaces
  const char* Format;      // the Qt image format, or "svg" for our own vector writer
};

// Every format Pixmark writes, in the save dialog's order: the one list that the
// dialog's filters and PictureFormatFor both read.
const std::vector<TPictureFormat>& PictureFormats();

// The Qt image format that writes FileName, chosen by its extension regardless of case;
// empty when no writer serves that extension. No extension means BMP. Qt could write
// ico, cur and icns too, but only by resizing the picture, so they are not listed.
QByteArray PictureFormatFor(const QString& FileName);

// Writes Picture to FileName in Format through a temporary file that replaces the target
// only when every write succeeded. Throws std::runtime_error otherwise; the target is
// then as it was and no temporary file remains.
void WritePictureFile(const QImage& Picture, const QString& FileName, const QByteArray& Format);

// Runs Write on a buffer in memory, then writes the bytes to a temporary file beside
// FileName and puts it in place only when Write returned no reason and the write and the
// final flush succeeded. Throws
// std::runtime_error with Write's reason or the file's otherwise; the target is then as
// it was and no temporary file remains.
void WriteFileAtomically(const QString& FileName, const std::function<QString(QIODevice&)>& Write);
