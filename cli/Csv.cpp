// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Csv.h"

#include "cli/CommandTexts.h"
#include "translation/Utf8Text.h"

#include <algorithm>

namespace {

constexpr std::size_t ChunkBytes = 64 * 1024;
// How far ahead the first line is looked at for its delimiter.
constexpr std::size_t HeaderLookahead = 1 << 20;
// Its message names the limit in words, for translators.
static_assert(TCsvReader::MaxFields == 1024, "CliText::CsvManyFields names MaxFields");

} // namespace

bool IsBlankRecord(const TCsvRecord& Record) {
  return Record.Problem.empty() && Record.Oversized.empty() &&
         std::all_of(Record.Fields.begin(), Record.Fields.end(),
                     [](const std::string& Field) { return Field.empty(); });
}

TCsvReader::TCsvReader(TSource Source, std::size_t MaxFieldBytes)
    : FSource(std::move(Source)), FMaxFieldBytes(MaxFieldBytes) {}

bool TCsvReader::Fill() {
  if (FEnd)
    return false;
  if (FPos > 0 && FPos >= FBuffer.size() / 2) {
    FBuffer.erase(0, FPos);
    FPos = 0;
  }
  FChunk.resize(ChunkBytes);
  const std::size_t Got = FSource(FChunk.data(), ChunkBytes);
  FBuffer.append(FChunk.data(), Got);
  if (Got == 0)
    FEnd = true;
  return Got > 0;
}

int TCsvReader::Peek() {
  while (FPos >= FBuffer.size())
    if (!Fill())
      return -1;
  return static_cast<unsigned char>(FBuffer[FPos]);
}

int TCsvReader::Get() {
  const int C = Peek();
  if (C >= 0)
    ++FPos;
  return C;
}

void TCsvReader::DetectDelimiter() {
  // The first line, outside quotes, read ahead without being consumed. Fill may move the
  // buffer's contents, so the place is kept as an offset from FPos.
  std::size_t Commas = 0, Semicolons = 0, Tabs = 0;
  bool Quoted = false;
  for (std::size_t Offset = 0; Offset < HeaderLookahead; ++Offset) {
    while (FPos + Offset >= FBuffer.size())
      if (!Fill()) {
        Offset = HeaderLookahead;
        break;
      }
    if (Offset >= HeaderLookahead)
      break;
    const char C = FBuffer[FPos + Offset];
    if (C == '"')
      Quoted = !Quoted;
    else if (!Quoted && (C == '\n' || C == '\r'))
      break;
    else if (!Quoted && C == ',')
      ++Commas;
    else if (!Quoted && C == ';')
      ++Semicolons;
    else if (!Quoted && C == '\t')
      ++Tabs;
  }
  FDelimiter = Tabs > Commas && Tabs > Semicolons ? '\t' : Semicolons > Commas ? ';' : ',';
}

// Excel's first line "sep=X": X is the delimiter, and the line is no record. False, with
// the error set, when it names none that is read.
bool TCsvReader::ReadSeparatorLine() {
  while (FBuffer.size() - FPos < 4 && Fill()) {
  }
  const auto Lower = [this](std::size_t At) { return char(FBuffer[FPos + At] | 0x20); };
  if (FBuffer.size() - FPos < 4 || Lower(0) != 's' || Lower(1) != 'e' || Lower(2) != 'p' ||
      FBuffer[FPos + 3] != '=')
    return true;
  FPos += 4;
  std::string Rest;
  int C;
  while ((C = Peek()) >= 0 && C != '\n' && C != '\r') {
    Get();
    if (Rest.size() < 16)
      Rest += char(C);
  }
  // Excel pads the line with delimiters when it saves it again.
  if (Rest.empty() || std::string(",;\t|").find(Rest[0]) == std::string::npos ||
      Rest.find_first_not_of(Rest[0]) != std::string::npos) {
    FError = CliText::CsvUnknownSeparator.Text;
    FErrorLine = FLine;
    return false;
  }
  FDelimiter = Rest[0];
  if (Get() == '\r' && Peek() == '\n')
    Get();
  ++FLine;
  return true;
}

