// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/LogoFile.h"

#include "barcode/SvgCheck.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const TResourceString LogoUnreadable{"pixmark.style.logo-unreadable",
                                     "cannot read the logo \"%1\": %2"};
const TResourceString LogoDevice{"pixmark.style.logo-device",
                                 "cannot read the logo \"%1\": it is a device, not a file"};
const TResourceString LogoFifo{"pixmark.style.logo-fifo",
                               "cannot read the logo \"%1\": it is a FIFO, not a file"};
const TResourceString LogoSocket{"pixmark.style.logo-socket",
                                 "cannot read the logo \"%1\": it is a socket, not a file"};
const TResourceString LogoFolder{"pixmark.style.logo-folder",
                                 "cannot read the logo \"%1\": it is a folder, not a file"};
const TResourceString LogoTooBig{"pixmark.style.logo-too-big",
                                 "cannot read the logo \"%1\": it is larger than %2 MB"};
const TResourceString LogoTooManyElements{
    "pixmark.style.logo-elements",
    "cannot read the logo \"%1\": the SVG picture has more than %2 elements"};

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

const std::vector<const TResourceString*>& LogoFileTexts() {
  static const std::vector<const TResourceString*> All = {
      &LogoUnreadable, &LogoDevice, &LogoFifo,           &LogoSocket,
      &LogoFolder,     &LogoTooBig, &LogoTooManyElements};
  return All;
}
