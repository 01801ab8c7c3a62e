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

TOutputFolder::TOutputFolder(const std::string& Folder, bool Makeable) {
  const std::string Named = Folder.empty() ? std::string(".") : Folder;
  const TFolder Own = [&] {
    TFolder Result;
    Result.Real = RealPath(Named);
    if (Result.Real.empty()) {
      if (errno == ENOENT && Makeable)
        return Plan(Named, true);
      Result.Problem = UnreachableStep(Named, errno);
      return Result;
    }
    if (!IsFolder(Result.Real))
      Result.Problem = Tr(CliText::NotFolder).arg(Text(Named));
    else if (::access(Result.Real.c_str(), W_OK | X_OK) != 0)
      Result.Problem = Tr(CliText::FolderReadOnly).arg(Text(Named));
    Result.Existing = Result.Real;
    Result.Shown = Named;
    return Result;
  }();
  FReal = Own.Real;
  FBaseReal = Own.Existing;
  FShown = Own.Shown;
  FProblem = Own.Problem;
  if (FProblem.isEmpty()) {
    FBaseFd = ::open(FBaseReal.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (FBaseReal == FReal && FBaseFd >= 0)
      FFd = ::fcntl(FBaseFd, F_DUPFD_CLOEXEC, 0);
  }
}

TOutputFolder::~TOutputFolder() {
  for (const int Fd : {FFd, FBaseFd})
    if (Fd >= 0)
      ::close(Fd);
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
    if (errno == ENOENT)
      return Plan(Folder, false);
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
  Result.Existing = Real;
  Result.Shown = Folder;
  return Result;
}

TOutputFolder::TFolder TOutputFolder::Plan(const std::string& Folder, bool Own) const {
  TFolder Result;
  // The deepest step that exists ends before Missing; the system's answer for each step
  // is what the user meets.
  std::size_t Missing = 0;
  for (std::size_t End = Folder.find('/', 1);; End = Folder.find('/', End + 1)) {
    const std::string Step = Folder.substr(0, End);
    struct stat Info {};
    if (::stat(Step.c_str(), &Info) != 0) {
      const int Error = errno;
      if (Error == ENOENT && ::lstat(Step.c_str(), &Info) == 0)
        Result.Problem = Tr(CliText::LinkNowhere).arg(Text(Step));
      else if (Error != ENOENT)
        Result.Problem = QStringLiteral("'%1': %2").arg(Text(Step), ErrorText(Error));
      if (!Result.Problem.isEmpty())
        return Result;
      break;
    }
    if (!S_ISDIR(Info.st_mode)) {
      Result.Problem = Tr(CliText::NotFolder).arg(Text(Step));
      return Result;
    }
    if (End == std::string::npos) {
      Missing = Folder.size() + 1;
      break;
    }
    Missing = End + 1;
  }
  const bool Absolute = Folder[0] == '/';
  const std::string Above = Missing > 1                ? Folder.substr(0, Missing - 1)
                            : Missing == 1 || Absolute ? std::string("/")
                                                       : std::string(".");
  Result.Existing = RealPath(Above);
  if (Result.Existing.empty()) {
    Result.Problem = UnreachableStep(Above, errno);
    return Result;
  }
  if (const long Max = ::pathconf(Result.Existing.c_str(), _PC_NAME_MAX); Max > 0)
    Result.NameMax = Max;
  // Below it, plain names: made, never looked up, so no link can be among them.
  std::string Real = Result.Existing == "/" ? std::string() : Result.Existing;
  std::string Shown = Above == "." && !Absolute ? std::string() : Above;
  for (std::size_t Start = std::min(Missing, Folder.size()); Start < Folder.size();) {
    const std::size_t End = std::min(Folder.find('/', Start), Folder.size());
    const std::string Name = Folder.substr(Start, End - Start);
    Start = End + 1;
    if (Name.empty() || Name == ".")
      continue;
    if (Name == "..") {
      Result.Problem = Tr(CliText::FolderClimbNew).arg(Text(Shown));
      return Result;
    }
    Shown += (Shown.empty() || Shown.back() == '/' ? "" : "/") + Name;
    if (long(Name.size()) > Result.NameMax) {
      Result.Problem = Tr(CliText::NameLong).arg(Text(Shown)).arg(Name.size()).arg(Result.NameMax);
      return Result;
    }
    Real += '/' + Name;
  }
  if (Real.empty())
    Real = "/";
  if (!Own && !Inside(Real, FReal)) {
    Result.Problem = Tr(CliText::FolderOutside).arg(Text(Folder), Text(Real), Text(FReal));
    return Result;
  }
  if (::access(Result.Existing.c_str(), W_OK | X_OK) != 0) {
    Result.Problem = Tr(CliText::FolderReadOnly).arg(Text(Above));
    return Result;
  }
  Result.Real = Real;
  Result.Shown = Shown;
  return Result;
}

int TOutputFolder::Walk(const std::string& Real, const std::string& Shown, bool Making,
                        QString& Problem) {
  const std::string Inner = Real.size() > FBaseReal.size()
                                ? Real.substr(FBaseReal == "/" ? 1 : FBaseReal.size() + 1)
                                : std::string();
  // Inner's steps are Shown's last ones, so a step is named by dropping those after it.
  const auto ShownStep = [&](std::size_t End) {
    std::string Step = Shown;
    for (std::size_t At = Inner.find('/', End); At != std::string::npos;
         At = Inner.find('/', At + 1))
      Step.erase(std::min(Step.rfind('/'), Step.size()));
    return Step;
  };
  int Fd = FBaseFd < 0 ? -1 : ::fcntl(FBaseFd, F_DUPFD_CLOEXEC, 0);
  for (std::size_t Start = 0; Fd >= 0 && Start < Inner.size();) {
    const std::size_t End = std::min(Inner.find('/', Start), Inner.size());
    const std::string Name = Inner.substr(Start, End - Start);
    const int Flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int Next = ::openat(Fd, Name.c_str(), Flags);
    if (Next < 0 && errno == ENOENT && Making) {
      if (::mkdirat(Fd, Name.c_str(), 0777) == 0) {
        FMade.push_back(Real.substr(0, Real.size() - (Inner.size() - End)));
      } else if (errno != EEXIST) {
        Problem = Tr(CliText::FolderNotMade).arg(Text(ShownStep(End)), ErrorText(errno));
        ::close(Fd);
        return -1;
      }
      Next = ::openat(Fd, Name.c_str(), Flags);
    }
    // O_PATH with O_NOFOLLOW opens a link itself.
    struct stat Info {};
    if (Next >= 0 && (::fstat(Next, &Info) != 0 || !S_ISDIR(Info.st_mode))) {
      ::close(Next);
      Next = -1;
    }
    ::close(Fd);
    Fd = Next;
    Start = End + 1;
  }
  if (Fd < 0)
    Problem = Tr(CliText::FolderChanged).arg(Text(Shown));
  return Fd;
}

QString TOutputFolder::Make(const std::set<std::string>& Folders) {
  if (!FProblem.isEmpty())
    return FProblem;
  std::unordered_map<std::string, std::string> Shown{{FReal, FShown}};
  {
    const std::lock_guard<std::mutex> Hold(FLock);
    for (const auto& [Text, Found] : FFolders)
      Shown.emplace(Found.Real, Found.Shown);
  }
  std::vector<std::string> Targets{FReal};
  Targets.insert(Targets.end(), Folders.begin(), Folders.end());
  for (const std::string& Real : Targets) {
    QString Problem;
    const int Fd = Walk(Real, Shown[Real], true, Problem);
    if (Fd < 0) {
      Unmake();
      return Problem;
    }
    if (Real == FReal && FFd < 0)
      FFd = Fd;
    else
      ::close(Fd);
  }
  return {};
}

void TOutputFolder::Unmake() {
  for (auto Made = FMade.rbegin(); Made != FMade.rend(); ++Made) {
    const std::size_t Slash = Made->rfind('/');
    QString Ignored;
    const int Above =
        Walk(Slash == 0 ? std::string("/") : Made->substr(0, Slash), {}, false, Ignored);
    if (Above < 0)
      continue;
    // A folder that something was written into is no longer empty, and stays.
    ::unlinkat(Above, Made->substr(Slash + 1).c_str(), AT_REMOVEDIR);
    ::close(Above);
  }
  FMade.clear();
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
