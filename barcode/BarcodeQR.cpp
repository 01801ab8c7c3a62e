// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/BarcodeQR.h"

#include "barcode/PictureFile.h"

#include <qrencode.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

using QRcodePtr = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

// No symbol version holds more than 7,089 bytes at any level. Refusing longer texts here
// gives the library's own answer (no symbol) without its cost: tens of milliseconds per
// megabyte, on every paint.
constexpr std::size_t MaxPayloadBytes = 7089;

using QRinputPtr = std::unique_ptr<QRinput, decltype(&QRinput_free)>;

// ECI assignment number of UTF-8.
constexpr unsigned int UTF8Designator = 26;

// Without an ECI, readers take 8-bit data for ISO 8859-1 or guess (zbar: Shift-JIS), so
// any byte above 0x7F gets the UTF-8 header. A NUL byte would end the C string that
// QRcode_encodeString reads, so such a text goes in with its length. Both travel as one
// 8-bit segment; every other text keeps the library's own segmenting.
QRcodePtr EncodeInput(const std::string& Text, QRecLevel Level, bool MarkUTF8) {
  QRcodePtr None(nullptr, QRcode_free);
  QRinputPtr Input(QRinput_new2(0, Level), QRinput_free);
  if (!Input)
    return None;
  if (MarkUTF8 && QRinput_appendECIheader(Input.get(), UTF8Designator) != 0)
    return None;
  if (QRinput_append(Input.get(), QR_MODE_8, static_cast<int>(Text.size()),
                     reinterpret_cast<const unsigned char*>(Text.data())) != 0)
    return None;
  return QRcodePtr(QRcode_encodeInput(Input.get()), QRcode_free);
}

QRcodePtr EncodeAt(const std::string& Text, QRecLevel Level) {
  if (Text.size() > MaxPayloadBytes)
    return QRcodePtr(nullptr, QRcode_free);
  const bool NonASCII = std::any_of(Text.begin(), Text.end(),
                                    [](char C) { return static_cast<unsigned char>(C) > 0x7F; });
  if (NonASCII || Text.find('\0') != std::string::npos)
    return EncodeInput(Text, Level, NonASCII);
  return QRcodePtr(QRcode_encodeString(Text.c_str(), 0, Level, QR_MODE_8, 1), QRcode_free);
}

constexpr QRgb Dark = 0xFF000000;
constexpr QRgb Light = 0xFFFFFFFF;

} // namespace

struct TBarcodeQR::TSymbol {
  QRcodePtr Code;

  int Width() const { return Code->width; }
  bool IsDark(int X, int Y) const { return Code->data[Y * Code->width + X] & 1; }
};

namespace {

// Releases the held symbol when a drawing or saving leaves, whichever way it leaves.
template <typename F> struct TOnExit {
  F Action;
  ~TOnExit() { Action(); }
};
template <typename F> TOnExit(F) -> TOnExit<F>;

} // namespace

TBarcodeQR::TBarcodeQR() = default;
TBarcodeQR::~TBarcodeQR() = default;

TBarcodeQR_ECCLevel TBarcodeQR::GetUsedECCLevel() const {
  return static_cast<TBarcodeQR_ECCLevel>(FUsedLevel + 1);
}

bool TBarcodeQR::Encode() {
  FreeQRcode();
  FUsedLevel = -1;
  if (FText.empty())
    return false;
  if (FECCLevel == eBarcodeQR_ECCLevel_Auto)
    return EncodeAutoLevel();
  QRcodePtr Code = EncodeAt(FText, static_cast<QRecLevel>(FECCLevel - eBarcodeQR_ECCLevel_L));
  if (!Code)
    return false;
  FQRcode = std::make_unique<TSymbol>(TSymbol{std::move(Code)});
  return true;
}

