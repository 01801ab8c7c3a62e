// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// The contract between the SVG module's reading part (SvgRead.cpp, beside the SVG logos
// in a module of its own so that start-up does not load Qt Svg) and its loader
// (PictureLoading.cpp).

// Draws the SVG picture in Bytes, which SvgCheck has checked, on white at its own size
// (its width and height, else its view box, taken as pixels). Returns 1 with the picture
// in Picture; 0 when it would be larger than MaxPixels (Size says how large); -1 when Bytes
// hold no SVG picture that Qt Svg can draw. Needs a QGuiApplication (for the fonts of its
// texts); safe on any thread. Never throws.
extern "C" __attribute__((visibility("default"))) int
PixmarkSvgPicture(const QByteArray* Bytes, long long MaxPixels, QImage* Picture, QSize* Size);

using TPixmarkSvgPicture = decltype(&PixmarkSvgPicture);

inline constexpr char PixmarkSvgPictureName[] = "PixmarkSvgPicture";
