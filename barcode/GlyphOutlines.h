// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

// The caption's and the frame's text as outlines, for every format alike.

// Text at 100 pixels in the caption's font (bold for a frame), its baseline at y = 0, as
// QPainterPath::addText lays it out. The glyphs' outlines are kept per thread: FreeType
// hints each one every time it is asked, and a batch's captions and frames share their
// letters.
QPainterPath TextOutline(const QString& Text, bool Bold);

// Text as a path, Height modules for the font's size, centred in Box and shrunk to its
// width when longer.
QPainterPath TextPath(const QString& Text, double Height, const QRectF& Box, bool Bold);
