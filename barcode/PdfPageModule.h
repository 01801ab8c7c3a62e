// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

// The contract between the PDF module (PdfPage.cpp, a module of its own so that start-up
// does not load Qt PDF and the PDF engine behind it) and its loader (CodeReader.cpp).

// Draws the first page of the PDF file FileName on white at Dpi dots per inch, or smaller
// where that would pass MaxPixels. Returns 1 with the page in Page; 0 when the page would
// be larger than MaxPixels even at 1 dot per inch (Size says how large at Dpi); -1 when the
// file cannot be read, with the engine's reason (English) in Reason. Never throws.
extern "C" __attribute__((visibility("default"))) int
PixmarkPdfFirstPage(const QString* FileName, int Dpi, long long MaxPixels, QImage* Page,
                    QSize* Size, QString* Reason);

using TPixmarkPdfFirstPage = decltype(&PixmarkPdfFirstPage);

inline constexpr char PixmarkPdfFirstPageName[] = "PixmarkPdfFirstPage";