bool TCsvReader::Next(TCsvRecord& Record) {
  if (!FError.empty())
    return false;
  if (!FStarted) {
    FStarted = true;
    if (Peek() == 0xEF && FBuffer.compare(FPos, 3, "\xEF\xBB\xBF") == 0)
      FPos += 3;
    else if (Peek() == 0xEF) {
      // The mark may straddle the first read.
      while (FBuffer.size() - FPos < 3 && Fill()) {
      }
      if (FBuffer.compare(FPos, 3, "\xEF\xBB\xBF") == 0)
        FPos += 3;
    }
    const std::size_t Before = FLine;
    if (!ReadSeparatorLine())
      return false;
    if (FLine == Before)
      DetectDelimiter();
  }
  while (true) {
    Record.Fields.clear();
    Record.Oversized.clear();
    Record.Problem.clear();
    Record.ProblemLine = 0;
    // Skip empty lines.
    int C = Peek();
    while (C == '\n' || C == '\r') {
      Get();
      if (C == '\r' && Peek() == '\n')
        Get();
      ++FLine;
      ++FEmptyLines;
      C = Peek();
    }
    if (C < 0)
      return false;
    Record.Line = FLine;
    std::size_t Dropped = 0; // fields beyond MaxFields
    const auto Problem = [&](const char* What) {
      if (Record.Problem.empty()) {
        Record.Problem = What;
        Record.ProblemLine = FLine;
      }
    };
    bool EndOfRecord = false;
    while (!EndOfRecord) {
      std::string Field;
      std::size_t FieldBytes = 0;
      const auto Add = [&](char Byte) {
        if (++FieldBytes <= FMaxFieldBytes)
          Field += Byte;
      };
      if (Peek() == '"') {
        Get();
        const std::size_t OpenedOn = FLine;
        while (true) {
          const int Q = Get();
          if (Q < 0) {
            FError = CliText::CsvQuoteOpen.Text;
            FErrorLine = OpenedOn;
            return false;
          }
          if (Q == '"') {
            if (Peek() == '"') {
              Get();
              Add('"');
              continue;
            }
            break;
          }
          if (Q == '\n')
            ++FLine;
          Add(char(Q));
        }
        // After the closing quote only a delimiter or the end of the record may follow.
        int After = Peek();
        if (After >= 0 && After != FDelimiter && After != '\n' && After != '\r') {
          Problem(CliText::CsvAfterQuote.Text);
          while ((After = Peek()) >= 0 && After != FDelimiter && After != '\n' && After != '\r')
            Get();
        }
      } else {
        int U;
        while ((U = Peek()) >= 0 && U != FDelimiter && U != '\n' && U != '\r') {
          Get();
          if (U == '"')
            Problem(CliText::CsvQuoteInside.Text);
          Add(char(U));
        }
      }
      const int End = Get();
      if (End < 0 || End == '\n' || End == '\r') {
        if (End == '\r' && Peek() == '\n')
          Get();
        if (End >= 0)
          ++FLine;
        EndOfRecord = true;
      }
      if (Record.Fields.size() >= MaxFields) {
        ++Dropped;
        continue;
      }
      if (FieldBytes > FMaxFieldBytes) {
        Record.Oversized.emplace_back(Record.Fields.size(), FieldBytes);
        Field.clear();
      } else if (const std::size_t Bad = FirstInvalidUtf8(Field);
                 Bad != std::string::npos && Record.Problem.empty()) {
        // The line of the bad byte: the field's end line less the line breaks after it.
        const std::size_t Later =
            std::size_t(std::count(Field.begin() + std::ptrdiff_t(Bad), Field.end(), '\n'));
        Record.Problem = CliText::CsvNotUtf8.Text;
        Record.ProblemLine = FLine - (EndOfRecord && End >= 0 ? 1 : 0) - Later;
      }
      Record.Fields.push_back(std::move(Field));
    }
    if (Dropped > 0 && Record.Problem.empty()) {
      Record.Problem = CliText::CsvManyFields.Text;
      Record.ProblemLine = Record.Line;
    }
    return true;
  }
}
