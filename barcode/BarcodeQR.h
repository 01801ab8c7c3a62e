// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QImage;
class QPainter;

// The error-correction choice.
enum TBarcodeQR_ECCLevel : std::int32_t {
  eBarcodeQR_ECCLevel_Auto,
  eBarcodeQR_ECCLevel_L,
  eBarcodeQR_ECCLevel_M,
  eBarcodeQR_ECCLevel_Q,
  eBarcodeQR_ECCLevel_H
};

// What a level is, one row each: its name for the command line and messages (the standard's
// letter, "auto" for Auto); the share of codewords that it restores (0 for Auto, no level
// yet); the most payload bytes that fit every symbol at it without asking the library
// (version 40, 8-bit, with the ECI header's cost; Auto: L's, the most).
struct TECCLevelFacts {
  TBarcodeQR_ECCLevel Level;
  const char* Name;
  double Restored;
  std::size_t SafeBytes;
};
const TECCLevelFacts& ECCLevelFacts(TBarcodeQR_ECCLevel Level);
// The level named Name, in any case; nothing for another name.
std::optional<TBarcodeQR_ECCLevel> ECCLevelNamed(std::string_view Name);

// A pixel rectangle; Right and Bottom are exclusive (unlike QRect::right()).
struct TRect {
  std::int32_t Left, Top, Right, Bottom;
};

// A text and an error-correction level, turned into a QR symbol on demand.
//
// Setting Text or ECCLevel encodes nothing and repaints nothing; that is the caller's job.
// Every Draw and every SaveToFile encodes afresh through libqrencode and releases the
// library's result before it returns, so no symbol is held between calls. Not re-entrant:
// one Draw or SaveToFile must end before the next starts.
class TBarcodeQR {
public:
  TBarcodeQR();
  ~TBarcodeQR();
  TBarcodeQR(const TBarcodeQR&) = delete;
  TBarcodeQR& operator=(const TBarcodeQR&) = delete;

  // The payload as UTF-8 bytes, every byte counted (a NUL too). A text with a byte above
  // 0x7F is encoded as one 8-bit segment behind an ECI 26 (UTF-8) header, so readers need
  // not guess its character set; the header costs 12 bits. Texts over 7,089 bytes fit no
  // symbol and are refused without asking the library.
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value) { FText = Value; }

  TBarcodeQR_ECCLevel ECCLevel() const { return FECCLevel; }
  void SetECCLevel(TBarcodeQR_ECCLevel Value) { FECCLevel = Value; }

  // The level that the last encoding chose automatically: L to H after an automatic
  // choice (L also when even L failed), Auto after a fixed level or an empty text.
  TBarcodeQR_ECCLevel GetUsedECCLevel() const;

  // Encodes and paints the symbol with its top-left corner at (Rect.Left, Rect.Top), at
  // the largest whole number of pixels per module that fits the shorter side of Rect:
  // dark modules black, light ones white, no quiet zone, not centred. The rest of the
  // canvas is not touched. Nothing is drawn for an empty or refused text, or when Rect is
  // inverted or too small for one pixel per module.
  void Draw(QPainter& Canvas, const TRect& Rect);

  // Whether the last Draw painted a symbol.
  bool Drawn() const { return FDrawn; }

  // The most bytes of the start of Text that one symbol holds at Level (Auto: L, where the
  // automatic choice starts), found by asking the library: for the message about a text
  // that is too long. Up to 14 encodings; 0 when not even one byte fits.
  static std::size_t LargestFit(const std::string& Text, TBarcodeQR_ECCLevel Level);

  // Encodes and writes the symbol at one pixel per module, black and white, no quiet
  // zone: the picture writer at SaveOptions(). The extension, in any case, picks the format: none
  // or bmp → BMP, png, xpm, pbm/pgm/ppm → raw P4, jpeg/jpg/jpe/jfif → JPEG, tif/tiff → TIFF, svg →
  // a vector picture of one unit per module. Any other extension throws std::runtime_error before a
  // file is touched. A failed write throws too and leaves an existing file as it was. An empty or
  // refused text writes nothing and throws nothing.
  void SaveToFile(const std::string& FileName);

  // Encodes and returns the symbol as a 1-bit picture of one pixel per module (dark
  // modules black, no quiet zone); a null image when the text gives no symbol.
  QImage GetModules();

private:
  struct TSymbol;

  bool Encode();
  bool EncodeAutoLevel();
  void FreeQRcode();
  QImage PaintModulesMono() const;
  QImage ScreenPicture(int ModuleSize) const;

  std::string FText;
  TBarcodeQR_ECCLevel FECCLevel = eBarcodeQR_ECCLevel_Auto;
  std::unique_ptr<TSymbol> FQRcode;
  std::int32_t FUsedLevel = 0;
  bool FDrawn = false;
};
