// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/BarcodeQR.h"

#include "barcode/ExportPicture.h"

#include <qrencode.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// Two functions of libqrencode that its own encoding calls and that Debian's package
// exports as part of its ABI, though qrencode.h does not declare them: the splitter that
// QRcode_encodeString uses, and the data bit layout, which sizes the symbol.
extern "C" {
int Split_splitStringToQRinput(const char* String, QRinput* Input, QRencodeMode Hint,
                               int CaseSensitive);
unsigned char* QRinput_getByteStream(QRinput* Input);
}

namespace {

using QRcodePtr = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

// No symbol version holds more than 7,089 bytes at any level. Refusing longer texts here
// gives the library's own answer (no symbol) without its cost: tens of milliseconds per
// megabyte, on every paint.
constexpr std::size_t MaxPayloadBytes = 7089;

using QRinputPtr = std::unique_ptr<QRinput, decltype(&QRinput_free)>;

// ECI assignment number of UTF-8.
constexpr unsigned int UTF8Designator = 26;

bool NeedsUTF8Header(const std::string& Text) {
  return std::any_of(Text.begin(), Text.end(),
                     [](char C) { return static_cast<unsigned char>(C) > 0x7F; });
}

// Whether the library's own segmenting takes Text, as QRcode_encodeString does.
bool LibrarySegments(const std::string& Text) {
  return !NeedsUTF8Header(Text) && Text.find('\0') == std::string::npos;
}

// The input that QRcode_encodeString builds for a plain text, built here so that its size
// can be learnt without encoding. Without an ECI, readers take 8-bit data for ISO 8859-1
// or guess (zbar: Shift-JIS), so any byte above 0x7F gets the UTF-8 header. A NUL byte
// would end the C string that the splitter reads, so such a text goes in with its length.
// Both travel as one 8-bit segment; every other text keeps the library's own segmenting.
QRinputPtr InputFor(const std::string& Text, QRecLevel Level) {
  QRinputPtr Input(QRinput_new2(0, Level), QRinput_free);
  if (!Input)
    return Input;
  if (LibrarySegments(Text)) {
    if (Split_splitStringToQRinput(Text.c_str(), Input.get(), QR_MODE_8, 1) != 0)
      Input.reset();
    return Input;
  }
  if ((NeedsUTF8Header(Text) && QRinput_appendECIheader(Input.get(), UTF8Designator) != 0) ||
      QRinput_append(Input.get(), QR_MODE_8, static_cast<int>(Text.size()),
                     reinterpret_cast<const unsigned char*>(Text.data())) != 0)
    Input.reset();
  return Input;
}

bool Refused(const std::string& Text) {
  return Text.size() > MaxPayloadBytes;
}

QRcodePtr EncodeAt(const std::string& Text, QRecLevel Level) {
  QRcodePtr None(nullptr, QRcode_free);
  if (Refused(Text))
    return None;
  if (LibrarySegments(Text))
    return QRcodePtr(QRcode_encodeString(Text.c_str(), 0, Level, QR_MODE_8, 1), QRcode_free);
  QRinputPtr Input = InputFor(Text, Level);
  return Input ? QRcodePtr(QRcode_encodeInput(Input.get()), QRcode_free) : std::move(None);
}

// The version that encoding Text at Level gives, 0 when no symbol holds it: the library
// sizes the symbol while it lays out the data bits, before the error correction and the
// mask choice that make an encoding costly.
int VersionAt(const std::string& Text, QRecLevel Level) {
  if (Refused(Text))
    return 0;
  QRinputPtr Input = InputFor(Text, Level);
  if (!Input)
    return 0;
  std::unique_ptr<unsigned char, decltype(&std::free)> Data(QRinput_getByteStream(Input.get()),
                                                            std::free);
  return Data ? QRinput_getVersion(Input.get()) : 0;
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
  const int Smallest = VersionAt(FText, QR_ECLEVEL_L);
  if (Smallest == 0)
    return false;
  int Chosen = QR_ECLEVEL_L;
  // A level that needs a larger symbol, or that no symbol holds, ends the climb; the level
  // below is encoded, once.
  for (int Level = QR_ECLEVEL_M; Level <= QR_ECLEVEL_H; ++Level) {
    const int Version = VersionAt(FText, static_cast<QRecLevel>(Level));
    if (Version == 0 || Version > Smallest)
      break;
    Chosen = Level;
  }
  QRcodePtr Code = EncodeAt(FText, static_cast<QRecLevel>(Chosen));
  if (!Code)
    return false;
  FUsedLevel = Chosen;
  FQRcode = std::make_unique<TSymbol>(TSymbol{std::move(Code)});
  return true;
}

void TBarcodeQR::FreeQRcode() {
  FQRcode.reset();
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
  Canvas.drawImage(Rect.Left, Rect.Top, ScreenPicture(static_cast<int>(ModuleSize)));
  FDrawn = true;
}

// In the 32-bit layout of windows and their backing stores, which QPainter copies as it
// is: a 1-bit picture is converted on every paint, on pool threads that the first paint
// has to start.
QImage TBarcodeQR::ScreenPicture(int ModuleSize) const {
  const int W = FQRcode->Width();
  const int Side = W * ModuleSize;
  QImage Picture(Side, Side, QImage::Format_RGB32);
  if (Picture.isNull())
    return Picture;
  for (int Y = 0; Y < W; ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Picture.scanLine(Y * ModuleSize));
    for (int X = 0; X < W; ++X)
      std::fill_n(Line + X * ModuleSize, ModuleSize, FQRcode->IsDark(X, Y) ? Dark : Light);
    for (int Copy = 1; Copy < ModuleSize; ++Copy)
      std::memcpy(Picture.scanLine(Y * ModuleSize + Copy), Line, std::size_t(Side) * sizeof(QRgb));
  }
  return Picture;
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
  const TPictureFormat* Format = SaveFormatFor(Name);
  if (!Format)
    throw TPictureError(QStringLiteral("No picture writer for the file name \"%1\"").arg(Name));
  WritePictureFile(Picture, *Format, SaveOptions(), Name);
}

QImage TBarcodeQR::GetModules() {
  if (!Encode())
    return {};
  TOnExit Release{[this] { FreeQRcode(); }};
  return PaintModulesMono();
}

namespace {

const TECCLevelFacts Levels[] = {{eBarcodeQR_ECCLevel_Auto, "auto", 0, 2950},
                                 {eBarcodeQR_ECCLevel_L, "L", 0.07, 2950},
                                 {eBarcodeQR_ECCLevel_M, "M", 0.15, 2328},
                                 {eBarcodeQR_ECCLevel_Q, "Q", 0.25, 1660},
                                 {eBarcodeQR_ECCLevel_H, "H", 0.30, 1270}};

} // namespace

const TECCLevelFacts& ECCLevelFacts(TBarcodeQR_ECCLevel Level) {
  for (const TECCLevelFacts& Facts : Levels)
    if (Facts.Level == Level)
      return Facts;
  return Levels[0];
}

std::optional<TBarcodeQR_ECCLevel> ECCLevelNamed(std::string_view Name) {
  const auto Lower = [](char C) { return char(std::tolower(static_cast<unsigned char>(C))); };
  for (const TECCLevelFacts& Facts : Levels) {
    const std::string_view Word(Facts.Name);
    if (std::equal(Name.begin(), Name.end(), Word.begin(), Word.end(),
                   [&](char A, char B) { return Lower(A) == Lower(B); }))
      return Facts.Level;
  }
  return std::nullopt;
}
