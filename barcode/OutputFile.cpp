// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/OutputFile.h"

#include "barcode/PictureFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrorText(int Error) {
  return QString::fromStdString(std::generic_category().message(Error));
}

// Why a name that is Mode cannot take a file's bytes.
QString KindRefusal(mode_t Mode) {
  if (S_ISDIR(Mode))
    return ErrorText(EISDIR);
  if (S_ISFIFO(Mode))
    return QStringLiteral("it is a FIFO, not a file");
  if (S_ISCHR(Mode))
    return QStringLiteral("it is a device, not a file");
  if (S_ISBLK(Mode))
    return QStringLiteral("it is a block device, not a file");
  if (S_ISSOCK(Mode))
    return QStringLiteral("it is a socket, not a file");
  return QStringLiteral("it is not a regular file");
}

bool IsStream(mode_t Mode) {
  return S_ISFIFO(Mode) || S_ISCHR(Mode);
}

QByteArray FolderOf(const QByteArray& Path) {
  const qsizetype Slash = Path.lastIndexOf('/');
  return Slash < 0 ? QByteArray(".") : Path.left(std::max<qsizetype>(Slash, 1));
}

// The start of a hidden name beside Path: "dir/.name.". A long name is cut, so that the
// temporary name fits wherever the name does.
QByteArray TemporaryStart(const QByteArray& Path) {
  const qsizetype Slash = Path.lastIndexOf('/');
  return Path.left(Slash + 1) + '.' + Path.mid(Slash + 1).left(200) + '.';
}

// Where the chain of links that starts at Path ends: a name that is no link, or none yet.
QByteArray ResolveLinks(QByteArray Path, int& Error) {
  for (int Step = 0; Step < 40; ++Step) {
    char Target[4096];
    const ssize_t Size = ::readlink(Path.constData(), Target, sizeof Target);
    if (Size < 0)
      return errno == EINVAL || errno == ENOENT ? Path : (Error = errno, QByteArray());
    if (Size == sizeof Target)
      return Error = ENAMETOOLONG, QByteArray();
    const QByteArray Text(Target, Size);
    Path = Text.startsWith('/') ? Text : FolderOf(Path) + '/' + Text;
  }
  Error = ELOOP;
  return {};
}

mode_t NewFileMode() {
  // Read once: umask() sets as it reads, and files may be written from several threads.
  static const mode_t Mask = [] {
    const mode_t Old = ::umask(0);
    ::umask(Old);
    return Old;
  }();
  return 0666 & ~Mask;
}

bool WriteAll(int Fd, const char* Data, qint64 Left) {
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

} // namespace

struct TOutputFile::TState {
  QString Name; // as given, for messages
  TOutputRules Rules;
  QByteArray Target; // the name that gets the file
  int Fd = -1;
  bool InPlace = false;  // a device or FIFO, written as it is
  bool Unnamed = false;  // Fd has no name yet (O_TMPFILE)
  bool Replaces = false; // a regular file has the name
  mode_t OldMode = 0;
  QByteArray Temporary; // a hidden name that the file has for now, if any
  bool Committed = false;

  // Also when the constructor throws: nothing stays open or behind.
  ~TState() {
    if (Fd >= 0)
      ::close(Fd);
    if (!Temporary.isEmpty())
      ::unlink(Temporary.constData());
  }

  [[noreturn]] void Fail(int Error) const { throw TPictureError(Name, ErrorText(Error)); }
  [[noreturn]] void Refuse(mode_t Mode) const { throw TPictureError(Name, KindRefusal(Mode)); }

  void OpenInPlace(const QByteArray& Path, int Flags) {
    Fd = ::open(Path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | Flags);
    if (Fd < 0)
      Fail(errno);
    struct stat Opened {};
    if (::fstat(Fd, &Opened) != 0)
      Fail(errno);
    // What was looked at may have changed before the open: only a stream is written as it is,
    // or a file that no name reaches any more (opened with O_TRUNC).
    if (!(Flags & O_TRUNC) && !(IsStream(Opened.st_mode) && Rules.IntoDevices))
      Refuse(Opened.st_mode);
    InPlace = true;
  }

