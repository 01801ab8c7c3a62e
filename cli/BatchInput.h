// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Csv.h"
#include "cli/NumberedRows.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class TBatchRecords;

// A batch's CSV input, read once into memory: the rows that are written are exactly those
// that were checked, whatever happens to the file meanwhile, and a pipe, a FIFO or standard
// input ("-") serves as well as a file.
struct TBatchInput {
  // The most bytes read; a larger input is refused before any row is looked at.
  static constexpr qint64 MaxBytes = qint64(256) << 20;

  QString Name; // for messages: the file's name, or "<stdin>"
  QByteArray Bytes;
  // Instead of a file: numbers, whose rows are made as they are read.
  std::shared_ptr<const TNumberedRows> Numbers;

  // Reads Name ("-" for standard input) whole. Fails (TCommandError) when it cannot be read
  // or holds more than MaxBytes.
  static TBatchInput Read(const std::string& Name);
  // The rows of Numbers, as "--numbers".
  static TBatchInput Numbered(const TNumberedRows& Rows);
  // A reader of the records from their start (the header first); each is independent of
  // the others.
  TBatchRecords Reader() const;
};

// The records of a batch's input, one at a time, as TCsvReader reads them: the CSV file's,
// or those of its numbers (the header "n" and the fields, then one record a number, its
// Line the number's place from 1).
class TBatchRecords {
public:
  explicit TBatchRecords(TCsvReader Csv) : FCsv(std::move(Csv)) {}
  explicit TBatchRecords(const TNumberedRows& Numbers) : FNumbers(&Numbers) {}

  bool Next(TCsvRecord& Record);
  const std::string& Error() const;
  std::size_t ErrorLine() const { return FCsv ? FCsv->ErrorLine() : 0; }
  std::size_t EmptyLines() const { return FCsv ? FCsv->EmptyLines() : 0; }

private:
  std::optional<TCsvReader> FCsv;
  const TNumberedRows* FNumbers = nullptr;
  std::size_t FNext = 0; // of FNumbers: 0 the header, then each number's place
};
