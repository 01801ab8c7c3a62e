// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"
#include "cli/FrontEnd.h"
#include "content/CodeKind.h"
#include "translation/CodeText.h"

#include "barcode/CodeReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>

namespace {

constexpr int ExitUnreadable = 2;

enum class TOutput { Text, Raw, Json };

QJsonObject CodeObject(const QString& File, const TReadCode& Code) {
  const TReadPayload Read = CodeKind(Code.Symbology, Code.Text);
  QJsonObject Fields;
  for (const auto& [Key, Value] : Read.Values) {
    const TFieldDescription* Field = Read.Kind->Field(Key);
    if (Field && Field->Type == TFieldType::Flag)
      Fields.insert(QString::fromStdString(Key), IsTrue(Value));
    else
      Fields.insert(QString::fromStdString(Key), CodeText(Value));
  }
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
      WriteStandardOutput(Tr(CliText::ReadHelp).toUtf8());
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
    WriteStandardOutput(Tr(CliText::ReadHelp).toUtf8());
    Fail(ExitUsage, Tr(CliText::ReadNoFile));
  }

  // Two pictures read at once, one per core; the first alone, since it loads the reader.
  struct TFileRead {
    TLoadedPicture Loaded;
    std::vector<TReadCode> Codes;
  };
  const std::vector<std::string>& Names = Parsed.Positional;
  // Standard input is read once, however often "-" is named, and within a bound.
  TLoadedPicture Input;
  QByteArray InputBytes;
  if (std::find(Names.begin(), Names.end(), "-") != Names.end()) {
    Input.Problem = TPictureProblem::Unreadable;
    if (ReadStream(0, InputBytes, Input.Reason) > 0)
      Input.Problem = TPictureProblem::None;
  }
  const auto ReadFile = [&Input, &InputBytes](const std::string& Name) {
    const TLibraryWordsMuted Quiet; // libpng's own "Read Error": the reason below says it
    TFileRead Result;
    // A file's name as its bytes: one that is no UTF-8 is still found.
    Result.Loaded = Name != "-"                              ? LoadPicturePath(Name.c_str())
                    : Input.Problem == TPictureProblem::None ? LoadPictureBytes(InputBytes)
                                                             : Input;
    if (Result.Loaded.Problem == TPictureProblem::None)
      Result.Codes = ReadCodes(Result.Loaded.Picture);
    return Result;
  };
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
        WriteStandardOutput(QJsonDocument(CodeObject(File, Code)).toJson(QJsonDocument::Compact) +
                                '\n',
                            TOutputKind::Json);
        break;
      case TOutput::Raw:
        WriteStandardOutput((First ? QByteArray() : QByteArray("\n\n")) +
                            QByteArray::fromStdString(Code.Bytes));
        break;
      case TOutput::Text:
        WriteStandardOutput((First ? QByteArray() : QByteArray("\n")) +
                                CodeText(Code.Text).toUtf8() + '\n',
                            TOutputKind::Shown);
        break;
      }
      First = false;
    }
  }
  return Status;
}
