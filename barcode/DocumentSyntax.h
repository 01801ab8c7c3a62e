// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QRgb>
#include <QTransform>

class QImage;
class QPainterPath;

// What SVG, PDF and PostScript write alike: numbers with a point, never a comma, whatever
// the locale, and no exponent, rounded to the nearest (halves away from zero); colours;
// paths.

enum class TDecimals {
  Four,     // always four decimals ("0.5000", "-0.0000"): the two-colour pictures' sizes
  UpToThree // at most three, no trailing zeros, no "-0" ("0.5", "12", "0"): everything else
};

void AppendNumber(QByteArray& Out, double Value, TDecimals Decimals = TDecimals::UpToThree);
void AppendNumber(QByteArray& Out, int Value);
QByteArray NumberText(double Value, TDecimals Decimals = TDecimals::UpToThree);

// Values separated by single spaces.
template <typename TFirst, typename... TRest>
void AppendNumbers(QByteArray& Out, TFirst First, TRest... Rest) {
  AppendNumber(Out, First);
  ((Out += ' ', AppendNumber(Out, Rest)), ...);
}

// Colour's red, green and blue over 255 as "r g b", for PDF's rg and PostScript's
// setrgbcolor; its alpha left out.
QByteArray RgbText(QRgb Colour, TDecimals Decimals = TDecimals::UpToThree);
// "#rrggbb" in lower case, for SVG; its alpha left out.
QByteArray HexColour(QRgb Colour);

// Path (placed by Place) as PDF's or PostScript's operators: each point's numbers, then
// Move, Line or Curve ("m", "l", "c", or names defined for them), one element a line.
QByteArray OperatorPath(const QPainterPath& Path, const char* Move, const char* Line,
                        const char* Curve, const QTransform& Place = {});

// Raster over Background as RGB bytes, row by row: how PDF and PostScript show a logo,
// without transparency.
QByteArray RgbBytes(const QImage& Raster, QRgb Background);
