// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The window's icon from the resource's sizes (":/icons/<size>/<name>.argb"), bare
// premultiplied pixels that the build renders: no decoding, and no reader, which would
// first make Qt look through every image plugin.
QIcon ProgramIcon();