bool TBarcodeQR::EncodeAutoLevel() {
  FUsedLevel = QR_ECLEVEL_L;
  QRcodePtr Kept = EncodeAt(FText, QR_ECLEVEL_L);
  if (!Kept)
    return false;
  for (int Level = QR_ECLEVEL_M; Level <= QR_ECLEVEL_H; ++Level) {
    QRcodePtr Candidate = EncodeAt(FText, static_cast<QRecLevel>(Level));
    // A level that needs a larger symbol, or that no symbol holds, ends the climb; the
    // symbol of the level below stays.
    if (!Candidate || Candidate->width > Kept->width)
      break;
    Kept = std::move(Candidate);
    FUsedLevel = Level;
  }
  FQRcode = std::make_unique<TSymbol>(TSymbol{std::move(Kept)});
  return true;
}

void TBarcodeQR::FreeQRcode() {
  FQRcode.reset();
}

QImage TBarcodeQR::PaintModules(int ModuleSize) const {
  const int W = FQRcode->Width();
  const int Side = W * ModuleSize;
  QImage Bitmap(Side, Side, QImage::Format_RGB32);
  if (Bitmap.isNull())
    return Bitmap;
  // One scan line per module row is written; the module's other lines are copies of it.
  for (int Y = 0; Y < W; ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Bitmap.scanLine(Y * ModuleSize));
    for (int X = 0; X < W; ++X)
      std::fill_n(Line + X * ModuleSize, ModuleSize, FQRcode->IsDark(X, Y) ? Dark : Light);
    for (int Copy = 1; Copy < ModuleSize; ++Copy)
      std::memcpy(Bitmap.scanLine(Y * ModuleSize + Copy), Line, Side * sizeof(QRgb));
  }
  return Bitmap;
}

QImage TBarcodeQR::PaintModulesMono() const {
  const int W = FQRcode->Width();
  QImage Bitmap(W, W, QImage::Format_Mono);
  Bitmap.setColorTable({Dark, Light});
  Bitmap.fill(0);
  for (int Y = 0; Y < W; ++Y) {
    uchar* Line = Bitmap.scanLine(Y);
    for (int X = 0; X < W; ++X)
      if (!FQRcode->IsDark(X, Y))
        Line[X >> 3] |= 0x80 >> (X & 7);
  }
  return Bitmap;
}

void TBarcodeQR::Draw(QPainter& Canvas, const TRect& Rect) {
  FDrawn = false;
  if (!Encode())
    return;
  TOnExit Release{[this] { FreeQRcode(); }};
  const std::int64_t Shorter = std::min<std::int64_t>(std::int64_t(Rect.Right) - Rect.Left,
                                                      std::int64_t(Rect.Bottom) - Rect.Top);
  const std::int64_t ModuleSize = Shorter / FQRcode->Width();
  if (ModuleSize < 1)
    return;
  Canvas.drawImage(Rect.Left, Rect.Top, PaintModules(static_cast<int>(ModuleSize)));
  FDrawn = true;
}

std::size_t TBarcodeQR::LargestFit(const std::string& Text, TBarcodeQR_ECCLevel Level) {
  const auto At = static_cast<QRecLevel>(
      Level == eBarcodeQR_ECCLevel_Auto ? QR_ECLEVEL_L : Level - eBarcodeQR_ECCLevel_L);
  // Fitting shrinks with the length of a start of the text, so a binary search finds it.
  std::size_t Fits = 0, Fails = std::min(Text.size(), MaxPayloadBytes) + 1;
  while (Fails - Fits > 1) {
    const std::size_t Middle = Fits + (Fails - Fits) / 2;
    if (EncodeAt(Text.substr(0, Middle), At))
      Fits = Middle;
    else
      Fails = Middle;
  }
  return Fits;
}

void TBarcodeQR::SaveToFile(const std::string& FileName) {
  const QImage Picture = GetModules();
  if (Picture.isNull())
    return;
  const QString Name = QString::fromStdString(FileName);
  const QByteArray Format = PictureFormatFor(Name);
  if (Format.isEmpty())
    throw std::runtime_error("No picture writer for the file name \"" + FileName + "\"");
  WritePictureFile(Picture, Name, Format);
}

QImage TBarcodeQR::GetModules() {
  if (!Encode())
    return {};
  TOnExit Release{[this] { FreeQRcode(); }};
  return PaintModulesMono();
}