  void OpenBeside() {
    const QByteArray Folder = FolderOf(Target);
    // /proc names an unnamed file for linkat; without it a hidden name is the way.
    static const bool HaveProc = ::access("/proc/self/fd", X_OK) == 0;
    if (HaveProc) {
      Fd = ::open(Folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (Fd >= 0) {
        Unnamed = true;
        return;
      }
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        Fail(errno);
    }
    QByteArray Name = TemporaryStart(Target) + "XXXXXX";
    Fd = ::mkostemp(Name.data(), O_CLOEXEC);
    if (Fd < 0)
      Fail(errno);
    Temporary = Name;
    if (::fchmod(Fd, NewFileMode()) != 0)
      Fail(errno);
  }

  // Gives the file the name Target in one step, over what has it now.
  void Rename() {
    // A device or FIFO put there meanwhile keeps its name.
    struct stat Now {};
    if (::lstat(Target.constData(), &Now) == 0 && !S_ISREG(Now.st_mode) && !S_ISLNK(Now.st_mode))
      Refuse(Now.st_mode);
    if (::rename(Temporary.constData(), Target.constData()) != 0)
      Fail(errno);
    Temporary.clear();
  }
};

TOutputFile::TOutputFile(const QString& Name, const TOutputRules& Rules)
    : TOutputFile(QFile::encodeName(Name), Name, Rules) {}

TOutputFile::TOutputFile(const QByteArray& Name, const QString& Shown, const TOutputRules& Rules)
    : F(std::make_unique<TState>()) {
  F->Name = Shown;
  F->Rules = Rules;
  QByteArray Path = Name;
  if (Path.isEmpty())
    F->Fail(ENOENT);
  struct stat Entry {};
  bool Exists = ::lstat(Path.constData(), &Entry) == 0;
  if (Exists && S_ISLNK(Entry.st_mode) && Rules.FollowLinks) {
    struct stat Reached {};
    const bool Reaches = ::stat(Path.constData(), &Reached) == 0;
    // A link to a stream (/dev/stdout to a pipe or a terminal) is opened through the link:
    // its target's name may be no path at all ("pipe:[1234]").
    if (Reaches && !S_ISREG(Reached.st_mode)) {
      if (!IsStream(Reached.st_mode) || !Rules.IntoDevices)
        F->Refuse(Reached.st_mode);
      F->OpenInPlace(Path, 0);
      return;
    }
    int Error = 0;
    const QByteArray Resolved = ResolveLinks(Path, Error);
    if (Error)
      F->Fail(Error);
    struct stat At {};
    if (Reaches && (::stat(Resolved.constData(), &At) != 0 || At.st_ino != Reached.st_ino ||
                    At.st_dev != Reached.st_dev)) {
      // A file that only the link reaches (/dev/stdout to a deleted file): written in it.
      F->OpenInPlace(Path, O_TRUNC);
      return;
    }
    Path = Resolved;
    Exists = ::lstat(Path.constData(), &Entry) == 0;
  }
  if (Exists && !S_ISREG(Entry.st_mode) && !S_ISLNK(Entry.st_mode)) {
    if (!IsStream(Entry.st_mode) || !Rules.IntoDevices)
      F->Refuse(Entry.st_mode);
    F->OpenInPlace(Path, 0);
    return;
  }
  if (Exists && S_ISREG(Entry.st_mode)) {
    F->Replaces = true;
    F->OldMode = Entry.st_mode & 07777;
  }
  F->Target = Path;
  F->OpenBeside();
}

TOutputFile::~TOutputFile() = default;

void TOutputFile::Write(const char* Data, qint64 Size) {
  if (F->Fd < 0 || F->Committed)
    F->Fail(EBADF);
  if (!WriteAll(F->Fd, Data, Size))
    F->Fail(errno);
}

void TOutputFile::Commit() {
  if (F->Fd < 0 || F->Committed)
    F->Fail(EBADF);
  const auto Close = [this] {
    const int Result = ::close(F->Fd);
    F->Fd = -1;
    return Result;
  };
  if (F->InPlace) {
    if (Close() != 0)
      F->Fail(errno);
    F->Committed = true;
    return;
  }
  if (F->Replaces)
    ::fchmod(F->Fd, F->OldMode);
  if (F->Rules.Sync && ::fsync(F->Fd) != 0)
    F->Fail(errno);
  if (F->Unnamed) {
    const QByteArray Self = "/proc/self/fd/" + QByteArray::number(F->Fd);
    const auto Link = [&Self](const QByteArray& To) {
      return ::linkat(AT_FDCWD, Self.constData(), AT_FDCWD, To.constData(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (!F->Replaces && Link(F->Target)) {
      Close();
      F->Committed = true;
      return;
    }
    if (!F->Replaces && errno != EEXIST)
      F->Fail(errno);
    // Something has the name: the file gets a hidden one first, then one rename.
    for (int Try = 0;; ++Try) {
      const QByteArray Hidden = TemporaryStart(F->Target) +
                                QByteArray::number(QRandomGenerator::global()->generate(), 36);
      if (Link(Hidden)) {
        F->Temporary = Hidden;
        break;
      }
      if (errno != EEXIST || Try == 100)
        F->Fail(errno);
    }
    Close();
  } else if (Close() != 0) {
    // A network file system may report a failed write only here.
    F->Fail(errno);
  }
  F->Rename();
  F->Committed = true;
}

QByteArray TOutputFile::Folder() const {
  return F->InPlace ? QByteArray() : FolderOf(F->Target);
}

QString TOutputFile::Refusal(const QByteArray& Path, const TOutputRules& Rules) {
  struct stat Entry {};
  if (::lstat(Path.constData(), &Entry) != 0)
    return {};
  if (S_ISLNK(Entry.st_mode) && (!Rules.FollowLinks || ::stat(Path.constData(), &Entry) != 0))
    return {};
  if (S_ISREG(Entry.st_mode) || (IsStream(Entry.st_mode) && Rules.IntoDevices))
    return {};
  return KindRefusal(Entry.st_mode);
}
