// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/CodeReader.h"

#include "barcode/ModulePath.h"
#include "barcode/ReaderModule.h"

#include <QPainter>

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

} // namespace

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
