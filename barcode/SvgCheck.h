// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// An SVG picture checked before Qt Svg draws it, since a small file can cost much: a
// compressed one may inflate to gigabytes, and a plain one of a million elements takes
// hundreds of megabytes and seconds to draw. No widgets, no Qt Svg: safe on any thread.

// The most bytes an SVG picture may hold, once inflated, and the most elements: a label
// sheet of codes drawn with one rectangle per module holds a few hundred thousand.
constexpr qint64 MaxSvgBytes = qint64(64) << 20;
constexpr int MaxSvgElements = 250'000;

// Whether Start, the first bytes of a file, are those of a file compressed with gzip, the
// form of an SVGZ picture.
bool IsGzip(const QByteArray& Start);

// Makes Bytes, an SVG picture (plain or compressed with gzip), ready for Qt Svg: inflated
// within MaxSvgBytes, holding at most MaxSvgElements elements, and referring to no other
// file, since reading a picture opens nothing else: an <image> is allowed only with a
// data: link to a raster picture (not to another SVG picture), and no style sheet may be
// linked. Returns an empty string when Bytes are ready, else why not (English), with the
// limit named. Stops reading where a limit is passed, so a refusal costs little.
QString CheckSvg(QByteArray& Bytes);
