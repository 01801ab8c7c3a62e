// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets an environment variable (or, with nullptr, removes it) for one scope, and puts
// back what was there before.
class TScopedEnv {
public:
  TScopedEnv(const char* Name, const char* Value)
      : FName(Name), FOld(qgetenv(Name)), FHad(qEnvironmentVariableIsSet(Name)) {
    if (Value)
      qputenv(Name, Value);
    else
      qunsetenv(Name);
  }
  TScopedEnv(const char* Name, const QByteArray& Value) : TScopedEnv(Name, Value.constData()) {}
  ~TScopedEnv() {
    if (FHad)
      qputenv(FName, FOld);
    else
      qunsetenv(FName);
  }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
  const char* FName;
  QByteArray FOld;
  bool FHad;
};
