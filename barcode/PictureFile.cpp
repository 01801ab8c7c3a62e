#include "barcode/PictureFile.h"

#include "barcode/SvgPicture.h"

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
  QSaveFile File(FileName);
  if (!File.open(QIODevice::WriteOnly))
    Fail(FileName, File.errorString());
  if (Format == "svg") {
    const QByteArray Svg = SymbolSvg(Picture);
    if (File.write(Svg) != Svg.size()) {
      const QString Reason = File.errorString();
      File.cancelWriting();
      Fail(FileName, Reason);
    }
  } else {
    QImageWriter Writer(&File, Format);
    if (!Writer.write(Picture)) {
      File.cancelWriting();
      Fail(FileName, Writer.errorString());
    }
  }
  // commit() alone has been seen to put a truncated file in place when the last write
  // failed, so every write and the final flush are checked first.
  if (!File.flush() || File.error() != QFileDevice::NoError) {
    const QString Reason = File.errorString();
    File.cancelWriting();
    Fail(FileName, Reason);
  }
  if (!File.commit())
    Fail(FileName, File.errorString());
}
