// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/GlyphOutlines.h"

#include "barcode/CaptionLayout.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <map>
#include <tuple>

QPainterPath TextOutline(const QString& Text, bool Bold) {
  const QFont Font = CaptionFont(Bold);
  thread_local std::map<std::tuple<QString, QString, int, quint32>, QPainterPath> Outlines;
  QTextLayout Layout(Text, Font);
  Layout.beginLayout();
  QTextLine Line = Layout.createLine();
  Layout.endLayout();
  QPainterPath Glyphs;
  if (!Line.isValid())
    return Glyphs;
  for (const QGlyphRun& Run : Layout.glyphRuns()) {
    const QRawFont Raw = Run.rawFont();
    const QList<quint32> Indexes = Run.glyphIndexes();
    const QList<QPointF> Positions = Run.positions();
    for (qsizetype I = 0; I < Indexes.size() && I < Positions.size(); ++I) {
      const auto Key =
          std::make_tuple(Raw.familyName(), Raw.styleName(), int(Raw.weight()), Indexes[I]);
      auto Found = Outlines.find(Key);
      if (Found == Outlines.end())
        Found = Outlines.emplace(Key, Raw.pathForGlyph(Indexes[I])).first;
      Glyphs.addPath(Found->second.translated(Positions[I].x(), Positions[I].y() - Line.ascent()));
    }
  }
  return Glyphs;
}

QPainterPath TextPath(const QString& Text, double Height, const QRectF& Box, bool Bold) {
  const QPainterPath Glyphs = TextOutline(Text, Bold);
  const QRectF Bounds = Glyphs.boundingRect();
  if (Bounds.isEmpty())
    return {};
  double Scale = Height / 100;
  if (Bounds.width() * Scale > Box.width())
    Scale = Box.width() / Bounds.width();
  // Centred on the font's own line (ascent above, descent below) so that every caption
  // sits alike whatever its letters.
  const double Ascent = 0.76 * 100, Descent = 0.24 * 100;
  QTransform Place;
  Place.translate(Box.center().x() - Bounds.center().x() * Scale,
                  Box.center().y() + (Ascent - Descent) / 2 * Scale);
  Place.scale(Scale, Scale);
  QPainterPath Placed = Place.map(Glyphs);
  Placed.setFillRule(Qt::WindingFill);
  return Placed;
}
