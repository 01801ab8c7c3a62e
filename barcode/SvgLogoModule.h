// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QPainter>
#include <QSizeF>

// The contract between the SVG logo module (SvgLogo.cpp, a module of its own so that
// start-up does not load Qt Svg) and its loader (SymbolStyle.cpp).

// The natural size of the SVG picture in Bytes (its view box, else its stated size) in
// Size; 1 when Bytes hold a valid SVG picture with a size, 0 when it has no size, -1 when
// they are no SVG picture. Never throws.
extern "C" __attribute__((visibility("default"))) int PixmarkSvgSize(const QByteArray* Bytes,
                                                                     QSizeF* Size);

// Draws the SVG picture in Bytes with Painter into the rectangle from the origin to Size.
// Never throws.
extern "C" __attribute__((visibility("default"))) void
PixmarkSvgRender(const QByteArray* Bytes, QPainter* Painter, const QSizeF* Size);

using TPixmarkSvgSize = decltype(&PixmarkSvgSize);
using TPixmarkSvgRender = decltype(&PixmarkSvgRender);

inline constexpr char PixmarkSvgSizeName[] = "PixmarkSvgSize";
inline constexpr char PixmarkSvgRenderName[] = "PixmarkSvgRender";
