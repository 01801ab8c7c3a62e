// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/BatchInput.h"

#include <optional>
#include <string>

// What a batch's input may be written in: UTF-8, and what spreadsheets export besides it.
enum class TTextEncoding { Utf8, Windows1252, Latin1, Latin9, Utf16, Utf16LE, Utf16BE };

// The encoding that --encoding Name means (utf-8, windows-1252 or cp1252, iso-8859-1 or
// latin1, iso-8859-15 or latin9, utf-16, utf-16le, utf-16be; case, "-" and "_" aside);
// nothing for a name not known.
std::optional<TTextEncoding> FindTextEncoding(const std::string& Name);

// Input.Bytes turned into UTF-8 in place, line for line, so that every message names the
// file's own lines. A byte-order mark decides the encoding (UTF-16's is taken away), else
// Given does; without either the bytes must be UTF-8. Fails (TCommandError, ExitFailed)
// with the line and the byte that are not UTF-8 and the option that would read them, at
// UTF-16 without a mark, at broken UTF-16, and when the text grows past
// TBatchInput::MaxBytes.
void DecodeBatchInput(TBatchInput& Input, std::optional<TTextEncoding> Given);
