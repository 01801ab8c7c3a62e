// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/CodeReader.h"

#include "barcode/ModulePath.h"
#include "barcode/PdfPageModule.h"
#include "barcode/ReaderModule.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryFile>

#include <algorithm>
#include <memory>

namespace {

// The same module as the export's check, beside the program (see ReadBack.cpp).
TPixmarkReadCodes Reader() {
  static const auto Function =
      ModuleFunction<TPixmarkReadCodes>("pixmark_zxing", PixmarkReadCodesName);
  return Function;
}

void Found(void* Context, const char* Symbology, const unsigned char* Bytes, int Length,
           const char* Text, int TextLength, int IsText, const int* Corners) {
  TReadCode Code;
  Code.Symbology = Symbology ? Symbology : "";
  Code.Bytes.assign(reinterpret_cast<const char*>(Bytes), std::size_t(std::max(Length, 0)));
  Code.Text.assign(Text, std::size_t(std::max(TextLength, 0)));
  Code.Binary = IsText == 0;
  for (int I = 0; I < 4; ++I)
    Code.Corners[std::size_t(I)] = QPoint(Corners[2 * I], Corners[2 * I + 1]);
  static_cast<std::vector<TReadCode>*>(Context)->push_back(std::move(Code));
}

int Top(const TReadCode& Code) {
  int Top = Code.Corners[0].y();
  for (const QPoint& Corner : Code.Corners)
    Top = std::min(Top, Corner.y());
  return Top;
}
int Left(const TReadCode& Code) {
  int Left = Code.Corners[0].x();
  for (const QPoint& Corner : Code.Corners)
    Left = std::min(Left, Corner.x());
  return Left;
}
int Middle(const TReadCode& Code) {
  int Sum = 0;
  for (const QPoint& Corner : Code.Corners)
    Sum += Corner.y();
  return Sum / 4;
}

// Rows as a reader's eye takes them: codes side by side rarely share their top edge.
void SortInReadingOrder(std::vector<TReadCode>& Codes) {
  std::stable_sort(Codes.begin(), Codes.end(),
                   [](const TReadCode& A, const TReadCode& B) { return Top(A) < Top(B); });
  for (std::size_t First = 0; First < Codes.size();) {
    std::size_t End = First + 1;
    while (End < Codes.size() && Top(Codes[End]) < Middle(Codes[First]))
      ++End;
    std::stable_sort(Codes.begin() + std::ptrdiff_t(First), Codes.begin() + std::ptrdiff_t(End),
                     [](const TReadCode& A, const TReadCode& B) { return Left(A) < Left(B); });
    First = End;
  }
}

TLoadedPicture Load(QImageReader& Reader) {
  TLoadedPicture Loaded;
  Loaded.Size = Reader.size();
  if (!Reader.canRead()) {
    Loaded.Problem = TPictureProblem::Unreadable;
    Loaded.Reason = Reader.errorString();
    return Loaded;
  }
  // Before any pixel: a few bytes may claim a picture that fills the memory. Qt's limit
  // is in megabytes of the 32-bit picture it would allocate.
  const QSize Size = Loaded.Size;
  const long long Pixels = Size.isValid() ? (long long)Size.width() * Size.height() : 0;
  const long long Limit = (long long)QImageReader::allocationLimit() * 1024 * 1024;
  if (Pixels > MaxReadPixels || (Limit > 0 && Pixels * 4 > Limit)) {
    Loaded.Problem = TPictureProblem::TooLarge;
    return Loaded;
  }
  // A file that declares no size is checked by Qt's own allocation limit as it reads.
  QImage Picture = Reader.read();
  if (Picture.isNull()) {
    Loaded.Problem = TPictureProblem::Unreadable;
    Loaded.Reason = Reader.errorString();
    return Loaded;
  }
  if ((long long)Picture.width() * Picture.height() > MaxReadPixels) {
    Loaded.Size = Picture.size();
    Loaded.Problem = TPictureProblem::TooLarge;
    return Loaded;
  }
  Loaded.Size = Picture.size();
  Loaded.Picture = std::move(Picture);
  return Loaded;
}

// A PDF page is drawn at this resolution: a code printed 15 mm wide gets about 120 pixels.
constexpr int PdfDpi = 200;

bool IsPdf(const QByteArray& Start) {
  return Start.startsWith("%PDF-");
}

TPixmarkPdfFirstPage PdfModule() {
  static const auto Function =
      ModuleFunction<TPixmarkPdfFirstPage>("pixmark_pdf", PixmarkPdfFirstPageName);
  return Function;
}

TLoadedPicture LoadPdf(const QString& FileName) {
  TLoadedPicture Loaded;
  const TPixmarkPdfFirstPage FirstPage = PdfModule();
  if (!FirstPage) {
    Loaded.Problem = TPictureProblem::Unreadable;
    Loaded.Reason = QStringLiteral("the PDF module could not be loaded");
    return Loaded;
  }
  // Within Qt's allocation limit as well, as for any other picture.
  const long long Limit = (long long)QImageReader::allocationLimit() * 1024 * 1024 / 4;
  QImage Page;
  QString Reason;
  const int Drawn =
      FirstPage(&FileName, PdfDpi, Limit > 0 ? std::min(Limit, MaxReadPixels) : MaxReadPixels,
                &Page, &Loaded.Size, &Reason);
  if (Drawn == 0) {
    Loaded.Problem = TPictureProblem::TooLarge;
  } else if (Drawn < 0) {
    Loaded.Problem = TPictureProblem::Unreadable;
    Loaded.Reason = Reason;
  } else {
    Loaded.Size = Page.size();
    Loaded.Picture = std::move(Page);
  }
  return Loaded;
}

} // namespace

