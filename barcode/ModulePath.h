// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QLatin1String>
#include <QLibrary>
#include <QString>

// Where the module Name (a library the program loads on first use) is: lib/pixmark/plugins/
// beside bin/ when installed, and the build puts it at the same place relative to every
// program it builds.
inline QString ModulePath(const char* Name) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/pixmark/plugins/") +
         QLatin1String(Name);
}

// The function Name of the module Module, which the first call loads and which then stays
// loaded for the rest of the run; null when either is missing, with the reason in Error
// when one is asked for.
template <typename TFunction>
TFunction ModuleFunction(const char* Module, const char* Name, QString* Error = nullptr) {
  QLibrary Library(ModulePath(Module));
  const auto Function = reinterpret_cast<TFunction>(Library.resolve(Name));
  if (!Function && Error)
    *Error = Library.errorString();
  return Function;
}
