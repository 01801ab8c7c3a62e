// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/DocumentSyntax.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Writes Value (not negative) with Places decimals into Text; returns the end. The quick
// way, in whole units of the last place, where the product is far enough from a half for
// its rounding error not to matter; else the exact digits of the double, a tie (an odd
// multiple of 2^-(Places + 1)) rounded up, as Qt's own formatting does.
char* Digits(char* Text, char* End, double Value, int Places, long long Unit) {
  const double Scaled = Value * double(Unit);
  if (Scaled < 4e9) { // the product's error stays under 1e-6

    const double Floor = std::floor(Scaled);
    if (std::abs(Scaled - Floor - 0.5) > 1e-6) {
      const long long Whole = std::llround(Scaled);
      Text = std::to_chars(Text, End, Whole / Unit).ptr;
      *Text++ = '.';
      long long Fraction = Whole % Unit;
      for (long long Digit = Unit / 10; Digit > 0; Digit /= 10) {
        *Text++ = char('0' + Fraction / Digit);
        Fraction %= Digit;
      }
      return Text;
    }
  }
  const double Tie = std::ldexp(Value, Places + 1);
  if (Tie != std::floor(Tie) || std::fmod(Tie, 2) != 1)
    return std::to_chars(Text, End, Value, std::chars_format::fixed, Places).ptr;
  // Exactly a half: its digits end in the 5 that is dropped, the rest is counted up.
  char* Last = std::to_chars(Text, End, Value, std::chars_format::fixed, Places + 1).ptr - 1;
  char* At = Last;
  while (At > Text && (At[-1] == '9' || At[-1] == '.')) {
    if (At[-1] == '9')
      At[-1] = '0';
    --At;
  }
  if (At == Text) {
    std::copy_backward(Text, Last, Last + 1);
    *Text = '1';
    return Last + 1;
  }
  ++At[-1];
  return Last;
}

} // namespace

void AppendNumber(QByteArray& Out, double Value, TDecimals Decimals) {
  if (!std::isfinite(Value))
    Value = 0;
  char Text[400];
  char* End = Text;
  if (Value < 0)
    *End++ = '-';
  const bool Four = Decimals == TDecimals::Four;
  End = Digits(End, Text + sizeof Text, std::abs(Value), Four ? 4 : 3, Four ? 10000 : 1000);
  if (!Four) {
    while (End[-1] == '0')
      --End;
    if (End[-1] == '.')
      --End;
    if (End - Text == 2 && Text[0] == '-' && Text[1] == '0')
      return void(Out += '0');
  }
  Out.append(Text, End - Text);
}

void AppendNumber(QByteArray& Out, int Value) {
  char Text[16];
  Out.append(Text, std::to_chars(Text, Text + sizeof Text, Value).ptr - Text);
}

QByteArray NumberText(double Value, TDecimals Decimals) {
  QByteArray Out;
  AppendNumber(Out, Value, Decimals);
  return Out;
}

QByteArray RgbText(QRgb Colour, TDecimals Decimals) {
  QByteArray Out;
  for (const int Channel : {qRed(Colour), qGreen(Colour), qBlue(Colour)}) {
    if (!Out.isEmpty())
      Out += ' ';
    AppendNumber(Out, Channel / 255.0, Decimals);
  }
  return Out;
}

QByteArray HexColour(QRgb Colour) {
  static const char Hex[] = "0123456789abcdef";
  QByteArray Out = "#";
  for (const int Channel : {qRed(Colour), qGreen(Colour), qBlue(Colour)}) {
    Out += Hex[Channel >> 4];
    Out += Hex[Channel & 15];
  }
  return Out;
}

QByteArray OperatorPath(const QPainterPath& Path, const char* Move, const char* Line,
                        const char* Curve, const QTransform& Place) {
  QByteArray Out;
  Out.reserve(Path.elementCount() * 14);
  const auto Point = [&](double X, double Y, const char* Operator) {
    const QPointF P = Place.map(QPointF(X, Y));
    AppendNumbers(Out, P.x(), P.y());
    Out += ' ';
    if (Operator) {
      Out += Operator;
      Out += '\n';
    }
  };
  for (int I = 0; I < Path.elementCount(); ++I) {
    const QPainterPath::Element E = Path.elementAt(I);
    if (E.isMoveTo()) {
      Point(E.x, E.y, Move);
    } else if (E.isLineTo()) {
      Point(E.x, E.y, Line);
    } else if (E.isCurveTo() && I + 2 < Path.elementCount()) {
      const QPainterPath::Element C2 = Path.elementAt(I + 1), End = Path.elementAt(I + 2);
      Point(E.x, E.y, nullptr);
      Point(C2.x, C2.y, nullptr);
      Point(End.x, End.y, Curve);
      I += 2;
    }
  }
  return Out;
}

QByteArray RgbBytes(const QImage& Raster, QRgb Background) {
  QImage Flat(Raster.size(), QImage::Format_RGB888);
  Flat.fill(QColor(Background));
  {
    QPainter Painter(&Flat);
    Painter.drawImage(0, 0, Raster);
  }
  QByteArray Bytes;
  Bytes.reserve(Flat.width() * Flat.height() * 3);
  for (int Y = 0; Y < Flat.height(); ++Y)
    Bytes.append(reinterpret_cast<const char*>(Flat.constScanLine(Y)), Flat.width() * 3);
  return Bytes;
}
