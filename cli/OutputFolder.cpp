// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/OutputFolder.h"

#include "cli/FrontEnd.h"

#include "barcode/OutputFile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Text(const std::string& Bytes) {
  return QFile::decodeName(QByteArray::fromStdString(Bytes));
}

QString ErrorText(int Error) {
  return QString::fromStdString(std::generic_category().message(Error));
}

// The real path of Folder, or empty with errno set.
std::string RealPath(const std::string& Folder) {
  char Real[PATH_MAX];
  return ::realpath(Folder.c_str(), Real) ? std::string(Real) : std::string();
}

bool IsFolder(const std::string& Real) {
  struct stat Info {};
  return ::stat(Real.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

bool Inside(const std::string& Real, const std::string& Folder) {
  return Real == Folder || Folder == "/" ||
         (Real.size() > Folder.size() && Real.compare(0, Folder.size(), Folder) == 0 &&
          Real[Folder.size()] == '/');
}

// Why Folder (a folder's text, which did not resolve) cannot be reached: the first of its
// steps that fails, named as the name writes it.
QString UnreachableStep(const std::string& Folder, int Error) {
  for (std::size_t End = Folder.find('/', 1);; End = Folder.find('/', End + 1)) {
    const std::string Step = Folder.substr(0, End);
    struct stat Info {};
    if (::stat(Step.c_str(), &Info) != 0) {
      if (errno == ENOENT)
        return Tr(CliText::NoFolder).arg(Text(Step));
      if (errno == ENOTDIR)
        break; // an earlier step is a file
      return QStringLiteral("'%1': %2").arg(Text(Step), ErrorText(errno));
    }
    if (!S_ISDIR(Info.st_mode))
      return Tr(CliText::NotFolder).arg(Text(Step));
    if (End == std::string::npos)
      break;
  }
  return QStringLiteral("'%1': %2").arg(Text(Folder), ErrorText(Error));
}

} // namespace

TOutputFolder::TOutputFolder(const std::string& Folder) {
  const TFolder Own = [&] {
    TFolder Result;
    Result.Real = RealPath(Folder.empty() ? "." : Folder);
    if (Result.Real.empty())
      Result.Problem = UnreachableStep(Folder, errno);
    else if (!IsFolder(Result.Real))
      Result.Problem = Tr(CliText::NotFolder).arg(Text(Folder));
    else if (::access(Result.Real.c_str(), W_OK | X_OK) != 0)
      Result.Problem = Tr(CliText::FolderReadOnly).arg(Text(Folder));
    return Result;
  }();
  FReal = Own.Real;
  FProblem = Own.Problem;
  if (FProblem.isEmpty())
    FFd = ::open(FReal.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

TOutputFolder::~TOutputFolder() {
  if (FFd >= 0)
    ::close(FFd);
}

TOutputFolder::TOpened::TOpened(TOpened&& Other) noexcept
    : Path(std::move(Other.Path)), Problem(std::move(Other.Problem)), Fd(Other.Fd) {
  Other.Fd = -1;
}

TOutputFolder::TOpened::~TOpened() {
  if (Fd >= 0)
    ::close(Fd);
}

TOutputFolder::TOpened TOutputFolder::Open(const TPlace& Place, const std::string& Name) const {
  TOpened Opened;
  // /proc names an opened folder; without it the resolved path is what there is.
  static const bool HaveProc = ::access("/proc/self/fd", X_OK) == 0;
  if (!HaveProc || FFd < 0) {
    Opened.Path = Place.Path;
    return Opened;
  }
  const std::string Inner = Place.Folder.size() > FReal.size() && FReal != "/"
                                ? Place.Folder.substr(FReal.size() + 1)
                            : FReal == "/" ? Place.Folder.substr(1)
                                           : std::string();
  Opened.Fd = ::fcntl(FFd, F_DUPFD_CLOEXEC, 0);
  for (std::size_t Start = 0; Opened.Fd >= 0 && Start < Inner.size();) {
    const std::size_t End = std::min(Inner.find('/', Start), Inner.size());
    int Next = ::openat(Opened.Fd, Inner.substr(Start, End - Start).c_str(),
                        O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_PATH with O_NOFOLLOW opens a link itself.
    struct stat Info {};
    if (Next >= 0 && (::fstat(Next, &Info) != 0 || !S_ISDIR(Info.st_mode))) {
      ::close(Next);
      Next = -1;
    }
    ::close(Opened.Fd);
    Opened.Fd = Next;
    Start = End + 1;
  }
  if (Opened.Fd < 0) {
    const std::size_t Slash = Name.rfind('/');
    Opened.Problem =
        Tr(CliText::FolderChanged)
            .arg(Text(Slash == std::string::npos ? std::string(".") : Name.substr(0, Slash)));
    return Opened;
  }
  Opened.Path = "/proc/self/fd/" + std::to_string(Opened.Fd) + '/' + Place.Base;
  return Opened;
}

TOutputFolder::TFolder TOutputFolder::Resolve(const std::string& Folder) const {
  TFolder Result;
  const std::string Real = RealPath(Folder);
  if (Real.empty()) {
    Result.Problem = UnreachableStep(Folder, errno);
    return Result;
  }
  if (!IsFolder(Real)) {
    Result.Problem = Tr(CliText::NotFolder).arg(Text(Folder));
    return Result;
  }
  if (!Inside(Real, FReal)) {
    Result.Problem = Tr(CliText::FolderOutside).arg(Text(Folder), Text(Real), Text(FReal));
    return Result;
  }
  if (::access(Real.c_str(), W_OK | X_OK) != 0) {
    Result.Problem = Tr(CliText::FolderReadOnly).arg(Text(Folder));
    return Result;
  }
  const long Max = ::pathconf(Real.c_str(), _PC_NAME_MAX);
  if (Max > 0)
    Result.NameMax = Max;
  Result.Real = Real;
  return Result;
}

TOutputFolder::TPlace TOutputFolder::Place(const std::string& Name) {
  const auto Refused = [](const QString& Problem) {
    TPlace Place;
    Place.Problem = Problem;
    return Place;
  };
  if (!FProblem.isEmpty())
    return Refused(FProblem);
  const std::size_t Slash = Name.rfind('/');
  const std::string Folder =
      Slash == std::string::npos ? std::string(".") : Name.substr(0, Slash == 0 ? 1 : Slash);
  const std::string Base = Slash == std::string::npos ? Name : Name.substr(Slash + 1);
  TFolder Found;
  {
    const std::lock_guard<std::mutex> Hold(FLock);
    auto At = FFolders.find(Folder);
    if (At == FFolders.end())
      At = FFolders.emplace(Folder, Resolve(Folder)).first;
    Found = At->second;
  }
  if (!Found.Problem.isEmpty())
    return Refused(Found.Problem);
  if (long(Base.size()) > Found.NameMax)
    return Refused(Tr(CliText::NameLong).arg(Text(Name)).arg(Base.size()).arg(Found.NameMax));
  TPlace Place;
  Place.Path = (Found.Real == "/" ? "" : Found.Real) + '/' + Base;
  Place.Folder = Found.Real;
  Place.Base = Base;
  if (Place.Path.size() >= PATH_MAX)
    return Refused(QStringLiteral("'%1': %2").arg(Text(Name), ErrorText(ENAMETOOLONG)));
  if (const QString Refusal =
          TOutputFile::Refusal(QByteArray::fromStdString(Place.Path), BatchOutputRules);
      !Refusal.isEmpty())
    return Refused(QStringLiteral("'%1': %2").arg(Text(Name), Refusal));
  return Place;
}
