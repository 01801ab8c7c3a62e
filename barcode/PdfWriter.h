// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/SymbolScene.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

// The one PDF writer: the file's structure (objects, their offsets, the cross-reference
// table, Flate streams) for every PDF that Pixmark writes, and the pages of a symbol's scene.
// Written by hand rather than through QPdfWriter, whose page sizes are whole points.

// A PDF 1.4 file written as its objects come, to a device (so that a long document never
// sits in memory) or to bytes. Objects are numbered from 1; one may be numbered first and
// written later. The header goes out with the first object.
class TPdfWriter {
public:
  explicit TPdfWriter(QIODevice& Device);
  explicit TPdfWriter(QByteArray& Bytes);

  // The next object's number, its body written later with WriteObject.
  int NewObject();
  void WriteObject(int Number, const QByteArray& Body);
  // A new object written at once; its number.
  int WriteObject(const QByteArray& Body);
  // The cross-reference table of every object and the trailer, which names the catalogue
  // Root and the document information Info. Every numbered object must have been written.
  void Finish(int Root, int Info);

private:
  void Write(const QByteArray& Bytes);

  QIODevice* FDevice = nullptr;
  QByteArray* FBytes = nullptr;
  qint64 FOffset = 0;
  std::vector<qint64> FObjects; // each object's offset, 1 first
};

// A PDF 1.4 file of Objects, numbered from 1 in the order given: the catalogue must be the
// first and the document information the fifth, as the trailer names them.
QByteArray PdfFile(const std::vector<QByteArray>& Objects);

// A stream object's body: "<< Before/Length n After >>", then Data between "stream" and
// "endstream". Before ends with a space when given; After starts with one.
QByteArray PdfStream(const QByteArray& Data, const QByteArray& Before = {},
                     const QByteArray& After = {});
// Data deflated for /FlateDecode at zlib's Level (-1: its default).
QByteArray PdfDeflate(const QByteArray& Data, int Level = -1);
// Text's UTF-16 code units in hex, four upper-case digits each: a text string's body after
// its "FEFF", or a character map's target.
QByteArray PdfUtf16(const QString& Text);

// Text that is not seen but found, copied and read aloud: Text over Box (points, y up) in
// an invisible font whose one glyph spans the box, marked with Text as its actual text.
// FontName names the font in the page's resources; PdfHiddenFont gives its objects, the
// font dictionary whose glyph procedure is object ProcObject, and that procedure.
QByteArray PdfHiddenText(const QString& Text, double Left, double Bottom, double Width,
                         double Height, const QByteArray& FontName);
QByteArray PdfHiddenFont(int ProcObject);
QByteArray PdfHiddenGlyph();

// Scene as a PDF of one page Points wide and PointsHigh high (a plain scene is square:
// PointsHigh is not read). A plain symbol is one rectangle per dark run in module units; a
// styled one its layers' paths, a raster logo as an image and the caption as hidden text
// (ScenePdf, SymbolStyle.h).
QByteArray PdfDocument(const TSymbolScene& Scene, double Points, double PointsHigh);
