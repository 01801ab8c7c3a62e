// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// zxing-cpp, in a module loaded on demand: linking it into the program would load it at
// every start.
#include "barcode/ReaderModule.h"
#include "translation/Utf8Text.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

int PixmarkReadQR(const unsigned char* Luminance, int Width, int Height, int Stride,
                  unsigned char* Out, int Capacity) {
  try {
    const ZXing::ImageView View(Luminance, Width, Height, ZXing::ImageFormat::Lum, Stride);
    ZXing::DecodeHints Hints;
    Hints.setFormats(ZXing::BarcodeFormat::QRCode);
    Hints.setTryRotate(false);
    const ZXing::Result Result = ZXing::ReadBarcode(View, Hints);
    if (!Result.isValid())
      return -1;
    const auto& Bytes = Result.bytes();
    const int Length = int(Bytes.size());
    if (Length <= Capacity)
      std::memcpy(Out, Bytes.data(), Bytes.size());
    return Length;
  } catch (...) {
    return -1;
  }
}

namespace {

struct TCode {
  ZXing::BarcodeFormat Format;
  std::string Bytes, Text;
  bool IsText;
  ZXing::Position Position;
};

ZXing::PointI Centre(const ZXing::Position& Position) {
  ZXing::PointI Sum{0, 0};
  for (const ZXing::PointI& Corner : Position)
    Sum += Corner;
  return {Sum.x / 4, Sum.y / 4};
}

// A code that both passes see, or that two of zxing-cpp's attempts report twice.
bool Same(const TCode& A, const TCode& B) {
  if (A.Format != B.Format || A.Bytes != B.Bytes)
    return false;
  const ZXing::PointI Ca = Centre(A.Position), Cb = Centre(B.Position);
  const int Reach = std::max(1, std::abs(A.Position[0].x - A.Position[2].x) +
                                    std::abs(A.Position[0].y - A.Position[2].y));
  return std::abs(Ca.x - Cb.x) + std::abs(Ca.y - Cb.y) < Reach;
}

// The text as phones show it: zint and qrencode write ISO-8859-1 and Shift_JIS without
// an ECI, and zxing-cpp's guess tells them from UTF-8 as ZXing's apps do. A guess of
// ISO-8859-1 that yields C1 controls (U+0080 to U+009F), which no text holds, was written
// in Windows-1252, as old Outlook cards are: read as browsers read "ISO-8859-1".
std::string ShownText(const ZXing::Result& Result) {
  std::string Text = Result.text();
  if (Result.hasECI())
    return Text;
  for (std::size_t I = 0; I + 1 < Text.size(); ++I)
    if (Text[I] == '\xC2' && static_cast<unsigned char>(Text[I + 1]) < 0xA0)
      return FromWindows1252(std::string(Result.bytes().begin(), Result.bytes().end()));
  return Text;
}

void Collect(const ZXing::Results& Results, std::vector<TCode>& Codes) {
  for (const ZXing::Result& Result : Results) {
    if (!Result.isValid())
      continue;
    const ZXing::ByteArray& Bytes = Result.bytes();
    TCode Code{Result.format(), std::string(Bytes.begin(), Bytes.end()), ShownText(Result),
               Result.contentType() != ZXing::ContentType::Binary, Result.position()};
    bool Known = false;
    for (const TCode& Other : Codes)
      Known = Known || Same(Other, Code);
    if (!Known)
      Codes.push_back(std::move(Code));
  }
}

} // namespace

namespace {

// zxing-cpp 1.4's Micro QR detector fails an assertion, and so aborts the program, on some
// photographed pictures (an inverted perspective screenshot among them): Micro QR codes,
// rare outside factories, are left out.
const ZXing::BarcodeFormats Readable =
    ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes) | ZXing::BarcodeFormat::Aztec |
    ZXing::BarcodeFormat::DataMatrix | ZXing::BarcodeFormat::MaxiCode |
    ZXing::BarcodeFormat::PDF417 | ZXing::BarcodeFormat::QRCode;
const ZXing::BarcodeFormats ReadableMatrix =
    ZXing::BarcodeFormats(ZXing::BarcodeFormat::Aztec) | ZXing::BarcodeFormat::DataMatrix |
    ZXing::BarcodeFormat::MaxiCode | ZXing::BarcodeFormat::PDF417 | ZXing::BarcodeFormat::QRCode;

ZXing::Results Read(const unsigned char* Luminance, int Width, int Height, int Stride,
                    ZXing::BarcodeFormats Formats, bool TryHarder, ZXing::Binarizer Binarizer) {
  ZXing::DecodeHints Hints;
  Hints.setBinarizer(Binarizer);
  Hints.setFormats(Formats);
  Hints.setTryHarder(TryHarder);
  Hints.setTryRotate(true);
  Hints.setTryDownscale(true);
  return ZXing::ReadBarcodes(
      ZXing::ImageView(Luminance, Width, Height, ZXing::ImageFormat::Lum, Stride), Hints);
}

