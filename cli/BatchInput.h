// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Csv.h"

#include <QByteArray>
#include <QString>

#include <string>

// A batch's CSV input, read once into memory: the rows that are written are exactly those
// that were checked, whatever happens to the file meanwhile, and a pipe, a FIFO or standard
// input ("-") serves as well as a file.
struct TBatchInput {
  // The most bytes read; a larger input is refused before any row is looked at.
  static constexpr qint64 MaxBytes = qint64(256) << 20;

  QString Name; // for messages: the file's name, or "<stdin>"
  QByteArray Bytes;

  // Reads Name ("-" for standard input) whole. Fails (TCommandError) when it cannot be read
  // or holds more than MaxBytes.
  static TBatchInput Read(const std::string& Name);
  // A reader of the bytes from their start; each is independent of the others.
  TCsvReader Reader() const;
};
