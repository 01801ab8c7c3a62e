// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>

// Where the module Name (a library the program loads on first use) is: lib/pixmark/plugins/
// beside bin/ when installed, and the build puts it at the same place relative to every
// program it builds.
inline QString ModulePath(const char* Name) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/pixmark/plugins/") +
         QLatin1String(Name);
}
