// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

class QMimeData;

// The picture that copy, drag and print hand out: for documents, chats and paper, so
// with the standard 4-module light quiet zone, and at CopyModuleSize pixels per module
// where it is a raster.
constexpr int CopyModuleSize = 8;
constexpr int CopyQuietZone = 4;

// Modules (one pixel per module) scaled to ModuleSize pixels per module (at least 1),
// with QuietZone light modules around it: a two-colour picture, Dark at index 0 and Light
// at 1 of its colour table. The one scaler of the symbol, written line by line (QPainter
// on a 1-bit picture is many times slower). Null when memory runs out.
QImage SymbolPicture(const QImage& Modules, int ModuleSize = CopyModuleSize,
                     int QuietZone = CopyQuietZone, QRgb Dark = 0xFF000000,
                     QRgb Light = 0xFFFFFFFF);

// The symbol for the clipboard or a drag: the picture above as an image and as PNG
// bytes, and as "image/svg+xml" (one unit per module), all made by the export's writer.
// With a DragFile, the PNG is also written there and offered as a file URL. Null when
// Modules is null or the file cannot be written.
QMimeData* SymbolMimeData(const QImage& Modules, const QString& DragFile = {});
