// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/LogoFile.h"

#include "barcode/LogoRecorder.h"
#include "barcode/ModulePath.h"
#include "barcode/StyleTexts.h"
#include "barcode/SvgCheck.h"
#include "barcode/SvgLogoModule.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

using namespace StyleText;

namespace {

QString LimitMb() {
  return QString::number(MaxLogoBytes / (1024 * 1024));
}

// Why a file of Mode is no logo file; nothing for a regular file.
TStyleProblem KindProblem(const QString& File, mode_t Mode) {
  if (S_ISREG(Mode))
    return {};
  if (S_ISCHR(Mode) || S_ISBLK(Mode))
    return {&LogoDevice, {File}};
  if (S_ISFIFO(Mode))
    return {&LogoFifo, {File}};
  if (S_ISSOCK(Mode))
    return {&LogoSocket, {File}};
  return {&LogoFolder, {File}};
}

TStyleProblem SystemProblem(const QString& File, int Error) {
  return UnreadableLogo(File, qt_error_string(Error));
}

// Closes a descriptor when it goes.
struct TDescriptor {
  int Fd;
  ~TDescriptor() {
    if (Fd >= 0)
      ::close(Fd);
  }
};

// Qt Svg, in a module loaded with the first SVG logo (barcode/SvgLogoModule.h).
struct TSvgModule {
  TPixmarkSvgSize Size = nullptr;
  TPixmarkSvgRender Render = nullptr;
};
const TSvgModule& SvgModule() {
  static const TSvgModule Module{
      ModuleFunction<TPixmarkSvgSize>("pixmark_svglogo", PixmarkSvgSizeName),
      ModuleFunction<TPixmarkSvgRender>("pixmark_svglogo", PixmarkSvgRenderName)};
  return Module;
}

std::shared_ptr<TLogo> ReadLogo(const QString& File, TStyleProblem& Problem) {
  QByteArray Bytes;
  if ((Problem = ReadLogoBytes(File, Bytes)))
    return nullptr;
  auto Logo = std::make_shared<TLogo>();
  const bool Svg = File.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
                   File.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive) ||
                   Bytes.trimmed().startsWith('<');
  if (Svg) {
    if ((Problem = PrepareSvgLogo(File, Bytes)))
      return nullptr;
    const TSvgModule& Module = SvgModule();
    QSizeF Size;
    const int Sized = Module.Size ? Module.Size(&Bytes, &Size) : -1;
    if (Sized < 0 || !Module.Render) {
      Problem = {&LogoNoSvg, {File}};
      return nullptr;
    }
    if (Sized == 0) {
      Problem = {&LogoNoSize, {File}};
      return nullptr;
    }
    RecordShapes(Logo->Shapes, Size.toSize().expandedTo(QSize(1, 1)),
                 [&](QPainter& Painter) { Module.Render(&Bytes, &Painter, &Size); });
    Logo->Size = Size;
    return Logo;
  }
  QBuffer Memory;
  Memory.setData(Bytes);
  Memory.open(QIODevice::ReadOnly);
  QImageReader Reader(&Memory);
  Reader.setAutoTransform(true);
  const QByteArray Format = Reader.format();
  if (Format != "png" && Format != "jpeg") {
    Problem = {&LogoFormat, {File}};
    return nullptr;
  }
  const QImage Picture = Reader.read();
  if (Picture.isNull()) {
    Problem = UnreadableLogo(File, Reader.errorString());
    return nullptr;
  }
  Logo->Raster = Picture.convertToFormat(QImage::Format_ARGB32);
  Logo->Size = Logo->Raster.size();
  QBuffer Png(&Logo->RasterPng);
  Png.open(QIODevice::WriteOnly);
  QImageWriter(&Png, "png").write(Logo->Raster);
  return Logo;
}

} // namespace

TStyleProblem UnreadableLogo(const QString& File, const QString& Reason) {
  return {&LogoUnreadable, {File, Reason}};
}

TStyleProblem ReadLogoBytes(const QString& File, QByteArray& Bytes) {
  Bytes.clear();
  const QByteArray Name = QFile::encodeName(File);
  // Looked at before it is opened: opening a FIFO waits for a writer, a device may never end.
  struct stat Info {};
  if (::stat(Name.constData(), &Info) != 0)
    return SystemProblem(File, errno);
  if (TStyleProblem Kind = KindProblem(File, Info.st_mode))
    return Kind;
  if (Info.st_size > MaxLogoBytes)
    return {&LogoTooBig, {File, LimitMb()}};
  // O_NONBLOCK: should the name now be a FIFO, opening it does not wait; fstat below says so.
  const TDescriptor Input{::open(Name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (Input.Fd < 0)
    return SystemProblem(File, errno);
  if (::fstat(Input.Fd, &Info) != 0)
    return SystemProblem(File, errno);
  if (TStyleProblem Kind = KindProblem(File, Info.st_mode))
    return Kind;
  // One byte past the limit tells a file that grew since it was looked at.
  Bytes.resize(qsizetype(std::min<qint64>(Info.st_size, MaxLogoBytes) + 1));
  qsizetype Filled = 0;
  for (;;) {
    if (Filled == Bytes.size()) {
      if (Filled > MaxLogoBytes) {
        Bytes.clear();
        return {&LogoTooBig, {File, LimitMb()}};
      }
      Bytes.resize(std::min<qsizetype>(Bytes.size() * 2, MaxLogoBytes + 1));
    }
    const ssize_t Got = ::read(Input.Fd, Bytes.data() + Filled, size_t(Bytes.size() - Filled));
    if (Got < 0 && errno == EINTR)
      continue;
    if (Got < 0) {
      const int Error = errno;
      Bytes.clear();
      return SystemProblem(File, Error);
    }
    if (Got == 0)
      break;
    Filled += Got;
  }
  Bytes.truncate(Filled);
  return {};
}

TStyleProblem PrepareSvgLogo(const QString& File, QByteArray& Bytes) {
  if (IsGzip(Bytes))
    switch (InflateGzip(Bytes, MaxLogoBytes)) {
    case TInflation::Whole:
      break;
    case TInflation::NoMemory:
      return SystemProblem(File, ENOMEM);
    case TInflation::TooLarge:
      return {&LogoTooBig, {File, LimitMb()}};
    case TInflation::Damaged:
    case TInflation::CutShort:
      Bytes.clear(); // no SVG picture
      return {};
    }
  // Bytes that are no XML are left for Qt Svg to refuse.
  if (ReadXmlElements(Bytes, MaxLogoElements).TooMany)
    return {&LogoTooManyElements, {File, QString::number(MaxLogoElements)}};
  return {};
}

std::shared_ptr<const TLogo> LoadLogo(const QString& File, TStyleProblem* Problem) {
  static std::mutex Lock;
  static std::map<QString, std::pair<QString, std::shared_ptr<const TLogo>>> Cache;
  const QFileInfo Info(File);
  const QString Key = Info.absoluteFilePath();
  const QString Stamp = QString::number(Info.size()) + QLatin1Char('@') +
                        QString::number(Info.lastModified().toMSecsSinceEpoch());
  std::lock_guard<std::mutex> Guard(Lock);
  if (const auto Found = Cache.find(Key); Found != Cache.end() && Found->second.first == Stamp)
    return Found->second.second;
  TStyleProblem Why;
  std::shared_ptr<const TLogo> Logo = ReadLogo(File, Why);
  if (!Logo) {
    if (Problem)
      *Problem = Why;
    return nullptr;
  }
  Cache[Key] = {Stamp, Logo};
  return Logo;
}
