// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Csv.h"

#include <algorithm>
#include <string>
#include <vector>

// What the CSV reader made of a whole text: its records, its error and where it stopped.
struct TCsvRead {
  std::vector<TCsvRecord> Records;
  std::string Error;
  std::size_t ErrorLine = 0;
  char Delimiter = 0;
};

// Reads Text in pieces of Piece bytes, so that every rule also holds across reads.
inline TCsvRead ReadCsvInPieces(const std::string& Text, std::size_t Piece, std::size_t MaxField) {
  std::size_t Pos = 0;
  TCsvReader Reader(
      [&](char* Buffer, std::size_t Size) {
        const std::size_t N = std::min({Size, Piece, Text.size() - Pos});
        std::copy_n(Text.data() + Pos, N, Buffer);
        Pos += N;
        return N;
      },
      MaxField);
  TCsvRead Read;
  TCsvRecord Record;
  while (Reader.Next(Record))
    Read.Records.push_back(Record);
  Read.Error = Reader.Error();
  Read.ErrorLine = Reader.ErrorLine();
  Read.Delimiter = Reader.Delimiter();
  return Read;
}
