// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/CodeReader.h"

// A PDF page is drawn by the program pixmark-pdf-page (PdfPageMain.cpp, beside the
// modules), which is stopped when it takes longer than this or asks for more memory than
// MaxPdfMemory: a page tree that holds itself sends the engine into an endless loop, and a
// small stream may inflate to gigabytes. The whole engine runs there, so every page and
// object it would look at is within these bounds. Before it starts, CheckPdf (PdfCheck.h)
// refuses the page trees and object counts that are known to cost that much.
constexpr int MaxPdfSeconds = 10;
constexpr long long MaxPdfMemory = 4LL << 30; // of address space, the engine's own included

// The first page of the PDF in Pdf on white at Dpi dots per inch, or smaller where that
// would pass MaxPixels, as a grey picture. Unreadable with the reason when the file cannot
// be read, when the program is missing, when CheckPdf refuses it or when the program was
// stopped ("this PDF could not be drawn ..."); TooLarge when the page is larger than MaxPixels even
// at 1 dot per inch. Blocks the calling thread for at most MaxPdfSeconds, less when the application
// quits.
TLoadedPicture DrawPdfPage(const QByteArray& Pdf, int Dpi, long long MaxPixels);
