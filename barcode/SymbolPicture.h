// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

class QMimeData;

// What leaves the window as a picture of the symbol (copied, dragged, printed): for
// documents, chats and paper, so with the standard 4-module white quiet zone, and at
// ModuleSize pixels per module where it is a raster.
constexpr int ExportModuleSize = 8;
constexpr int ExportQuietZone = 4;

// Modules (one pixel per module) scaled to ModuleSize pixels per module, with QuietZone
// white modules around it, in black and white.
QImage SymbolPicture(const QImage& Modules, int ModuleSize = ExportModuleSize,
                     int QuietZone = ExportQuietZone);

// The symbol for the clipboard or a drag: the picture above as an image (and as PNG
// bytes) and as "image/svg+xml". With a DragFile, the PNG is also written there and
// offered as a file URL. Null when Modules is null or the file cannot be written.
QMimeData* SymbolMimeData(const QImage& Modules, const QString& DragFile = {});
