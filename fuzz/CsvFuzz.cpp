// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes through the CSV reader. The records must not depend on how the input is cut
// into reads; no kept field may pass the size limit nor a record the field limit; and
// every sound record, written back out with quotes as RFC 4180 writes it, must read back
// as the same fields.
#include "cli/Csv.h"
#include "support/CsvPieces.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MaxField = 16;

void Check(bool Condition) {
  if (!Condition)
    std::abort();
}

TCsvRead ReadAll(const std::string& Text, std::size_t Piece) {
  return ReadCsvInPieces(Text, Piece, MaxField);
}

bool Same(const TCsvRecord& A, const TCsvRecord& B) {
  return A.Fields == B.Fields && A.Line == B.Line && A.Problem == B.Problem &&
         A.ProblemLine == B.ProblemLine && A.Oversized == B.Oversized;
}

std::string Quoted(const std::vector<TCsvRecord>& Records, char Delimiter) {
  std::string Out;
  for (const TCsvRecord& Record : Records) {
    for (std::size_t I = 0; I < Record.Fields.size(); ++I) {
      if (I > 0)
        Out += Delimiter;
      Out += '"';
      for (char C : Record.Fields[I])
        Out += C == '"' ? std::string("\"\"") : std::string(1, C);
      Out += '"';
    }
    Out += "\r\n";
  }
  return Out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0)
    return 0;
  // The first byte picks the size of the reads.
  const std::size_t Piece = 1 + Data[0] % 7;
  const std::string Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const TCsvRead Whole = ReadAll(Text, Text.size() + 1);
  const TCsvRead Cut = ReadAll(Text, Piece);
  Check(Whole.Error == Cut.Error && Whole.ErrorLine == Cut.ErrorLine);
  Check(Whole.Delimiter == Cut.Delimiter && Whole.Records.size() == Cut.Records.size());
  for (std::size_t I = 0; I < Whole.Records.size(); ++I)
    Check(Same(Whole.Records[I], Cut.Records[I]));
  std::vector<TCsvRecord> Sound;
  for (const TCsvRecord& Record : Whole.Records) {
    Check(Record.Fields.size() <= TCsvReader::MaxFields && !Record.Fields.empty());
    for (const std::string& Field : Record.Fields)
      Check(Field.size() <= MaxField);
    if (Record.Problem.empty() && Record.Oversized.empty())
      Sound.push_back(Record);
  }
  // Written back, the sound records (the first one's delimiter decides) read the same.
  if (!Sound.empty() && Sound.size() == Whole.Records.size()) {
    const TCsvRead Again = ReadAll(Quoted(Sound, Whole.Delimiter), 5);
    Check(Again.Error.empty() && Again.Records.size() == Sound.size());
    for (std::size_t I = 0; I < Sound.size(); ++I)
      Check(Again.Records[I].Fields == Sound[I].Fields);
  }
  return 0;
}
