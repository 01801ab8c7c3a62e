// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PictureFile.h"

#include "barcode/OutputFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TPictureError::TPictureError(const QString& Reason)
    : std::runtime_error(Reason.toStdString()), FReason(Reason) {}

TPictureError::TPictureError(const QString& FileName, const QString& Reason)
    : std::runtime_error(
          QStringLiteral("Could not save \"%1\": %2").arg(FileName, Reason).toStdString()),
      FReason(Reason) {}

namespace {

constexpr auto Raster = TPictureKind::Raster;

const std::vector<TPictureFormat>& AllFormats() {
  static const std::vector<TPictureFormat> Formats = {
      // name, save dialog's text, extensions, export preset, writer, kind, save, export
      {"BMP", "Bitmaps", "bmp", "bmp", "bmp", Raster, 0, 6},
      {"XPM", "Pixmap", "xpm", "xpm", "xpm", Raster, 1, -1},
      {"PNG", "Portable Network Graphic", "png", "png", "png", Raster, 2, 0},
      // "pbm" writes raw P4 whatever the extension: the saved symbol is 1-bit anyway.
      {"PNM", "Portable PixMap", "pbm pgm ppm", "pbm", "pbm", Raster, 3, -1},
      {"JPEG", "Joint Picture Expert Group", "jpeg jpg jpe jfif", "jpg", "jpeg", Raster, 4, 5},
      {"TIFF", "Tagged Image File Format", "tif tiff", "tif", "tiff", Raster, 5, 4},
      {"SVG", "Scalable Vector Graphics", "svg", "svg", "svg", TPictureKind::Svg, 6, 1},
      {"PDF", "Portable Document Format", "pdf", "pdf", "pdf", TPictureKind::Pdf, -1, 2},
      {"EPS", "Encapsulated PostScript", "eps", "eps", "eps", TPictureKind::Eps, -1, 3},
  };
  return Formats;
}

// The rows offered at Place, in its order.
std::vector<TPictureFormat> Offered(int TPictureFormat::*Place) {
  std::vector<TPictureFormat> Rows;
  for (const TPictureFormat& Format : AllFormats())
    if (Format.*Place >= 0)
      Rows.push_back(Format);
  std::sort(Rows.begin(), Rows.end(), [Place](const TPictureFormat& A, const TPictureFormat& B) {
    return A.*Place < B.*Place;
  });
  return Rows;
}

bool HasExtension(const TPictureFormat& Format, const QString& Extension) {
  return QString::fromLatin1(Format.Extensions).split(QLatin1Char(' ')).contains(Extension);
}

} // namespace

const std::vector<TPictureFormat>& SaveFormats() {
  static const std::vector<TPictureFormat> Formats = Offered(&TPictureFormat::SavePlace);
  return Formats;
}

const std::vector<TPictureFormat>& ExportFormats() {
  static const std::vector<TPictureFormat> Formats = Offered(&TPictureFormat::ExportPlace);
  return Formats;
}

const TPictureFormat* SaveFormatFor(const QString& FileName) {
  const QString Extension = QFileInfo(FileName).suffix().toLower();
  for (const TPictureFormat& Format : SaveFormats())
    if (Extension.isEmpty() ? Format.Kind == Raster && Format.SavePlace == 0
                            : HasExtension(Format, Extension))
      return &Format;
  return nullptr;
}

QByteArray PictureFormatFor(const QString& FileName) {
  const TPictureFormat* Format = SaveFormatFor(FileName);
  return Format ? QByteArray(Format->QtFormat) : QByteArray();
}

int ExportFormatFor(const QString& FileNameOrExtension) {
  const QString Extension = FileNameOrExtension.section(QLatin1Char('.'), -1).toLower();
  const auto& Formats = ExportFormats();
  for (std::size_t I = 0; I < Formats.size() && !Extension.isEmpty(); ++I)
    if (HasExtension(Formats[I], Extension))
      return int(I);
  return -1;
}

void WriteFileAtomically(const QString& FileName, const std::function<QString(QIODevice&)>& Write) {
  // Writers that seek back (TIFF) or write in many small pieces have been seen to lose a
  // failed write's error on the file, so they write to memory, and the file gets the
  // bytes in one checked write.
  QByteArray Bytes;
  QBuffer Memory(&Bytes);
  Memory.open(QIODevice::WriteOnly);
  const QString Reason = Write(Memory);
  if (!Reason.isEmpty())
    throw TPictureError(FileName, Reason);
  TOutputFile File(FileName);
  File.Write(Bytes);
  File.Commit();
}

struct TBatchFileWriter::TState {
  std::mutex Lock;
  std::set<QByteArray> Folders; // written to, for Finish
};

namespace {

QString ErrorText(int Error) {
  return QString::fromStdString(std::generic_category().message(Error));
}

// Closes a folder on every way out.
struct TFolder {
  int Fd = -1;
  ~TFolder() {
    if (Fd >= 0)
      ::close(Fd);
  }
};

} // namespace

TBatchFileWriter::TBatchFileWriter() : F(std::make_unique<TState>()) {}

TBatchFileWriter::~TBatchFileWriter() = default;

void TBatchFileWriter::Write(const QString& FileName, const QByteArray& Bytes) {
  Write(QFile::encodeName(FileName), FileName, Bytes);
}

void TBatchFileWriter::Write(const QByteArray& Path, const QString& Shown, const QByteArray& Bytes,
                             const QByteArray& Folder) {
  // A row's name is never followed through a link, nor written into a device: the file
  // takes the name, whatever had it.
  TOutputFile File(Path, Shown, BatchOutputRules);
  File.Write(Bytes);
  File.Commit();
  const std::lock_guard<std::mutex> Hold(F->Lock);
  F->Folders.insert(Folder.isEmpty() ? File.Folder() : Folder);
}

QString TBatchFileWriter::Finish() {
  std::set<QByteArray> Folders;
  {
    const std::lock_guard<std::mutex> Hold(F->Lock);
    Folders.swap(F->Folders);
  }
  std::set<dev_t> Synced;
  QString Problem;
  for (const QByteArray& Folder : Folders) {
    TFolder Dir;
    Dir.Fd = ::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat Info {};
    if (Dir.Fd < 0 || ::fstat(Dir.Fd, &Info) != 0) {
      if (Problem.isEmpty())
        Problem = QStringLiteral("%1: %2").arg(QFile::decodeName(Folder), ErrorText(errno));
      continue;
    }
    if (Synced.insert(Info.st_dev).second && ::syncfs(Dir.Fd) != 0 && Problem.isEmpty())
      Problem = QStringLiteral("%1: %2").arg(QFile::decodeName(Folder), ErrorText(errno));
  }
  return Problem;
}
