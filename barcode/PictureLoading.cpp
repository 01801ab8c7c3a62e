// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures read for their codes: each file opened once, by the bytes of its name; what
// comes from a pipe, a device or standard input read into memory within a bound; SVG
// pictures checked before they are drawn, PDF pages drawn by a program that can be stopped.
#include "barcode/CodeReader.h"

#include "barcode/ModulePath.h"
#include "barcode/PdfDrawing.h"
#include "barcode/SvgCheck.h"
#include "barcode/SvgReadModule.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A PDF page is drawn at this resolution: a code printed 15 mm wide gets about 120 pixels.
constexpr int PdfDpi = 200;

TLoadedPicture Unreadable(const QString& Reason) {
  TLoadedPicture Loaded;
  Loaded.Problem = TPictureProblem::Unreadable;
  Loaded.Reason = Reason;
  return Loaded;
}

QString SystemReason(int Error) {
  if (Error == ELOOP)
    return QStringLiteral("its name leads through a loop of symbolic links");
  return QString::fromLocal8Bit(std::strerror(Error));
}

// Qt refuses to decode pictures over its allocation limit (128 MB by default, about 33
// megapixels as 32-bit pixels): raised to what MaxReadPixels needs.
void AllowLargestPicture() {
  static std::once_flag Once;
  std::call_once(Once, [] {
    const int Needed = int(MaxReadPixels * 4 / (1024 * 1024)) + 1;
    if (QImageReader::allocationLimit() > 0 && QImageReader::allocationLimit() < Needed)
      QImageReader::setAllocationLimit(Needed);
  });
}

TLoadedPicture Load(QImageReader& Reader) {
  TLoadedPicture Loaded;
  Loaded.Size = Reader.size();
  if (!Reader.canRead())
    return Unreadable(Reader.errorString());
  // Before any pixel: a few bytes may claim a picture that fills the memory. Qt's limit
  // is in megabytes of the 32-bit picture it would allocate.
  const QSize Size = Loaded.Size;
  const long long Pixels = Size.isValid() ? (long long)Size.width() * Size.height() : 0;
  const long long Limit = (long long)QImageReader::allocationLimit() * 1024 * 1024;
  if (Pixels > MaxReadPixels || (Limit > 0 && Pixels * 4 > Limit)) {
    Loaded.Problem = TPictureProblem::TooLarge;
    return Loaded;
  }
  // A file that declares no size is checked by Qt's own allocation limit as it reads.
  QImage Picture = Reader.read();
  if (Picture.isNull())
    return Unreadable(Reader.errorString());
  Loaded.Size = Picture.size();
  if ((long long)Picture.width() * Picture.height() > MaxReadPixels) {
    Loaded.Problem = TPictureProblem::TooLarge;
    return Loaded;
  }
  Loaded.Picture = std::move(Picture);
  return Loaded;
}

TPixmarkSvgPicture SvgModule() {
  static const auto Function =
      ModuleFunction<TPixmarkSvgPicture>("pixmark_svglogo", PixmarkSvgPictureName);
  return Function;
}

TLoadedPicture LoadSvg(QByteArray Bytes) {
  if (const QString Reason = CheckSvg(Bytes); !Reason.isEmpty())
    return Unreadable(Reason);
  const TPixmarkSvgPicture Draw = SvgModule();
  if (!Draw)
    return Unreadable(QStringLiteral("the SVG module could not be loaded"));
  TLoadedPicture Loaded;
  const int Drawn = Draw(&Bytes, MaxReadPixels, &Loaded.Picture, &Loaded.Size);
  if (Drawn < 0)
    return Unreadable(QStringLiteral("not a valid SVG picture"));
  if (Drawn == 0)
    Loaded.Problem = TPictureProblem::TooLarge;
  return Loaded;
}

// All of Device, which holds a whole file, or nothing when it holds more than Limit.
std::optional<QByteArray> Whole(QIODevice& Device, qint64 Limit) {
  if (auto* Buffer = qobject_cast<QBuffer*>(&Device))
    return Buffer->data().size() > Limit ? std::nullopt : std::optional(Buffer->data());
  if (!Device.seek(0) || Device.size() > Limit)
    return std::nullopt;
  return Device.readAll();
}

