// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Drawing a PDF's first page through Qt PDF: only in the program pixmark-pdf-page
// (PdfPageMain.cpp), which PdfDrawing.cpp starts for every PDF, so that a file that sends
// the PDF engine into an endless loop or fills the memory can be stopped.

// Draws the first page of the PDF file FileName on white at Dpi dots per inch, or smaller
// where that would pass MaxPixels, as a grey picture. Returns 1 with the page in Page; 0
// when the page would be larger than MaxPixels even at 1 dot per inch (Size says how large
// at Dpi); -1 when the file cannot be read, with the engine's reason (English) in Reason.
// Never throws.
int PdfFirstPage(const QString& FileName, int Dpi, long long MaxPixels, QImage& Page, QSize& Size,
                 QString& Reason);
