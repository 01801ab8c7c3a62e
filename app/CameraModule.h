// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The contract between the camera module (CameraModule.cpp, a module of its own so that
// neither Qt Multimedia nor GStreamer is loaded at start-up: the main program does not
// link them) and its loader (CameraDialog.cpp). The loader finds the functions by name;
// Qt's types cross it, since both sides are built against the same Qt.

class QImage;
class QObject;

// How many cameras Qt Multimedia finds now. The first call starts Qt Multimedia's
// backend (GStreamer on Linux), which takes a moment.
extern "C" __attribute__((visibility("default"))) int PixmarkCameraCount();

using TPixmarkCameraCount = decltype(&PixmarkCameraCount);
inline constexpr char PixmarkCameraCountName[] = "PixmarkCameraCount";

// Gets a frame, on the thread that started the frames. Picture is null when the source
// failed, and Error says why (Qt's words, English); Error is null otherwise. Both live
// only during the call.
extern "C" {
typedef void (*TPixmarkFrame)(void* Context, const QImage* Picture, const char* Error);
}

// Starts frames from the default camera when Source is empty, else from the video file at
// the URL Source, played in a loop in the camera's place; both through one QVideoSink.
// Frame gets only the latest frame: frames that come while one waits for its turn
// replace it, so nothing queues up behind a slow receiver. The frames stop when the
// returned object, a child of Parent, is destroyed; never destroy it inside Frame.
extern "C" __attribute__((visibility("default"))) QObject*
PixmarkStartFrames(QObject* Parent, const char* Source, TPixmarkFrame Frame, void* Context);

using TPixmarkStartFrames = decltype(&PixmarkStartFrames);
inline constexpr char PixmarkStartFramesName[] = "PixmarkStartFrames";
