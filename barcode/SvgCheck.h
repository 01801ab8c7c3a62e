// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QXmlStreamReader;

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

// How a gzip stream was inflated.
enum class TInflation { Whole, TooLarge, Damaged, CutShort, NoMemory };
// Bytes, a gzip stream, inflated in place when it is Whole and holds at most Limit bytes;
// left as they were otherwise. Stops inflating where the limit is passed.
TInflation InflateGzip(QByteArray& Bytes, qint64 Limit);

// What reading an XML document's elements found.
struct TXmlElements {
  bool TooMany = false; // more than the most asked for: reading stopped there
  QString Refusal;      // Look's reason, where it stopped the reading
  QString Error;        // the XML's own error, where it breaks
};
// Reads the XML in Bytes element by element to its end, to where it breaks, or until it
// has passed Most elements; Look, when given, sees every token read (the reader on it) and
// stops the reading by giving a reason. Counted before Qt Svg builds its tree, which is
// what takes the memory.
TXmlElements ReadXmlElements(const QByteArray& Bytes, int Most,
                             const std::function<QString(const QXmlStreamReader&)>& Look = {});

// Makes Bytes, an SVG picture (plain or compressed with gzip), ready for Qt Svg: inflated
// within MaxSvgBytes, holding at most MaxSvgElements elements, and referring to no other
// file, since reading a picture opens nothing else: an <image> is allowed only with a
// data: link to a raster picture (not to another SVG picture), and no style sheet may be
// linked. Returns an empty string when Bytes are ready, else why not (English), with the
// limit named. Stops reading where a limit is passed, so a refusal costs little.
QString CheckSvg(QByteArray& Bytes);
