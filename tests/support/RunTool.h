// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// Runs an outside tool (a renderer, a reader); its standard output, or nullopt when it failed.
inline std::optional<QByteArray> RunTool(const QString& Program, const QStringList& Arguments) {
  QProcess Process;
  Process.start(Program, Arguments);
  if (!Process.waitForFinished(60000) || Process.exitStatus() != QProcess::NormalExit ||
      Process.exitCode() != 0)
    return std::nullopt;
  return Process.readAllStandardOutput();
}
