// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PdfGlyphFonts.h"

#include "barcode/DocumentSyntax.h"
#include "barcode/PdfWriter.h"

#include <QPainterPath>

#include <algorithm>

namespace {

// Codes 1 to 255 of each font.
constexpr int GlyphsPerFont = 255;

} // namespace

QByteArray TPdfGlyphFonts::BeginText(const QString& ActualText) {
  return "/Span << /ActualText <FEFF" + PdfUtf16(ActualText) + "> >> BDC\nBT\n";
}

QByteArray TPdfGlyphFonts::EndText() {
  return "ET\nEMC\n";
}

void TPdfGlyphFonts::Show(QByteArray& Content, const QList<QGlyphRun>& Runs, const QString& Text,
                          double Left, double Top, double Scale) {
  int Current = -1;
  for (const QGlyphRun& Run : Runs) {
    const QRawFont Raw = Run.rawFont();
    const QVector<quint32> Indexes = Run.glyphIndexes();
    const QVector<QPointF> Positions = Run.positions();
    bool Unnamed = false;
    std::vector<TGlyph> Glyphs;
    for (const quint32 Index : Indexes) {
      Glyphs.push_back(GlyphOf(Raw, Index));
      Unnamed = Unnamed || TextOf(Glyphs.back()).isEmpty();
    }
    if (Unnamed)
      NameGlyphs(Raw, Text);
    for (int I = 0; I < Indexes.size(); ++I) {
      const TGlyph Glyph = Glyphs[std::size_t(I)];
      if (Glyph.Font != Current) {
        Current = Glyph.Font;
        Content += "/T" + QByteArray::number(Current) + ' ';
        AppendNumbers(Content, Scale * FUnitsPerEm);
        Content += " Tf\n";
      }
      Content += "1 0 0 1 ";
      AppendNumbers(Content, Left + Positions[I].x() * Scale, Top - Positions[I].y() * Scale);
      Content += " Tm <" + QByteArray::number(Glyph.Code, 16).rightJustified(2, '0') + "> Tj\n";
    }
  }
}

TPdfGlyphFonts::TGlyph TPdfGlyphFonts::GlyphOf(const QRawFont& Raw, quint32 Glyph) {
  auto Set = std::find_if(FRawFonts.begin(), FRawFonts.end(),
                          [&Raw](const TFontSet& S) { return S.Raw == Raw; });
  if (Set == FRawFonts.end())
    Set = FRawFonts.insert(FRawFonts.end(), TFontSet{Raw, {}});
  if (const auto Found = Set->Glyphs.find(Glyph); Found != Set->Glyphs.end())
    return Found->second;
  if (FFonts.empty() || FFonts.back().Procs.size() == GlyphsPerFont)
    FFonts.emplace_back();
  TType3& Font = FFonts.back();
  const QPainterPath Outline = Raw.pathForGlyph(Glyph);
  const double Advance = Raw.advancesForGlyphIndexes(QVector<quint32>{Glyph}).value(0).x();
  const QRectF Box = Outline.boundingRect();
  const QRectF Up(Box.left(), -Box.bottom(), Box.width(), Box.height());
  Font.Box = Font.Box.isNull() ? Up : Font.Box.united(Up);
  QByteArray Proc;
  AppendNumbers(Proc, Advance, 0.0, Up.left(), Up.top(), Up.right(), Up.bottom());
  Proc += " d1\n";
  for (int I = 0; I < Outline.elementCount(); ++I) {
    const QPainterPath::Element E = Outline.elementAt(I);
    AppendNumbers(Proc, E.x, -E.y);
    if (E.type == QPainterPath::CurveToElement) {
      for (int K = 1; K <= 2; ++K) {
        const QPainterPath::Element D = Outline.elementAt(I + K);
        Proc += ' ';
        AppendNumbers(Proc, D.x, -D.y);
      }
      I += 2;
      Proc += " c\n";
    } else {
      Proc += E.type == QPainterPath::MoveToElement ? " m\n" : " l\n";
    }
  }
  if (Outline.elementCount() > 0)
    Proc += "f\n";
  const int Object = FPdf.WriteObject(PdfStream(Proc));
  Font.Procs.push_back(Object);
  Font.Widths.push_back(Advance);
  Font.Texts.emplace_back();
  const TGlyph Ref{int(FFonts.size()) - 1, int(Font.Procs.size())};
  Set->Glyphs.emplace(Glyph, Ref);
  return Ref;
}

