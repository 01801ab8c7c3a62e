// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One record of a CSV file, as TCsvReader gives it.
struct TCsvRecord {
  std::vector<std::string> Fields;
  std::size_t Line = 0; // the line the record starts on, counted from 1
  // What is wrong with the record itself, for a per-row message ("a quote inside an
  // unquoted field", "not valid UTF-8"), with the line it was found on; empty when sound.
  std::string Problem;
  std::size_t ProblemLine = 0;
  // Fields longer than the reader's limit: their index and their size in bytes. Their
  // text is not kept (the field is empty), so a huge field costs no memory.
  std::vector<std::pair<std::size_t, std::size_t>> Oversized;
};

// A streaming reader of comma-separated values as RFC 4180 writes them and spreadsheets
// export them: fields in double quotes may hold the delimiter, line breaks and doubled
// quotes; records end with CR LF, LF or a lone CR; a UTF-8 byte-order mark at the start
// is skipped; empty lines are skipped. The delimiter is ",", ";" or a tab, whichever occurs
// most often outside quotes in the first line (a tie, or none, means "," before ";"), since
// many countries' spreadsheets write ";" and "Unicode text" is tab separated. A first line
// "sep=;" (or "sep=," and so on: Excel's) names the delimiter instead and is no record.
//
// Memory stays bounded whatever the input: the reader holds one buffer of input and one
// record, at most MaxFields fields of at most MaxFieldBytes each (what goes beyond is
// counted, not kept). Each input byte is looked at a bounded number of times.
class TCsvReader {
public:
  // Fills Buffer with up to Size bytes of input; returns how many, 0 at the end.
  using TSource = std::function<std::size_t(char* Buffer, std::size_t Size)>;

  static constexpr std::size_t DefaultMaxFieldBytes = 64 * 1024;
  static constexpr std::size_t MaxFields = 1024;

  explicit TCsvReader(TSource Source, std::size_t MaxFieldBytes = DefaultMaxFieldBytes);

  // Reads the next record. Returns false at the end of the input, and at a syntax error
  // that leaves the rest unreadable (a quoted field that is never closed): Error() then
  // says so, and ErrorLine() is the line where the quote opened.
  bool Next(TCsvRecord& Record);
  const std::string& Error() const { return FError; }
  std::size_t ErrorLine() const { return FErrorLine; }
  // Known after the first Next.
  char Delimiter() const { return FDelimiter; }
  // The empty lines skipped so far.
  std::size_t EmptyLines() const { return FEmptyLines; }

private:
  int Peek();
  int Get();
  bool Fill();
  void DetectDelimiter();
  bool ReadSeparatorLine();

  TSource FSource;
  std::size_t FMaxFieldBytes;
  std::string FBuffer, FChunk;
  std::size_t FPos = 0;
  bool FEnd = false, FStarted = false;
  char FDelimiter = ',';
  std::size_t FLine = 1, FEmptyLines = 0;
  std::string FError;
  std::size_t FErrorLine = 0;
};

// Whether Record is sound and every field of it empty: the rows of empty cells that
// spreadsheets export below the last filled one. A batch skips them as empty lines.
bool IsBlankRecord(const TCsvRecord& Record);
