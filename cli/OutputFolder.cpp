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
  if (!FProblem.isEmpty())
    return {{}, FProblem};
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
    return {{}, Found.Problem};
  if (long(Base.size()) > Found.NameMax)
    return {{}, Tr(CliText::NameLong).arg(Text(Name)).arg(Base.size()).arg(Found.NameMax)};
  TPlace Place;
  Place.Path = (Found.Real == "/" ? "" : Found.Real) + '/' + Base;
  if (Place.Path.size() >= PATH_MAX)
    return {{}, QStringLiteral("'%1': %2").arg(Text(Name), ErrorText(ENAMETOOLONG))};
  if (const QString Refusal =
          TOutputFile::Refusal(QByteArray::fromStdString(Place.Path), BatchOutputRules);
      !Refusal.isEmpty())
    return {{}, QStringLiteral("'%1': %2").arg(Text(Name), Refusal)};
  return Place;
}
