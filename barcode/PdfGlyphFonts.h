// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <map>
#include <vector>

class TPdfWriter;

// Text drawn as glyph outlines in Type 3 fonts, so that no font file is embedded: each
// glyph's procedure is written to the PDF once, when first shown, in fonts of up to 255
// codes; each font maps its codes back to the text (ToUnicode) for copying and finding.
class TPdfGlyphFonts {
public:
  // Glyphs are drawn in units of UnitsPerEm to the em: the size the text was laid out at.
  TPdfGlyphFonts(TPdfWriter& Pdf, int UnitsPerEm) : FPdf(Pdf), FUnitsPerEm(UnitsPerEm) {}

  // The content that opens and closes text whose copied and found words are ActualText,
  // whatever its glyphs; Show goes between them.
  static QByteArray BeginText(const QString& ActualText);
  static QByteArray EndText();
  // Runs (laid out from Text at UnitsPerEm) into Content, Scale points a unit, the layout's
  // origin at (Left, Top) in points, y up. Their glyphs' procedures are written now when new.
  void Show(QByteArray& Content, const QList<QGlyphRun>& Runs, const QString& Text, double Left,
            double Top, double Scale);
  // Writes every font and its map; the entries for the page resources' /Font dictionary
  // (" /T0 n 0 R" and on), the names that Show uses.
  QByteArray Finish();

private:
  struct TGlyph {
    int Font = 0, Code = 0;
  };
  struct TFontSet {
    QRawFont Raw;
    std::map<quint32, TGlyph> Glyphs;
  };
  std::vector<TFontSet> FRawFonts;
  struct TType3 {
    std::vector<int> Procs;     // objects of the codes 1, 2, ...
    std::vector<double> Widths; // in layout pixels
    std::vector<QString> Texts; // what each code stands for, when known
    QRectF Box;                 // of every glyph, y up
  };
  std::vector<TType3> FFonts;

  // The code of Glyph of Raw in the fonts, its outline written on first use.
  TGlyph GlyphOf(const QRawFont& Raw, quint32 Glyph);
  // What Glyph stands for; empty when not known.
  QString& TextOf(const TGlyph& Glyph);
  // What the glyphs of Raw stand for, where one character of Text gives one glyph.
  void NameGlyphs(const QRawFont& Raw, const QString& Text);

  TPdfWriter& FPdf;
  int FUnitsPerEm;
};
