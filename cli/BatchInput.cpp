// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/BatchInput.h"

#include "cli/FrontEnd.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrorText(int Error) {
  return QString::fromStdString(std::generic_category().message(Error));
}

} // namespace

TBatchInput TBatchInput::Read(const std::string& Name) {
  TBatchInput Input;
  const bool Standard = Name == "-";
  Input.Name =
      Standard ? QStringLiteral("<stdin>") : QFile::decodeName(QByteArray::fromStdString(Name));
  const auto Failed = [&Input](int Error) {
    Fail(ExitUsage, QStringLiteral("%1: %2").arg(Input.Name, ErrorText(Error)));
  };
  const int Fd = Standard ? STDIN_FILENO : ::open(Name.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0)
    Failed(errno);
  struct TClose {
    int Fd;
    bool Own;
    ~TClose() {
      if (Own)
        ::close(Fd);
    }
  } Closing{Fd, !Standard};
  const auto TooLarge = [&Input] {
    Fail(ExitFailed, Tr(CliText::CsvLarge).arg(Input.Name, Number(MaxBytes)));
  };
  struct stat Info {};
  if (::fstat(Fd, &Info) == 0 && S_ISREG(Info.st_mode)) {
    if (Info.st_size > MaxBytes)
      TooLarge();
    Input.Bytes.reserve(qsizetype(Info.st_size));
  }
  char Chunk[1 << 16];
  for (;;) {
    const ssize_t Got = ::read(Fd, Chunk, sizeof Chunk);
    if (Got < 0 && errno == EINTR)
      continue;
    if (Got < 0)
      Failed(errno);
    if (Got == 0)
      break;
    if (Input.Bytes.size() + Got > MaxBytes)
      TooLarge();
    Input.Bytes.append(Chunk, Got);
  }
  return Input;
}

TBatchInput TBatchInput::Numbered(const TNumberedRows& Rows) {
  TBatchInput Input;
  Input.Name = QStringLiteral("--numbers");
  Input.Numbers = std::make_shared<const TNumberedRows>(Rows);
  return Input;
}

TBatchRecords TBatchInput::Reader() const {
  if (Numbers)
    return TBatchRecords(*Numbers);
  qsizetype At = 0;
  return TBatchRecords(TCsvReader([this, At](char* Buffer, std::size_t Size) mutable {
    const std::size_t Count = std::min<std::size_t>(Size, std::size_t(Bytes.size() - At));
    std::memcpy(Buffer, Bytes.constData() + At, Count);
    At += qsizetype(Count);
    return Count;
  }));
}

bool TBatchRecords::Next(TCsvRecord& Record) {
  if (FCsv)
    return FCsv->Next(Record);
  if (FNext > FNumbers->Count())
    return false;
  Record = TCsvRecord();
  Record.Line = FNext;
  Record.Fields = FNext == 0 ? FNumbers->Columns() : FNumbers->Cells(FNext - 1);
  ++FNext;
  return true;
}

const std::string& TBatchRecords::Error() const {
  static const std::string None;
  return FCsv ? FCsv->Error() : None;
}
