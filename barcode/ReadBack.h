// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/ExportPicture.h"

#include <QImage>

#include <string>
#include <vector>

// The export's verdict: whether a phone reads the picture where it is used, on paper for
// a size in mm or inches, on a screen for one in pixels per module. No widgets: the
// dialog and the command line both ask it.

// Below these a phone's camera misses modules that a decoder of the bare picture reads.
constexpr double MinPrintedModuleMm = 0.4;
constexpr int MinScreenModulePixels = 2;
constexpr int MinQuietZone = 4;
// What a vector file is rasterised at to be judged on paper.
constexpr int VectorCheckResolution = 300;

// One reason to warn, in the order that the verdict lists them.
enum class TVerdictReason {
  TooLarge,        // a raster over MaxRasterSide: the file will not be written
  ModuleTooSmall,  // printed, a module is smaller than MinPrintedModuleMm
  TooFewPixels,    // fewer than MinScreenModulePixels a module on screen, or too few to decode
  NarrowQuietZone, // fewer than MinQuietZone light modules around the symbol
  Inverted,        // light modules darker than dark ones
  LowContrast,     // dark and light less than 20 % apart (ISO/IEC 15415's lowest grade)
  OtherData,       // decoded, but to other bytes than the payload (by the readers in OtherData)
  NotFound,        // not decoded, and no reason above explains it
  NoReader,        // the reader module could not be loaded: nothing was decoded
  Unreliable,      // read as written, but not by both readers after print and camera (Failures)
};
constexpr int VerdictReasonCount = 10;

// The two readers, which share no code.
enum class TReaderId { ZXing, Zbar };
// What the picture goes through before it is read: as written, then each of what print and
// a phone's camera do to it, one at a time.
enum class TReadCase {
  Written, // the picture as the file holds it
  Small,   // scaled down to SmallModulePixels a module, as a phone sees it at arm's length
  Blurred, // blurred by a third of a module
  Jpeg,    // saved as a JPEG of quality 50
  Turned,  // turned by 10° with a slight perspective
};
constexpr int ReadCaseCount = 5;
constexpr double SmallModulePixels = 3;
// What would help when a case fails.
enum class TReadHint { SmallerLogo, RaiseLevel, MoreContrast };
constexpr int ReadHintCount = 3;

struct TReadFailure {
  TReaderId Reader;
  TReadCase Case;
  TReadHint Hint;
  bool operator==(const TReadFailure& Other) const {
    return Reader == Other.Reader && Case == Other.Case && Hint == Other.Hint;
  }
};

// Stable names for scripts and messages: "zxing-cpp", "zbar"; "as-written", "small",
// "blurred", "jpeg", "turned"; "smaller-logo", "raise-level", "more-contrast" (the cases' and
// hints' from their tables in VerdictTexts.h).
const char* ReaderKey(TReaderId Reader);
const char* ReadCaseKey(TReadCase Case);
const char* ReadHintKey(TReadHint Hint);

// A stable lower-case name of Reason ("module-too-small"), for scripts (VerdictTexts.h).
const char* VerdictReasonKey(TVerdictReason Reason);

struct TVerdict {
  std::vector<TVerdictReason> Reasons; // empty: nothing warns
  QImage Picture;                      // the picture that was decoded
  TExportSize Size;                    // the picture's measures
  std::vector<TReadFailure> Failures;  // each reader and case that did not give the payload
  std::vector<TReaderId> OtherData;    // each reader that gave other bytes, in any case

  bool Readable() const { return Reasons.empty(); }
};

// Judges the file that ExportFileBytes(Modules, Options) gives for Payload: a raster is
// read back from its bytes, a vector is rasterised (antialiased) at the size it prints at
// (ScreenResolution a pixel for a size in pixels per module, VectorCheckResolution for a
// length), and the picture is decoded as a camera's frame would be: on a page of the
// dark colour, zxing-cpp's ordinary detector on its luminance. Pictures over 3000 pixels
// wide are judged at the largest whole number of pixels per module that stays below,
// which at that size reads the same. A transparent light colour is judged on a white page.
// Then adds what one decoding cannot see (the constants above, the colours, a picture too
// large to write), and reads the picture with zxing-cpp and zbar in every TReadCase: a
// reader or case that misses the payload is a Failure, and Unreliable when nothing above
// explains it; a reader that gets other bytes than Payload in any case makes it OtherData. The
// reader module is loaded on the first call. A version-10 symbol takes a few times one decoding;
// safe to call from several threads. No symbol (null Modules) is NotFound; a style that cannot be
// drawn (StyleProblem) is NotFound with the picture null.
//
// Quick is the first answer that a window can give while it waits for the full verdict: the
// reasons above and zxing-cpp on the picture as written, nothing else (about one decoding).
enum class TCheckDepth { Quick, Full };
TVerdict CheckExport(const QImage& Modules, const std::string& Payload,
                     const TExportOptions& Options, TCheckDepth Depth = TCheckDepth::Full);