bool IsPdfFile(const QString& FileName) {
  QFile File(FileName);
  return File.open(QIODevice::ReadOnly) && IsPdf(File.read(5));
}

std::vector<TReadCode> ReadCodes(const QImage& Picture) {
  std::vector<TReadCode> Codes;
  if (Picture.isNull())
    return Codes;
  const TPixmarkReadCodes Read = Reader();
  if (!Read)
    throw TReaderMissing("the code reader module could not be loaded");
  QImage Gray;
  if (Picture.hasAlphaChannel()) {
    Gray = QImage(Picture.size(), QImage::Format_Grayscale8);
    if (Gray.isNull())
      throw std::bad_alloc();
    Gray.fill(Qt::white);
    QPainter Painter(&Gray);
    Painter.drawImage(0, 0, Picture);
  } else {
    Gray = Picture.convertToFormat(QImage::Format_Grayscale8);
    if (Gray.isNull())
      throw std::bad_alloc();
  }
  if (Read(Gray.constBits(), Gray.width(), Gray.height(), int(Gray.bytesPerLine()), Found, &Codes) <
      0)
    throw TReaderMissing("the code reader failed");
  SortInReadingOrder(Codes);
  return Codes;
}

TLoadedPicture LoadPictureFile(const QString& FileName) {
  if (IsPdfFile(FileName))
    return LoadPdf(FileName);
  QImageReader Reader(FileName);
  Reader.setAutoTransform(true);
  return Load(Reader);
}

TLoadedPicture LoadPictureBytes(const QByteArray& Bytes, const QByteArray& Format) {
  if (IsPdf(Bytes)) {
    // The PDF engine reads files.
    QTemporaryFile File;
    if (!File.open() || File.write(Bytes) != Bytes.size() || !File.flush()) {
      TLoadedPicture Loaded;
      Loaded.Problem = TPictureProblem::Unreadable;
      Loaded.Reason = File.errorString();
      return Loaded;
    }
    return LoadPdf(File.fileName());
  }
  QBuffer Buffer;
  Buffer.setData(Bytes);
  Buffer.open(QIODevice::ReadOnly);
  QImageReader Reader(&Buffer, Format);
  Reader.setAutoTransform(true);
  return Load(Reader);
}

QString ReadablePictureFilter() {
  QStringList Patterns;
  for (const QByteArray& Format : QImageReader::supportedImageFormats())
    Patterns << QStringLiteral("*.") + QString::fromLatin1(Format);
  Patterns << QStringLiteral("*.pdf");
  return Patterns.join(QLatin1Char(' '));
}
