// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CodeKind.h"
#include "cli/Commands.h"
#include "cli/FrontEnd.h"

#include "barcode/CodeReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstring>
#include <deque>
#include <future>

namespace {

// A picture on standard input: a screenshot of eight 4K screens as BMP fits.
constexpr std::size_t MaxInputBytes = std::size_t(1) << 30;
constexpr int ExitUnreadable = 2;

enum class TOutput { Text, Raw, Json };

void Write(const QByteArray& Bytes) {
  if (std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), stdout) !=
      std::size_t(Bytes.size()))
    Fail(ExitFailed,
         Tr(CliText::StandardOutputError).arg(QString::fromLocal8Bit(std::strerror(errno))));
}

QJsonObject CodeObject(const QString& File, const TReadCode& Code) {
  const TReadPayload Read = CodeKind(Code);
  QJsonObject Fields;
  for (const auto& [Key, Value] : Read.Values)
    Fields.insert(QString::fromStdString(Key), CodeText(Value));
  QJsonArray NotKept;
  for (const std::string& Word : Read.NotKept)
    NotKept.append(QString::fromStdString(Word));
  QJsonArray Corners;
  for (const QPoint& Corner : Code.Corners)
    Corners.append(QJsonArray{Corner.x(), Corner.y()});
  QJsonObject Object{{QStringLiteral("file"), File},
                     {QStringLiteral("symbology"), QString::fromStdString(Code.Symbology)},
                     {QStringLiteral("text"), CodeText(Code.Text)},
                     {QStringLiteral("kind"), QString::fromLatin1(Read.Kind->Id)},
                     {QStringLiteral("fields"), Fields},
                     {QStringLiteral("not-kept"), NotKept},
                     {QStringLiteral("corners"), Corners}};
  if (Code.Bytes != Code.Text)
    Object.insert(QStringLiteral("bytes"),
                  QString::fromLatin1(QByteArray::fromStdString(Code.Bytes).toBase64()));
  return Object;
}

QString SizeText(const QSize& Size) {
  return QStringLiteral("%1 × %2").arg(Number(Size.width()), Number(Size.height()));
}

} // namespace

int RunRead(const std::vector<std::string>& Arguments) {
  const auto Arity = [](const std::string& Name) {
    if (Name == "raw" || Name == "json" || Name == "help")
      return TArity::Flag;
    return Name == "lang" ? TArity::Value : TArity::Unknown;
  };
  const TArguments Parsed =
      ReadArguments(Arguments, Arity, QStringLiteral("--raw, --json, --lang, --help"));
  TOutput Output = TOutput::Text;
  for (const TOption& Option : Parsed.Options) {
    if (Option.Name == "help") {
      Write(Tr(CliText::ReadHelp).toUtf8());
      return 0;
    }
    if (Option.Name == "raw" || Option.Name == "json") {
      const TOutput Wanted = Option.Name == "raw" ? TOutput::Raw : TOutput::Json;
      if (Output != TOutput::Text && Output != Wanted)
        Fail(ExitUsage, Tr(CliText::ReadRawJson));
      Output = Wanted;
    }
  }
  if (Parsed.Positional.empty()) {
    Write(Tr(CliText::ReadHelp).toUtf8());
    Fail(ExitUsage, Tr(CliText::ReadNoFile));
  }

  // Two pictures read at once, one per core; the first alone, since it loads the reader.
  struct TFileRead {
    TLoadedPicture Loaded;
    std::vector<TReadCode> Codes;
  };
  const auto ReadFile = [](const std::string& Name) {
    TFileRead Result;
    Result.Loaded =
        Name == "-" ? LoadPictureBytes(QByteArray::fromStdString(ReadStandardInput(MaxInputBytes)))
                    : LoadPictureFile(QString::fromStdString(Name));
    if (Result.Loaded.Problem == TPictureProblem::None)
      Result.Codes = ReadCodes(Result.Loaded.Picture);
    return Result;
  };
  const std::vector<std::string>& Names = Parsed.Positional;
  std::deque<std::future<TFileRead>> Ahead;
  const auto Launch = [&](std::size_t Index) {
    Ahead.push_back(std::async(Index == 0 ? std::launch::deferred : std::launch::async, ReadFile,
                               Names[Index]));
  };
  std::size_t Next = 0;
  int Status = 0;
  bool First = true;
  for (const std::string& Name : Names) {
    const QString File = QString::fromStdString(Name);
    if (Ahead.empty())
      Launch(Next++);
    TFileRead Done;
    try {
      Done = Ahead.front().get();
    } catch (const TReaderMissing& Error) {
      Fail(ExitFailed, QString::fromUtf8(Error.what()));
    }
    Ahead.pop_front();
    while (Next < Names.size() && Ahead.size() < 2)
      Launch(Next++);
    const TLoadedPicture& Loaded = Done.Loaded;
    if (Loaded.Problem == TPictureProblem::TooLarge) {
      Say(Tr(CliText::ReadTooLarge)
              .arg(File, SizeText(Loaded.Size), Number(MaxReadPixels / 1'000'000)));
      Status = ExitUnreadable;
      continue;
    }
    if (Loaded.Problem == TPictureProblem::Unreadable) {
      Say(Tr(CliText::ReadUnreadable).arg(File, Loaded.Reason));
      Status = ExitUnreadable;
      continue;
    }
    const std::vector<TReadCode>& Codes = Done.Codes;
    if (Codes.empty()) {
      Say(Tr(CliText::ReadNone).arg(File, SizeText(Loaded.Size)));
      Status = std::max(Status, ExitFailed);
      continue;
    }
    for (const TReadCode& Code : Codes) {
      switch (Output) {
      case TOutput::Json:
        Write(QJsonDocument(CodeObject(File, Code)).toJson(QJsonDocument::Compact) + '\n');
        break;
      case TOutput::Raw:
        Write((First ? QByteArray() : QByteArray("\n\n")) + QByteArray::fromStdString(Code.Bytes));
        break;
      case TOutput::Text:
        Write((First ? QByteArray() : QByteArray("\n")) + CodeText(Code.Text).toUtf8() + '\n');
        break;
      }
      First = false;
    }
    std::fflush(stdout);
  }
  if (std::fflush(stdout) != 0)
    Fail(ExitFailed,
         Tr(CliText::StandardOutputError).arg(QString::fromLocal8Bit(std::strerror(errno))));
  return Status;
}
