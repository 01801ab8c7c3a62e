// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The contract between the reader module (ZXingReader.cpp, built as a module of its own
// so that start-up does not load zxing-cpp) and its loaders (ReadBack.cpp,
// CodeReader.cpp). Plain C, so that a loader finds the functions by name.

// Decodes the QR symbol in an 8-bit luminance picture of Width × Height pixels, Stride
// bytes a line, with zxing-cpp's ordinary detector (no rotation tried). Returns the
// payload's length and copies it to Out when it fits Capacity bytes; -1 when nothing was
// read. Never throws.
extern "C" __attribute__((visibility("default"))) int PixmarkReadQR(const unsigned char* Luminance,
                                                                    int Width, int Height,
                                                                    int Stride, unsigned char* Out,
                                                                    int Capacity);

using TPixmarkReadQR = decltype(&PixmarkReadQR);

// The name under which the loader resolves PixmarkReadQR.
inline constexpr char PixmarkReadQRName[] = "PixmarkReadQR";

// One code that PixmarkReadCodes found: Symbology is zxing-cpp's name of it ("QRCode",
// "EAN-13", "DataMatrix"), Bytes its content as the code stores it (Length bytes, in
// whatever character set it was written), Text the same as UTF-8 (TextLength bytes),
// decoded as phones decode it: by the code's ECI where it declares one, else by zxing-cpp's
// guess (ISO-8859-1, Shift_JIS or UTF-8). IsText says whether the code holds text rather
// than binary data, Corners the x, y of its top-left, top-right, bottom-right and
// bottom-left corners in the picture's pixels, as the code is oriented. The pointers live
// only during the call.
extern "C" {
typedef void (*TPixmarkCodeFound)(void* Context, const char* Symbology, const unsigned char* Bytes,
                                  int Length, const char* Text, int TextLength, int IsText,
                                  const int* Corners);
}

// Reads every code of every symbology in an 8-bit luminance picture (as PixmarkReadQR
// takes it): rotated, small or large, dark on light and (matrix codes) light on dark.
// zxing-cpp 1.4 finds a Data Matrix, Aztec or MaxiCode code only where it covers the
// picture's middle; QR codes, PDF417 and linear codes anywhere. Calls Found once
// for each code, each code once, in no particular order. Returns how many it found, -1
// when decoding failed. Never throws; safe to call from several threads at once. Takes
// about 0.1 s for a 1920 × 1080 screenshot, on two threads.
extern "C" __attribute__((visibility("default"))) int
PixmarkReadCodes(const unsigned char* Luminance, int Width, int Height, int Stride,
                 TPixmarkCodeFound Found, void* Context);

using TPixmarkReadCodes = decltype(&PixmarkReadCodes);

inline constexpr char PixmarkReadCodesName[] = "PixmarkReadCodes";

// The same with zbar (ZbarReader.cpp, in the same module): the verdict's second,
// independent reader. Returns the payload's bytes as encoded (no character set guessed).
extern "C" __attribute__((visibility("default"))) int
PixmarkReadQRZbar(const unsigned char* Luminance, int Width, int Height, int Stride,
                  unsigned char* Out, int Capacity);

inline constexpr char PixmarkReadQRZbarName[] = "PixmarkReadQRZbar";
