// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The check that an SVG picture passes before Qt Svg draws it for its codes (the seeds:
// zint's SVG with its <text>, pictures with <image> links of every kind, a style sheet,
// a compressed picture). It must not crash on any bytes; what it passes is inflated and
// within the size bound, and passes again unchanged, so that the check cannot be
// bypassed by what it gives Qt Svg.
#include "barcode/SvgCheck.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  QByteArray Bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
  if (!CheckSvg(Bytes).isEmpty())
    return 0;
  if (IsGzip(Bytes) && Bytes.size() > 2)
    std::abort(); // a compressed picture is inflated, not passed on as it came
  if (Bytes.size() > MaxSvgBytes)
    std::abort();
  QByteArray Again = Bytes;
  if (!CheckSvg(Again).isEmpty() || Again != Bytes)
    std::abort();
  return 0;
}
