// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The check that a PDF passes before its page is drawn (the seeds: a page tree that
// contains itself, one that does so through escaped names, an array object or an array
// left open, a tree of one page, a loop inside an object stream). It must not crash or
// hang on any bytes, and gives the same answer twice. The drawing itself is a program of
// its own with a time limit: no input here starts it.
#include "barcode/PdfCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const QByteArray Bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
  if (CheckPdf(Bytes) != CheckPdf(Bytes))
    std::abort();
  return 0;
}
