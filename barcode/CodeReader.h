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
  TooLarge,   // over MaxReadPixels: Size says how large
  Unreadable, // not a picture read here, broken, or refused: Reason says why (English)
};

struct TLoadedPicture {
  QImage Picture; // null unless Problem is None
  QSize Size;     // as the file declares it (invalid when it declares none)
  TPictureProblem Problem = TPictureProblem::None;
  QString Reason;
};

// The most bytes read from a pipe, a device or standard input, whose size is not known
// before they are read: a screenshot of eight 4K screens as BMP fits.
constexpr qint64 MaxStreamBytes = qint64(256) << 20;

// Reads a picture file in any format that Qt's image plugins read here; SVG is drawn at
// its own size (once checked, see SvgCheck.h), a PDF's first page on white at 200 dpi (by
// a program of its own that is stopped after a time, see PdfDrawing.h). Path is the file's
// name as the system's bytes, so that a name that is no UTF-8 is found; the file is opened
// once, and one that is no regular file (a pipe, a device) is read into memory within
// MaxStreamBytes first. A folder, a loop of symbolic links or a missing file is Unreadable
// with its reason. Opening a pipe waits for its writer, as any reader does. The declared
// size is checked before any pixel is decoded, so a small file that claims a huge
// picture costs nothing. A truncated file is Unreadable, not half a picture.
TLoadedPicture LoadPicturePath(const QByteArray& Path);
// LoadPicturePath of the file FileName (QFile::encodeName).
TLoadedPicture LoadPictureFile(const QString& FileName);
// The picture in Bytes (with Format as a hint; empty to guess), as LoadPicturePath reads a
// file's.
TLoadedPicture LoadPictureBytes(const QByteArray& Bytes, const QByteArray& Format = {});

// Reads the file descriptor Fd to its end into Bytes. Returns 1 when it was read; 0 when it
// holds more than MaxStreamBytes (read no further); -1 when it cannot be read. Reason then
// says why (English). Blocks until the writer closes a pipe.
int ReadStream(int Fd, QByteArray& Bytes, QString& Reason);

// Whether FileName's extension is that of a format LoadPictureFile reads; the file is not
// opened.
bool HasPictureName(const QString& FileName);

// The file name filter of the picture formats LoadPictureFile reads ("*.png *.jpg ..."), for
// file dialogs.
QString ReadablePictureFilter();