QString& TPdfGlyphFonts::TextOf(const TGlyph& Glyph) {
  return FFonts[std::size_t(Glyph.Font)].Texts[std::size_t(Glyph.Code - 1)];
}

void TPdfGlyphFonts::NameGlyphs(const QRawFont& Raw, const QString& Text) {
  auto Set = std::find_if(FRawFonts.begin(), FRawFonts.end(),
                          [&Raw](const TFontSet& S) { return S.Raw == Raw; });
  for (int At = 0; At < Text.size();) {
    const int Units = Text.at(At).isHighSurrogate() && At + 1 < Text.size() ? 2 : 1;
    quint32 Glyph = 0;
    int Count = 1;
    if (Raw.glyphIndexesForChars(Text.constData() + At, Units, &Glyph, &Count) && Count == 1 &&
        Glyph != 0) // not the missing glyph's box
      if (const auto Found = Set->Glyphs.find(Glyph); Found != Set->Glyphs.end())
        if (QString& Name = TextOf(Found->second); Name.isEmpty())
          Name = Text.mid(At, Units);
    At += Units;
  }
}

QByteArray TPdfGlyphFonts::Finish() {
  QByteArray Resources;
  for (std::size_t N = 0; N < FFonts.size(); ++N) {
    const TType3& Font = FFonts[N];
    const int Object = FPdf.NewObject(), Map = FPdf.NewObject();
    Resources += " /T" + QByteArray::number(int(N)) + ' ' + QByteArray::number(Object) + " 0 R";
    QByteArray Body = "<< /Type /Font /Subtype /Type3 /FontBBox [";
    AppendNumbers(Body, Font.Box.left(), Font.Box.top(), Font.Box.right(), Font.Box.bottom());
    Body += "] /FontMatrix [";
    AppendNumbers(Body, 1.0 / FUnitsPerEm, 0.0, 0.0, 1.0 / FUnitsPerEm, 0.0, 0.0);
    Body += "] /Resources << >> /FirstChar 1 /LastChar " +
            QByteArray::number(int(Font.Procs.size())) +
            " /Encoding << /Type /Encoding /Differences [1";
    QByteArray Procs = " /CharProcs <<";
    QByteArray Widths = " /Widths [";
    for (std::size_t C = 0; C < Font.Procs.size(); ++C) {
      const QByteArray Name = "/g" + QByteArray::number(int(C + 1));
      Body += ' ' + Name;
      Procs += ' ' + Name + ' ' + QByteArray::number(Font.Procs[C]) + " 0 R";
      Widths += ' ';
      AppendNumbers(Widths, Font.Widths[C]);
    }
    Body += "] >>" + Procs + " >>" + Widths + "] /ToUnicode " + QByteArray::number(Map) + " 0 R >>";
    FPdf.WriteObject(Object, Body);
    QByteArray CMap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                      "1 begincodespacerange <00> <FF> endcodespacerange\n";
    QByteArray Chars;
    int Count = 0;
    for (std::size_t C = 0; C < Font.Texts.size(); ++C) {
      if (Font.Texts[C].isEmpty())
        continue;
      Chars += '<' + QByteArray::number(int(C + 1), 16).rightJustified(2, '0') + "> <";
      Chars += PdfUtf16(Font.Texts[C]) + ">\n";
      if (++Count == 100) {
        CMap += "100 beginbfchar\n" + Chars + "endbfchar\n";
        Chars.clear();
        Count = 0;
      }
    }
    if (Count > 0)
      CMap += QByteArray::number(Count) + " beginbfchar\n" + Chars + "endbfchar\n";
    FPdf.WriteObject(Map, PdfStream(PdfDeflate(CMap + "endcmap CMapName currentdict /CMap "
                                                      "defineresource pop end end\n",
                                               1),
                                    {}, " /Filter /FlateDecode"));
  }
  return Resources;
}