QString Count(qint64 Number) {
  return QLocale(QLocale::English).toString(Number);
}

// The picture in Device (a file or bytes, seekable), in the format its bytes say.
TLoadedPicture FromDevice(QIODevice& Device, const QByteArray& Format) {
  AllowLargestPicture();
  const QByteArray Start = Device.peek(8);
  const auto Svg = [&Device] {
    const std::optional<QByteArray> All = Whole(Device, MaxSvgBytes);
    return All ? LoadSvg(*All)
               : Unreadable(QStringLiteral("the SVG picture holds more than %1 bytes")
                                .arg(Count(MaxSvgBytes)));
  };
  if (Start.startsWith("%PDF-")) {
    const std::optional<QByteArray> All = Whole(Device, MaxStreamBytes);
    return All ? DrawPdfPage(*All, PdfDpi, MaxReadPixels)
               : Unreadable(QStringLiteral("the PDF file holds more than %1 bytes")
                                .arg(Count(MaxStreamBytes)));
  }
  // Qt's own SVG reader would draw them unchecked.
  if (IsGzip(Start) || QImageReader::imageFormat(&Device).startsWith("svg"))
    return Svg();
  QImageReader Reader(&Device, Format);
  Reader.setAutoTransform(true);
  if (Reader.format().startsWith("svg"))
    return Svg();
  return Load(Reader);
}

} // namespace

int ReadStream(int Fd, QByteArray& Bytes, QString& Reason) {
  Bytes.clear();
  char Chunk[65536];
  while (true) {
    const ssize_t Got = ::read(Fd, Chunk, sizeof Chunk);
    if (Got < 0 && errno == EINTR)
      continue;
    if (Got < 0) {
      Reason = SystemReason(errno);
      Bytes.clear();
      return -1;
    }
    if (Got == 0)
      return 1;
    if (Bytes.size() + Got > MaxStreamBytes) {
      Reason = QStringLiteral("more than %1 bytes, the most that is read from a pipe or a device")
                   .arg(Count(MaxStreamBytes));
      Bytes.clear();
      Bytes.squeeze();
      return 0;
    }
    Bytes.append(Chunk, Got);
  }
}

TLoadedPicture LoadPicturePath(const QByteArray& Path) {
  // Opened once: a pipe cannot be read again, and what was checked is what is read.
  const int Fd = ::open(Path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (Fd < 0)
    return Unreadable(SystemReason(errno));
  struct stat Info {};
  if (::fstat(Fd, &Info) != 0) {
    const int Error = errno;
    ::close(Fd);
    return Unreadable(SystemReason(Error));
  }
  if (S_ISDIR(Info.st_mode)) {
    ::close(Fd);
    return Unreadable(QStringLiteral("it is a folder"));
  }
  if (!S_ISREG(Info.st_mode)) {
    QByteArray All;
    QString Reason;
    const int Read = ReadStream(Fd, All, Reason);
    ::close(Fd);
    return Read > 0 ? LoadPictureBytes(All) : Unreadable(Reason);
  }
  QFile File;
  if (!File.open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(Fd);
    return Unreadable(File.errorString());
  }
  return FromDevice(File, {});
}

TLoadedPicture LoadPictureFile(const QString& FileName) {
  return LoadPicturePath(QFile::encodeName(FileName));
}

TLoadedPicture LoadPictureBytes(const QByteArray& Bytes, const QByteArray& Format) {
  QBuffer Buffer;
  Buffer.setData(Bytes);
  Buffer.open(QIODevice::ReadOnly);
  return FromDevice(Buffer, Format);
}

bool HasPictureName(const QString& FileName) {
  const QByteArray Suffix = QFileInfo(FileName).suffix().toLower().toLatin1();
  return !Suffix.isEmpty() &&
         (Suffix == "pdf" || QImageReader::supportedImageFormats().contains(Suffix));
}

QString ReadablePictureFilter() {
  QStringList Patterns;
  for (const QByteArray& Format : QImageReader::supportedImageFormats())
    Patterns << QStringLiteral("*.") + QString::fromLatin1(Format);
  Patterns << QStringLiteral("*.pdf");
  return Patterns.join(QLatin1Char(' '));
}
