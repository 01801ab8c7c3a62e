// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Writes Frames as a Motion-JPEG AVI file (RIFF, one video stream, every frame a key
// frame with its index entry), FramesPerSecond a second, each frame a JPEG that
// QImage::save writes. Every frame must have the first one's size. False when a frame
// cannot be encoded or the file cannot be written.
bool WriteMotionJpeg(const QString& FileName, const std::vector<QImage>& Frames,
                     int FramesPerSecond);
