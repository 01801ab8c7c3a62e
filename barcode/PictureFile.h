#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// The Qt image format that writes FileName, chosen by its extension regardless of case;
// empty when no writer serves that extension. No extension means BMP. Qt could write
// ico, cur and icns too, but only by resizing the picture, so they are refused. "svg"
// is our own vector writer.
QByteArray PictureFormatFor(const QString& FileName);

// Writes Picture to FileName in Format through a temporary file that replaces the target
// only when every write succeeded. Throws std::runtime_error otherwise; the target is
// then as it was and no temporary file remains.
void WritePictureFile(const QImage& Picture, const QString& FileName, const QByteArray& Format);
