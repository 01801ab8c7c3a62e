// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PictureFile.h"

#include "barcode/SvgPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& FileName, const QString& Reason) {
  throw std::runtime_error(
      QStringLiteral("Could not save \"%1\": %2").arg(FileName, Reason).toStdString());
}

} // namespace

const std::vector<TPictureFormat>& PictureFormats() {
  static const std::vector<TPictureFormat> Formats = {
      {"Bitmaps", "bmp", "bmp"},
      {"Pixmap", "xpm", "xpm"},
      {"Portable Network Graphic", "png", "png"},
      // "pbm" writes raw P4 whatever the extension: the symbol is 1-bit anyway.
      {"Portable PixMap", "pbm pgm ppm", "pbm"},
      {"Joint Picture Expert Group", "jpeg jpg jpe jfif", "jpeg"},
      {"Tagged Image File Format", "tif tiff", "tiff"},
      {"Scalable Vector Graphics", "svg", "svg"},
  };
  return Formats;
}

QByteArray PictureFormatFor(const QString& FileName) {
  const QString Extension = QFileInfo(FileName).suffix().toLower();
  if (Extension.isEmpty())
    return "bmp";
  for (const TPictureFormat& Entry : PictureFormats())
    if (QString::fromLatin1(Entry.Extensions).split(QLatin1Char(' ')).contains(Extension))
      return Entry.Format;
  return {};
}

void WritePictureFile(const QImage& Picture, const QString& FileName, const QByteArray& Format) {
  WriteFileAtomically(FileName, [&Picture, &Format](QIODevice& File) {
    if (Format == "svg") {
      const QByteArray Svg = SymbolSvg(Picture);
      return File.write(Svg) == Svg.size() ? QString() : File.errorString();
    }
    QImageWriter Writer(&File, Format);
    return Writer.write(Picture) ? QString() : Writer.errorString();
  });
}

void WriteFileAtomically(const QString& FileName, const std::function<QString(QIODevice&)>& Write) {
  // Writers that seek back (TIFF) or write in many small pieces (PDF) have been seen to
  // lose a failed write's error on the file, so they write to memory, and the file gets
  // the bytes in one checked write.
  QByteArray Bytes;
  QBuffer Memory(&Bytes);
  Memory.open(QIODevice::WriteOnly);
  const QString Reason = Write(Memory);
  if (!Reason.isEmpty())
    Fail(FileName, Reason);
  QSaveFile File(FileName);
  if (!File.open(QIODevice::WriteOnly))
    Fail(FileName, File.errorString());
  // commit() alone has been seen to put a truncated file in place when the last write
  // failed, so the write and the final flush are checked first.
  if (File.write(Bytes) != Bytes.size() || !File.flush() || File.error() != QFileDevice::NoError) {
    const QString Reason = File.errorString();
    File.cancelWriting();
    Fail(FileName, Reason);
  }
  if (!File.commit())
    Fail(FileName, File.errorString());
}
