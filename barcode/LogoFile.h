// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/SymbolStyle.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Reading a logo's file before it is decoded: once, from a regular file, within limits, so
// that a device, a pipe or a huge file never reaches a decoder.

// The most bytes a logo file holds, and an SVG logo once inflated from .svgz.
constexpr qint64 MaxLogoBytes = 16 * 1024 * 1024;
// The most elements an SVG logo holds; Qt Svg keeps a few kilobytes for each.
constexpr int MaxLogoElements = 20000;

// File's bytes in Bytes, read once. Refused (with the reason) when File is no regular file
// ("is a device", "is a FIFO", a folder, a socket), is larger than MaxLogoBytes, or cannot be
// read. Never blocks on a FIFO or device: they are refused before they are read.
TStyleProblem ReadLogoBytes(const QString& File, QByteArray& Bytes);

// An SVG logo's bytes made ready for Qt Svg: a gzip-compressed picture (.svgz) inflated in
// place, up to MaxLogoBytes (damaged: Bytes emptied); refused when it inflates beyond that,
// or holds more than MaxLogoElements elements. Bytes that are no XML are left for Qt Svg to
// refuse.
TStyleProblem PrepareSvgLogo(const QString& File, QByteArray& Bytes);

// "cannot read the logo File: Reason", Reason in the system's words.
TStyleProblem UnreadableLogo(const QString& File, const QString& Reason);
