// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/ReadBack.h"

#include "barcode/DarkRuns.h"
#include "barcode/ModulePath.h"
#include "barcode/ReaderModule.h"
#include "barcode/VerdictTexts.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>

namespace {

struct TReaders {
  TPixmarkReadQR ZXing = nullptr, Zbar = nullptr;
};

const TReaders& Readers() {
  static const TReaders Functions{
      ModuleFunction<TPixmarkReadQR>("pixmark_zxing", PixmarkReadQRName),
      ModuleFunction<TPixmarkReadQR>("pixmark_zxing", PixmarkReadQRZbarName)};
  return Functions;
}

// The ISO/IEC 15415 symbol contrast below which a symbol fails the grading: 20 %.
constexpr int MinContrast = 51;
// zxing-cpp's detector misses large symbols at 2 pixels per module.
constexpr double MinDecodedModulePixels = 3;
constexpr int MaxCheckSide = 3000;
// What the camera cases start from: finer adds nothing that a phone would see.
constexpr double CaseModulePixels = 5;

// The vector file as an antialiasing viewer draws it, Side pixels wide: the same dark
// runs that the file is made of.
QImage RenderVector(const QImage& Modules, int Side, int QuietZone, QRgb Dark, QRgb Light) {
  QImage Picture(Side, Side, QImage::Format_RGB32);
  if (Picture.isNull())
    return Picture;
  Picture.fill(Light);
  const double Module = double(Side) / (Modules.width() + 2 * QuietZone);
  QPainter Painter(&Picture);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.fillPath(DarkRunsPath(Modules, QPointF(QuietZone, QuietZone) * Module, Module),
                   QColor(Dark));
  return Picture;
}

// The styled vector file drawn the same way, from the scene that the file is made of.
QImage RenderScene(const QImage& Modules, const TExportOptions& Options, const TExportSize& Size,
                   int Side) {
  const double Module = double(Side) / Size.Modules;
  QImage Picture(Side, int(std::lround(Module * Size.ModulesHigh)),
                 Options.Style.TransparentLight ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
  if (Picture.isNull())
    return Picture;
  Picture.fill(Options.Style.TransparentLight ? QColor(Qt::transparent) : QColor(Options.Light));
  PaintScene(Picture,
             StyledScene(Modules, std::clamp(Options.QuietZone, 0, MaxExportQuietZone),
                         Options.Style, Options.Dark, Options.Light, Size.ModuleMm(),
                         TSceneUse::Picture),
             Module);
  return Picture;
}

// A raster file is judged at a module size that keeps the check quick.
TExportOptions JudgedOptions(const TExportOptions& Options, const TExportSize& Size) {
  TExportOptions Judged = Options;
  Judged.Unit = TExportUnit::PixelsPerModule;
  Judged.Size = std::min(Size.ModulePixels, std::max(1, MaxCheckSide / Size.Modules));
  return Judged;
}

// The picture that the raster file's bytes hold.
QImage FileRead(const QImage& Modules, const TExportOptions& Judged) {
  QByteArray Bytes;
  try {
    Bytes = ExportFileBytes(Modules, Judged);
  } catch (const TPictureError&) {
    return {};
  }
  QBuffer Memory(&Bytes);
  QImageReader Read(&Memory, Judged.FileFormat().QtFormat);
  return Read.read();
}

// The picture as a reader meets the file, at most MaxCheckSide wide.
QImage SeenPicture(const QImage& Modules, const TExportOptions& Options, const TExportSize& Size) {
  const int QuietZone = (Size.Modules - Modules.width()) / 2;
  const int LargestModule = std::max(1, MaxCheckSide / Size.Modules);
  if (Size.Vector) {
    const double Wanted =
        Size.Pixels > 0 ? Size.Pixels : Size.WidthMm / 25.4 * VectorCheckResolution;
    const int Side = int(std::lround(std::min<double>(Wanted, LargestModule * Size.Modules)));
    if (!Options.Style.Plain())
      return RenderScene(Modules, Options, Size, std::max(Side, 1));
    return RenderVector(Modules, std::max(Side, 1), QuietZone, Options.Dark, Options.Light);
  }
  return FileRead(Modules, JudgedOptions(Options, Size));
}

// Colour in grey, as Qt turns a picture grey.
int GreyOf(QRgb Colour) {
  QImage Dot(1, 1, QImage::Format_RGB32);
  Dot.fill(Colour);
  return Dot.convertToFormat(QImage::Format_Grayscale8).constScanLine(0)[0];
}

// Picture on a page of PageColour, a border of 4 modules around it, as a camera frames it,
// in grey: every case starts from it.
QImage OnPage(const QImage& Picture, double Module, QRgb PageColour) {
  const int Border = int(std::lround(4 * std::max(1.0, Module)));
  if (Picture.hasAlphaChannel()) {
    QImage Page(Picture.width() + 2 * Border, Picture.height() + 2 * Border, QImage::Format_RGB32);
    if (Page.isNull())
      return Page;
    Page.fill(QColor(PageColour));
    QPainter Painter(&Page);
    Painter.drawImage(Border, Border, Picture);
    Painter.end();
    return Page.convertToFormat(QImage::Format_Grayscale8);
  }
  const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
  QImage Page(Picture.width() + 2 * Border, Picture.height() + 2 * Border,
              QImage::Format_Grayscale8);
  if (Page.isNull() || Grey.isNull())
    return {};
  Page.fill(GreyOf(PageColour));
  for (int Y = 0; Y < Grey.height(); ++Y)
    std::copy_n(Grey.constScanLine(Y), Grey.width(), Page.scanLine(Border + Y) + Border);
  return Page;
}

// The weights of a box filter from Length pixels down to Scaled (fewer): for each pixel
// scaled, the first pixel under it and the shares (in 1/65536) of it and the next ones.
struct TTaps {
  int Most = 0;            // pixels under one scaled pixel, at most
  std::vector<int> From;   // per scaled pixel
  std::vector<int> Shares; // Most per scaled pixel, 0 past its end
};
TTaps BoxTaps(int Length, int Scaled) {
  TTaps Taps;
  const double Step = double(Length) / Scaled;
  Taps.Most = int(std::ceil(Step)) + 1;
  Taps.From.resize(std::size_t(Scaled));
  Taps.Shares.assign(std::size_t(Scaled) * std::size_t(Taps.Most), 0);
  for (int I = 0; I < Scaled; ++I) {
    const double Start = I * Step, End = std::min<double>(Length, Start + Step);
    const int From = Taps.From[std::size_t(I)] = int(Start);
    int* Shares = Taps.Shares.data() + std::size_t(I) * std::size_t(Taps.Most);
    int Given = 0, Last = 0;
    for (int J = From; J < End && J - From < Taps.Most; ++J) {
      const double Inside = std::min<double>(J + 1, End) - std::max<double>(J, Start);
      Given += Shares[J - From] = int(std::lround(Inside / Step * 65536));
      Last = J - From;
    }
    Shares[Last] += 65536 - Given; // the shares add up exactly
  }
  return Taps;
}

// Grey scaled down by Factor (below 1), each pixel the mean of the area it covers, as a
// camera's sensor averages what falls on a cell.
QImage Scaled(const QImage& Grey, double Factor) {
  const int W = std::max(1, int(std::lround(Grey.width() * Factor)));
  const int H = std::max(1, int(std::lround(Grey.height() * Factor)));
  if (W >= Grey.width() || H >= Grey.height())
    return Grey;
  QImage Out(W, H, QImage::Format_Grayscale8);
  if (Out.isNull())
    return Out;
  const TTaps Across = BoxTaps(Grey.width(), W), Down = BoxTaps(Grey.height(), H);
  // Every line scaled across first, in 1/256 of a grey step.
  std::vector<int> Lines(std::size_t(Grey.height()) * std::size_t(W));
  for (int Y = 0; Y < Grey.height(); ++Y) {
    const uchar* From = Grey.constScanLine(Y);
    int* To = Lines.data() + std::size_t(Y) * std::size_t(W);
    for (int X = 0; X < W; ++X) {
      const uchar* Under = From + Across.From[std::size_t(X)];
      const int* Shares = Across.Shares.data() + std::size_t(X) * std::size_t(Across.Most);
      const int Count = std::min(Across.Most, Grey.width() - Across.From[std::size_t(X)]);
      int Sum = 0;
      for (int J = 0; J < Count; ++J)
        Sum += Shares[J] * Under[J];
      To[X] = (Sum + 128) >> 8;
    }
  }
  std::vector<qint64> Sums(static_cast<std::size_t>(W));
  for (int Y = 0; Y < H; ++Y) {
    std::fill(Sums.begin(), Sums.end(), 0);
    const int First = Down.From[std::size_t(Y)];
    const int Count = std::min(Down.Most, Grey.height() - First);
    for (int K = 0; K < Count; ++K) {
      const qint64 Share = Down.Shares[std::size_t(Y) * std::size_t(Down.Most) + std::size_t(K)];
      if (Share == 0)
        continue;
      const int* Line = Lines.data() + std::size_t(First + K) * std::size_t(W);
      for (int X = 0; X < W; ++X)
        Sums[std::size_t(X)] += Share * Line[X];
    }
    uchar* To = Out.scanLine(Y);
    for (int X = 0; X < W; ++X)
      To[X] = uchar(std::min<qint64>(255, (Sums[std::size_t(X)] + (qint64(1) << 23)) >> 24));
  }
  return Out;
}

// A Gaussian blur of Sigma pixels, in two passes over a grey picture; the edges repeat.
QImage Blurred(const QImage& Picture, double Sigma) {
  const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
  const int Radius = std::max(1, int(std::ceil(2.5 * Sigma)));
  std::vector<int> Weights(std::size_t(2 * Radius + 1));
  int Total = 0;
  for (int I = -Radius; I <= Radius; ++I)
    Total += Weights[std::size_t(I + Radius)] =
        int(std::lround(1024 * std::exp(-I * I / (2 * Sigma * Sigma))));
  const int W = Grey.width(), H = Grey.height();
  QImage Across(W, H, QImage::Format_Grayscale8), Out(W, H, QImage::Format_Grayscale8);
  if (Grey.isNull() || Across.isNull() || Out.isNull())
    return {};
  // Across each line from a copy with Radius pixels of its edge on either side.
  std::vector<uchar> Padded(std::size_t(W + 2 * Radius));
  for (int Y = 0; Y < H; ++Y) {
    const uchar* Line = Grey.constScanLine(Y);
    for (int I = 0; I < W + 2 * Radius; ++I)
      Padded[std::size_t(I)] = Line[std::clamp(I - Radius, 0, W - 1)];
    uchar* To = Across.scanLine(Y);
    for (int X = 0; X < W; ++X) {
      int Sum = 0;
      for (int K = 0; K <= 2 * Radius; ++K)
        Sum += Weights[std::size_t(K)] * Padded[std::size_t(X + K)];
      To[X] = uchar(Sum / Total);
    }
  }
  // Down, a whole line at a time.
  std::vector<int> Sums(static_cast<std::size_t>(W));
  for (int Y = 0; Y < H; ++Y) {
    std::fill(Sums.begin(), Sums.end(), 0);
    for (int K = -Radius; K <= Radius; ++K) {
      const uchar* Line = Across.constScanLine(std::clamp(Y + K, 0, H - 1));
      const int Weight = Weights[std::size_t(K + Radius)];
      for (int X = 0; X < W; ++X)
        Sums[std::size_t(X)] += Weight * Line[X];
    }
    uchar* To = Out.scanLine(Y);
    for (int X = 0; X < W; ++X)
      To[X] = uchar(Sums[std::size_t(X)] / Total);
  }
  return Out;
}

QImage Jpeg(const QImage& Grey) {
  QByteArray Bytes;
  {
    QBuffer Memory(&Bytes);
    Memory.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Memory, "jpeg");
    Writer.setQuality(50);
    Writer.write(Grey);
  }
  return QImage::fromData(Bytes, "jpeg");
}

// Turned by 10° and seen a little from below: the top edge 8 % narrower than the bottom.
// Each pixel seen is the picture's grey at the point under it, between the four nearest
// pixels; the page (PageGrey) around it.
QImage Turned(const QImage& Grey, int PageGrey) {
  const double W = Grey.width(), H = Grey.height();
  QPolygonF Quad;
  Quad << QPointF(0.04 * W, 0) << QPointF(0.96 * W, 0) << QPointF(W, H) << QPointF(0, H);
  QTransform Turn;
  Turn.translate(W / 2, H / 2);
  Turn.rotate(10);
  Turn.translate(-W / 2, -H / 2);
  Quad = Turn.map(Quad);
  const QRectF Bounds = Quad.boundingRect();
  Quad.translate(-Bounds.topLeft());
  QTransform View;
  QPolygonF Source;
  Source << QPointF(0, 0) << QPointF(W, 0) << QPointF(W, H) << QPointF(0, H);
  if (!QTransform::quadToQuad(Source, Quad, View))
    return Grey;
  bool Invertible = false;
  const QTransform Back = View.inverted(&Invertible);
  QImage Seen(int(std::ceil(Bounds.width())), int(std::ceil(Bounds.height())),
              QImage::Format_Grayscale8);
  if (Seen.isNull() || !Invertible)
    return Seen;
  // The picture with a pixel of the page around it: no edge to test per pixel.
  const int Width = Grey.width(), Height = Grey.height(), Stride = Width + 2;
  std::vector<uchar> Framed(std::size_t(Stride) * std::size_t(Height + 2), uchar(PageGrey));
  for (int Y = 0; Y < Height; ++Y)
    std::copy_n(Grey.constScanLine(Y), Width, Framed.data() + std::size_t(Y + 1) * Stride + 1);
  for (int Y = 0; Y < Seen.height(); ++Y) {
    uchar* To = Seen.scanLine(Y);
    const double PY = Y + 0.5;
    for (int X = 0; X < Seen.width(); ++X) {
      // The pixel's centre mapped back onto the picture.
      const double PX = X + 0.5;
      const double Z = Back.m13() * PX + Back.m23() * PY + Back.m33();
      const double U = (Back.m11() * PX + Back.m21() * PY + Back.dx()) / Z - 0.5;
      const double V = (Back.m12() * PX + Back.m22() * PY + Back.dy()) / Z - 0.5;
      if (!(U >= -1 && V >= -1 && U < Width && V < Height)) {
        To[X] = uchar(PageGrey);
        continue;
      }
      const int U0 = int(std::floor(U)), V0 = int(std::floor(V));
      const double FU = U - U0, FV = V - V0;
      const uchar* P = Framed.data() + std::size_t(V0 + 1) * Stride + std::size_t(U0 + 1);
      const double Top = P[0] + (P[1] - P[0]) * FU;
      const double Bottom = P[Stride] + (P[Stride + 1] - P[Stride]) * FU;
      To[X] = uchar(Top + (Bottom - Top) * FV + 0.5);
    }
  }
  return Seen;
}

// Picture in grey as a camera exposes it: its darkest and lightest grey span the range.
// (zxing-cpp misses a symbol of mid grey on light grey that zbar and phones read.)
QImage Exposed(const QImage& Picture) {
  if (Picture.isNull())
    return {};
  QImage Gray = Picture.convertToFormat(QImage::Format_Grayscale8);
  if (Gray.isNull())
    return {};
  int Darkest = 255, Lightest = 0;
  for (int Y = 0; Y < Gray.height(); ++Y) {
    const uchar* Line = Gray.constScanLine(Y);
    const auto [Low, High] = std::minmax_element(Line, Line + Gray.width());
    Darkest = std::min<int>(Darkest, *Low);
    Lightest = std::max<int>(Lightest, *High);
  }
  if (Lightest > Darkest && (Darkest > 0 || Lightest < 255))
    for (int Y = 0; Y < Gray.height(); ++Y) {
      uchar* Line = Gray.scanLine(Y);
      for (int X = 0; X < Gray.width(); ++X)
        Line[X] = uchar((Line[X] - Darkest) * 255 / (Lightest - Darkest));
    }
  return Gray;
}

// Decodes Gray (from Exposed) with Read. -1: nothing read, 0: other data, 1: the payload.
int Decode(TPixmarkReadQR Read, const QImage& Gray, const std::string& Payload) {
  if (Gray.isNull())
    return -1;
  std::vector<unsigned char> Bytes(Payload.size() + 1);
  const int Length = Read(Gray.constBits(), Gray.width(), Gray.height(), int(Gray.bytesPerLine()),
                          Bytes.data(), int(Bytes.size()));
  if (Length < 0)
    return -1;
  // Both readers give the symbol's bytes, which are the payload's: compared as bytes, not
  // as chars, whose sign would set every byte above 0x7F apart.
  return std::size_t(Length) == Payload.size() &&
         std::memcmp(Payload.data(), Bytes.data(), Payload.size()) == 0;
}

} // namespace