// Paints the code at Position light in a Width × Height luminance picture (Stride Width),
// grown by a tenth around its centre so that its finder patterns' edges go too.
void PaintOver(std::vector<unsigned char>& Picture, int Width, int Height,
               const ZXing::Position& Position) {
  double Cx = 0, Cy = 0;
  for (const ZXing::PointI& Corner : Position) {
    Cx += Corner.x / 4.0;
    Cy += Corner.y / 4.0;
  }
  double X[4], Y[4];
  for (int I = 0; I < 4; ++I) {
    X[I] = Cx + 1.1 * (Position[I].x - Cx);
    Y[I] = Cy + 1.1 * (Position[I].y - Cy);
  }
  const int Top = std::max(0, int(std::floor(*std::min_element(Y, Y + 4))));
  const int Bottom = std::min(Height - 1, int(std::ceil(*std::max_element(Y, Y + 4))));
  for (int Row = Top; Row <= Bottom; ++Row) {
    const double Yc = Row + 0.5;
    double Left = Width, Right = -1;
    for (int I = 0; I < 4; ++I) {
      const int J = (I + 1) % 4;
      if ((Y[I] <= Yc) == (Y[J] <= Yc))
        continue;
      const double Xc = X[I] + (Yc - Y[I]) * (X[J] - X[I]) / (Y[J] - Y[I]);
      Left = std::min(Left, Xc);
      Right = std::max(Right, Xc);
    }
    const int From = std::max(0, int(std::floor(Left))), To = std::min(Width - 1, int(Right));
    if (From <= To)
      std::memset(Picture.data() + std::size_t(Row) * std::size_t(Width) + std::size_t(From), 255,
                  std::size_t(To - From + 1));
  }
}

// Every code in the picture, into Codes. zxing-cpp 1.4 can pair the finder patterns of
// neighbouring codes and then read neither (small codes in a row, seen at an angle): read
// again with what was found painted over, while that finds more.
void ReadAll(const unsigned char* Luminance, int Width, int Height, int Stride,
             ZXing::BarcodeFormats Formats, ZXing::Binarizer Binarizer, std::vector<TCode>& Codes) {
  const std::size_t Before = Codes.size();
  Collect(Read(Luminance, Width, Height, Stride, Formats, true, Binarizer), Codes);
  std::vector<unsigned char> Rest;
  std::size_t Painted = Before;
  for (int Round = 0; Round < 3 && Codes.size() > Painted; ++Round) {
    if (Rest.empty()) {
      Rest.resize(std::size_t(Width) * std::size_t(Height));
      for (int Row = 0; Row < Height; ++Row)
        std::memcpy(Rest.data() + std::size_t(Row) * std::size_t(Width),
                    Luminance + std::ptrdiff_t(Row) * Stride, std::size_t(Width));
    }
    for (; Painted < Codes.size(); ++Painted)
      PaintOver(Rest, Width, Height, Codes[Painted].Position);
    // Only QR codes have the finder patterns that get paired wrongly, and with the others
    // painted over the ordinary effort finds them.
    Collect(Read(Rest.data(), Width, Height, Width, ZXing::BarcodeFormat::QRCode, false, Binarizer),
            Codes);
  }
}

// Light on dark, as apps in dark mode show them: zxing-cpp 1.4 does not try it itself.
// Only the matrix codes: printed bars are dark on light.
void ReadInverted(const unsigned char* Luminance, int Width, int Height, int Stride,
                  ZXing::Binarizer Binarizer, std::vector<TCode>& Codes) {
  std::vector<unsigned char> Inverted(std::size_t(Width) * std::size_t(Height));
  for (int Y = 0; Y < Height; ++Y) {
    const unsigned char* Line = Luminance + std::ptrdiff_t(Y) * Stride;
    unsigned char* Out = Inverted.data() + std::ptrdiff_t(Y) * Width;
    for (int X = 0; X < Width; ++X)
      Out[X] = static_cast<unsigned char>(255 - Line[X]);
  }
  ReadAll(Inverted.data(), Width, Height, Width, ReadableMatrix, Binarizer, Codes);
}

} // namespace

int PixmarkReadCodes(const unsigned char* Luminance, int Width, int Height, int Stride,
                     TPixmarkCodeFound Found, void* Context) {
  try {
    // Light on dark only where dark on light found nothing: a dark-mode screen rarely shows
    // both, and the second pass would cost as much as the first.
    // Screens are lit evenly: one threshold is quicker than a local one and keeps faint
    // codes that the local one loses. Photographs, lit unevenly, get the local one where
    // the fixed one found nothing.
    std::vector<TCode> Codes, Others;
    for (const ZXing::Binarizer Binarizer :
         {ZXing::Binarizer::FixedThreshold, ZXing::Binarizer::LocalAverage}) {
      ReadAll(Luminance, Width, Height, Stride, Readable, Binarizer, Codes);
      if (Codes.empty())
        ReadInverted(Luminance, Width, Height, Stride, Binarizer, Others);
      if (!Codes.empty() || !Others.empty())
        break;
    }
    for (TCode& Code : Others) {
      bool Known = false;
      for (const TCode& Other : Codes)
        Known = Known || Same(Other, Code);
      if (!Known)
        Codes.push_back(std::move(Code));
    }
    for (const TCode& Code : Codes) {
      int Corners[8];
      for (int I = 0; I < 4; ++I) {
        Corners[2 * I] = Code.Position[I].x;
        Corners[2 * I + 1] = Code.Position[I].y;
      }
      Found(Context, ZXing::ToString(Code.Format),
            reinterpret_cast<const unsigned char*>(Code.Bytes.data()), int(Code.Bytes.size()),
            Code.Text.data(), int(Code.Text.size()), Code.IsText ? 1 : 0, Corners);
    }
    return int(Codes.size());
  } catch (...) {
    return -1;
  }
}
