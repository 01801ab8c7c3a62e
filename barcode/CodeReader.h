// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

// Reading the codes in a picture: the picture read safely from a file or from bytes, then
// every code in it decoded by the reader module (barcode/ReaderModule.h), which is loaded
// on the first call. No widgets; every function is safe to call from any thread.

// The largest picture that is decoded: a screenshot of eight 4K screens, and far more
// than any photo of a code needs.
constexpr long long MaxReadPixels = 100'000'000;

// One code found in a picture.
struct TReadCode {
  std::string Symbology; // zxing-cpp's name: "QRCode", "EAN-13", "DataMatrix", ...
  std::string Bytes;     // as the code stores them, in whatever character set it was written
  // Bytes as UTF-8, decoded as phones do: by the code's ECI, else by zxing-cpp's guess
  // (ISO-8859-1, Shift_JIS or UTF-8). What is shown and what a kind's reader takes.
  std::string Text;
  bool Binary = false; // the code says it holds binary data
  // Top-left, top-right, bottom-right, bottom-left, in the picture's pixels, as the code
  // is oriented (a code upside down has its top-left at the bottom right).
  std::array<QPoint, 4> Corners;
};

// Thrown by ReadCodes when the reader module cannot be loaded or fails.
struct TReaderMissing : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Every code in Picture, in reading order: rows from top to bottom (a code belongs to the
// row whose first code's middle it starts above), left to right in a row. A transparent
// picture is read on white. Takes about 0.1 s for a 1920 × 1080 screenshot; a null
// picture holds no codes.
std::vector<TReadCode> ReadCodes(const QImage& Picture);

enum class TPictureProblem {
  None,
  TooLarge,   // over MaxReadPixels, or more than Qt's allocation limit: Size says how large
  Unreadable, // not a picture Qt reads, or broken: Reason says why (Qt's words, English)
};

struct TLoadedPicture {
  QImage Picture; // null unless Problem is None
  QSize Size;     // as the file declares it (invalid when it declares none)
  TPictureProblem Problem = TPictureProblem::None;
  QString Reason;
};

// Reads a picture file (or Bytes, with Format as a hint; empty to guess) in any format
// that Qt's image plugins read here; SVG is drawn at its own size, a PDF's first page on
// white at 200 dpi (by a module loaded on the first PDF). Its declared size is
// checked before any pixel is decoded, so a small file that claims a huge picture costs
// nothing. A truncated file is Unreadable, not half a picture.
TLoadedPicture LoadPictureFile(const QString& FileName);
TLoadedPicture LoadPictureBytes(const QByteArray& Bytes, const QByteArray& Format = {});

// Whether FileName begins as a PDF file does.
bool IsPdfFile(const QString& FileName);

// The file name filter of the picture formats LoadPictureFile reads ("*.png *.jpg ..."), for
// file dialogs.
QString ReadablePictureFilter();