const char* ReaderKey(TReaderId Reader) {
  return Reader == TReaderId::ZXing ? "zxing-cpp" : "zbar";
}

const char* ReadCaseKey(TReadCase Case) {
  return EntryOf(ReadCases(), Case).Name;
}

const char* ReadHintKey(TReadHint Hint) {
  return EntryOf(ReadHints(), Hint).Name;
}

const char* VerdictReasonKey(TVerdictReason Reason) {
  return EntryOf(VerdictReasons(), Reason).Name;
}

TVerdict CheckExport(const QImage& Modules, const std::string& Payload,
                     const TExportOptions& Options, TCheckDepth Depth) {
  TVerdict Verdict;
  if (Modules.isNull() || ExportProblem(Modules, Options, Options.FileFormat())) {
    Verdict.Reasons.push_back(TVerdictReason::NotFound);
    return Verdict;
  }
  Verdict.Size = ExportSize(Modules.width(), Options);
  const TExportSize& Size = Verdict.Size;
  auto& Reasons = Verdict.Reasons;
  const bool Printed = Options.Unit != TExportUnit::PixelsPerModule;
  if (Size.TooLarge())
    Reasons.push_back(TVerdictReason::TooLarge);
  if (Printed && Size.ModuleMm() < MinPrintedModuleMm)
    Reasons.push_back(TVerdictReason::ModuleTooSmall);
  if (!Printed && Size.ModulePixels < MinScreenModulePixels)
    Reasons.push_back(TVerdictReason::TooFewPixels);
  if (Options.QuietZone < MinQuietZone)
    Reasons.push_back(TVerdictReason::NarrowQuietZone);
  // A transparent code is put on a light page: that is what it needs.
  const QRgb LightSeen = Options.Style.TransparentLight ? 0xFFFFFFFF : Options.Light;
  const int Dark = qGray(Options.Dark), Light = qGray(LightSeen);
  const bool Inverted = Light < Dark, FaintContrast = !Inverted && Light - Dark < MinContrast;
  if (Inverted)
    Reasons.push_back(TVerdictReason::Inverted);
  else if (FaintContrast)
    Reasons.push_back(TVerdictReason::LowContrast);

  Verdict.Picture = SeenPicture(Modules, Options, Size);
  const TReaders& Read = Readers();
  if (!Read.ZXing || (!Read.Zbar && Depth == TCheckDepth::Full)) {
    Reasons.push_back(TVerdictReason::NoReader);
    return Verdict;
  }
  // The page around the picture: the dark colour, where only the quiet zone sets the symbol
  // apart; white under a transparent picture.
  const QRgb PageColour = Options.Style.TransparentLight ? 0xFFFFFFFF : Options.Dark;
  const double Module = double(Verdict.Picture.width()) / Size.Modules;
  const QImage Written = OnPage(Verdict.Picture, Module, PageColour);
  const QImage WrittenSeen = Exposed(Written);
  // The cases do not depend on one another: each is drawn and read on its own thread while
  // zxing-cpp reads the picture as written here.
  using TPicture = std::shared_future<QImage>;
  const double WorkModule = std::min(Module, CaseModulePixels);
  std::vector<TPicture> Cases;
  std::vector<std::future<int>> Reads;
  if (Depth == TCheckDepth::Full) {
    const auto Later = [](auto Make) { return TPicture(std::async(std::launch::async, Make)); };
    // What print and a camera do, each from a picture of at most CaseModulePixels a module.
    const TPicture Work = Later([&] {
      return Module > CaseModulePixels ? Scaled(Written, CaseModulePixels / Module) : Written;
    });
    for (int Index = 0; Index < ReadCaseCount; ++Index) {
      switch (static_cast<TReadCase>(Index)) {
      case TReadCase::Written: {
        std::promise<QImage> Ready;
        Ready.set_value(WrittenSeen);
        Cases.push_back(Ready.get_future().share());
        break;
      }
      case TReadCase::Small:
        Cases.push_back(Later([&] {
          return Exposed(Module > SmallModulePixels ? Scaled(Written, SmallModulePixels / Module)
                                                    : Written);
        }));
        break;
      case TReadCase::Blurred:
        Cases.push_back(Later([&, Work] { return Exposed(Blurred(Work.get(), WorkModule / 3)); }));
        break;
      case TReadCase::Jpeg:
        Cases.push_back(Later([&, Work] { return Exposed(Jpeg(Work.get())); }));
        break;
      case TReadCase::Turned:
        Cases.push_back(
            Later([&, Work] { return Exposed(Turned(Work.get(), GreyOf(PageColour))); }));
        break;
      }
      for (const TReaderId Reader : {TReaderId::ZXing, TReaderId::Zbar})
        if (Index > 0 || Reader != TReaderId::ZXing)
          Reads.push_back(std::async(std::launch::async, [&, Reader, Seen = Cases.back()] {
            return Decode(Reader == TReaderId::ZXing ? Read.ZXing : Read.Zbar, Seen.get(), Payload);
          }));
    }
  }
  const int Result = Decode(Read.ZXing, WrittenSeen, Payload);
  if (Result == 0) {
    Reasons.push_back(TVerdictReason::OtherData);
    Verdict.OtherData.push_back(TReaderId::ZXing);
  }
  const bool Explained = !Reasons.empty();
  if (Result < 0 && !Explained)
    Reasons.push_back(Module < MinDecodedModulePixels ? TVerdictReason::TooFewPixels
                                                      : TVerdictReason::NotFound);
  if (Depth == TCheckDepth::Quick)
    return Verdict;

  const TBarcodeQR_ECCLevel Level = SymbolLevel(Modules);
  const TReadHint Hint = FaintContrast || Inverted        ? TReadHint::MoreContrast
                         : Options.Style.HasLogo()        ? TReadHint::SmallerLogo
                         : Level != eBarcodeQR_ECCLevel_H ? TReadHint::RaiseLevel
                                                          : TReadHint::MoreContrast;
  // In the order of before: every case, zxing-cpp then zbar.
  auto Next = Reads.begin();
  for (int Index = 0; Index < ReadCaseCount; ++Index)
    for (const TReaderId Reader : {TReaderId::ZXing, TReaderId::Zbar}) {
      const int Got = Index == 0 && Reader == TReaderId::ZXing ? Result : (Next++)->get();
      if (Got != 1)
        Verdict.Failures.push_back({Reader, static_cast<TReadCase>(Index), Hint});
      auto& Others = Verdict.OtherData;
      if (Got == 0 && std::find(Others.begin(), Others.end(), Reader) == Others.end())
        Others.push_back(Reader);
    }
  // Other data is no matter of print or camera: it is said as such, before "not found".
  if (!Verdict.OtherData.empty() &&
      std::find(Reasons.begin(), Reasons.end(), TVerdictReason::OtherData) == Reasons.end())
    Reasons.insert(std::find(Reasons.begin(), Reasons.end(), TVerdictReason::NotFound),
                   TVerdictReason::OtherData);
  if (Reasons.empty() && !Verdict.Failures.empty())
    Reasons.push_back(TVerdictReason::Unreliable);
  return Verdict;
}
