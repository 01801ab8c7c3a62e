#include "PictureFile.h"

#include "SvgPicture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <stdexcept>

namespace {

struct TFormatByExtension {
  const char* Extension;
  const char* Format;
};

constexpr TFormatByExtension Formats[] = {
    {"", "bmp"},      {"bmp", "bmp"},  {"png", "png"},   {"xpm", "xpm"},  {"pbm", "pbm"},
    {"pgm", "pbm"},   {"ppm", "pbm"},  {"jpeg", "jpeg"}, {"jpg", "jpeg"}, {"jpe", "jpeg"},
    {"jfif", "jpeg"}, {"tif", "tiff"}, {"tiff", "tiff"}, {"svg", "svg"},
};

[[noreturn]] void Fail(const QString& FileName, const QString& Reason) {
  throw std::runtime_error(
      QStringLiteral("Could not save \"%1\": %2").arg(FileName, Reason).toStdString());
}

} // namespace

QByteArray PictureFormatFor(const QString& FileName) {
  const QString Extension = QFileInfo(FileName).suffix().toLower();
  for (const auto& Entry : Formats)
    if (Extension == QLatin1String(Entry.Extension))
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
