// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Pictures of codes for the reading tests: made here, by libqrencode (through TBarcodeQR)
// and by zxing-cpp's writer for the other symbologies.

// Payload's QR symbol, ModulePixels a module, with a quiet zone of four modules.
QImage QRPicture(const std::string& Payload, int ModulePixels = 6);
// A code of another symbology by zxing-cpp's writer ("EAN-13", "DataMatrix", "Code128",
// ...), about Width × Height pixels with a white margin. Bytes: Text is bytes, not UTF-8,
// and goes into the code unchanged.
QImage WrittenPicture(const char* Symbology, const std::string& Text, int Width, int Height,
                      bool Bytes = false);

struct TPlacedCode {
  QImage Code;
  QPointF Centre;
  double Degrees = 0; // turned clockwise
};
// A white page of Width × Height with the codes drawn at their places.
QImage Page(int Width, int Height, const std::vector<TPlacedCode>& Codes);
// Picture as a camera sees a screen from below and to the side: a mild perspective, the
// corners outside it grey.
QImage Perspective(const QImage& Picture);

// Picture as the bytes of a PNG file.
QByteArray PngBytes(const QImage& Picture);
