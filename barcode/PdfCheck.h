// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// A PDF checked before its page is drawn, by a bounded scan of its bytes (no parser): the
// PDF engine never returns from a page tree that contains itself or is more than about a
// thousand levels deep, and takes seconds to load some hundred thousand objects. What the
// scan cannot see (objects inside compressed object streams) is left to the drawing's time
// limit. No Qt PDF: safe on any thread.

// The most objects (those in object streams counted too), pages and levels of the page
// tree a PDF may hold: a thousand-page document holds some ten thousand objects, and a
// page tree is a few levels deep.
constexpr int MaxPdfObjects = 250'000;
constexpr int MaxPdfPages = 100'000;
constexpr int MaxPdfTreeLevels = 256;

// Empty when Pdf may be drawn, else why not (English), the limit named. Takes time in
// proportion to the size of Pdf and stops where a limit is passed.
QString CheckPdf(const QByteArray& Pdf);
