// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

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
  QSaveFile File(FileName);
  if (!File.open(QIODevice::WriteOnly))
    throw TPictureError(FileName, File.errorString());
  // commit() alone has been seen to put a truncated file in place when the last write
  // failed, so the write and the final flush are checked first.
  if (File.write(Bytes) != Bytes.size() || !File.flush() || File.error() != QFileDevice::NoError) {
    const QString Reason = File.errorString();
    File.cancelWriting();
    throw TPictureError(FileName, Reason);
  }
  if (!File.commit())
    throw TPictureError(FileName, File.errorString());
}

struct TBatchFileWriter::TState {
  mode_t Mode = 0666; // of a new file, after the umask
  std::mutex Lock;
  std::set<QByteArray> Folders; // written to, for Finish
};

namespace {

QString ErrorText(int Error) {
  return QString::fromStdString(std::generic_category().message(Error));
}

// Closes a file on every way out; Close() reports close's own error.
struct TFile {
  int Fd = -1;
  ~TFile() {
    if (Fd >= 0)
      ::close(Fd);
  }
  int Close() {
    const int Result = ::close(Fd);
    Fd = -1;
    return Result;
  }
};

bool WriteAll(int Fd, const QByteArray& Bytes) {
  const char* Data = Bytes.constData();
  qint64 Left = Bytes.size();
  while (Left > 0) {
    const ssize_t Done = ::write(Fd, Data, std::size_t(Left));
    if (Done < 0 && errno == EINTR)
      continue;
    if (Done <= 0) {
      if (Done == 0)
        errno = EIO;
      return false;
    }
    Data += Done;
    Left -= Done;
  }
  return true;
}

// The start of a hidden name beside Name: "dir/.name.".
QByteArray TemporaryStart(const QByteArray& Name) {
  const qsizetype Slash = Name.lastIndexOf('/');
  return Name.left(Slash + 1) + '.' + Name.mid(Slash + 1) + '.';
}

} // namespace

TBatchFileWriter::TBatchFileWriter() : F(std::make_unique<TState>()) {
  const mode_t Mask = ::umask(0);
  ::umask(Mask);
  F->Mode = 0666 & ~Mask;
}

TBatchFileWriter::~TBatchFileWriter() = default;

void TBatchFileWriter::Write(const QString& FileName, const QByteArray& Bytes) {
  const QByteArray Name = QFile::encodeName(FileName);
  const qsizetype Slash = Name.lastIndexOf('/');
  const QByteArray Folder = Slash < 0 ? QByteArray(".") : Name.left(std::max<qsizetype>(Slash, 1));
  const auto Fail = [&FileName](int Error) { throw TPictureError(FileName, ErrorText(Error)); };
  const auto Written = [&] {
    const std::lock_guard<std::mutex> Hold(F->Lock);
    F->Folders.insert(Folder);
  };
  // An existing file is replaced in one rename, keeping its permissions. Not synced
  // first (that would cost a wait for the disk per file again): Finish() syncs.
  const auto Replace = [&](const QByteArray& From) {
    struct stat Old {};
    if (::stat(Name.constData(), &Old) == 0)
      ::chmod(From.constData(), Old.st_mode & 07777);
    if (::rename(From.constData(), Name.constData()) != 0) {
      const int Error = errno;
      ::unlink(From.constData());
      Fail(Error);
    }
    Written();
  };

  TFile File;
  File.Fd = ::open(Folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (File.Fd >= 0) {
    // Unnamed until whole: a failure or a killed program leaves nothing behind.
    if (!WriteAll(File.Fd, Bytes))
      Fail(errno);
    const QByteArray Self = "/proc/self/fd/" + QByteArray::number(File.Fd);
    if (::linkat(AT_FDCWD, Self.constData(), AT_FDCWD, Name.constData(), AT_SYMLINK_FOLLOW) == 0)
      return Written();
    if (errno == EEXIST) {
      for (int Try = 0;; ++Try) {
        const QByteArray Temporary =
            TemporaryStart(Name) + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (::linkat(AT_FDCWD, Self.constData(), AT_FDCWD, Temporary.constData(),
                     AT_SYMLINK_FOLLOW) == 0)
          return Replace(Temporary);
        if (errno != EEXIST || Try == 100)
          Fail(errno);
      }
    }
    // ENOENT with the folder there: no /proc to name the file by.
    if (errno != ENOENT || ::access(Folder.constData(), F_OK) != 0)
      Fail(errno);
    File.Close();
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    Fail(errno);
  }
  // No unnamed files here: a hidden temporary, renamed when whole (and closed, as a
  // network file system may report a failed write only then).
  QByteArray Temporary = TemporaryStart(Name) + "XXXXXX";
  File.Fd = ::mkostemp(Temporary.data(), O_CLOEXEC);
  if (File.Fd < 0)
    Fail(errno);
  if (::fchmod(File.Fd, F->Mode) != 0 || !WriteAll(File.Fd, Bytes) || File.Close() != 0) {
    const int Error = errno;
    ::unlink(Temporary.constData());
    Fail(Error);
  }
  if (::access(Name.constData(), F_OK) == 0)
    return Replace(Temporary);
  if (::rename(Temporary.constData(), Name.constData()) != 0) {
    const int Error = errno;
    ::unlink(Temporary.constData());
    Fail(Error);
  }
  Written();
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
    TFile Dir;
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
