// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// What the real program did.
struct TRun {
  int Status = -1;
  QByteArray Out, Err;
};

// Runs the built pixmark with Arguments in Folder, as a user's shell would without any
// display: no DISPLAY, no WAYLAND_DISPLAY, no Qt platform chosen. Input goes to its
// standard input, which is then closed. With Seconds, the program runs under timeout(1),
// for what used to hang: a run cut short returns 124.
// The environment of a user's shell without any display (no DISPLAY, no WAYLAND_DISPLAY,
// no Qt platform chosen), in English, with Environment's "NAME=value" pairs on top.
inline QProcessEnvironment ProgramEnvironment(const QStringList& Environment) {
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL"})
    Env.remove(QString::fromLatin1(Name));
  Env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  for (const QString& Pair : Environment)
    Env.insert(Pair.section(QLatin1Char('='), 0, 0), Pair.section(QLatin1Char('='), 1));
  return Env;
}

inline TRun RunPixmark(const QStringList& Arguments, const QString& Folder,
                       const QByteArray& Input = {}, const QStringList& Environment = {},
                       int Seconds = 0) {
  const QProcessEnvironment Env = ProgramEnvironment(Environment);
  QProcess Process;
  Process.setProcessEnvironment(Env);
  Process.setWorkingDirectory(Folder);
  if (Seconds > 0)
    Process.start(QStringLiteral("timeout"),
                  QStringList{QString::number(Seconds), QStringLiteral(PIXMARK_PROGRAM)} +
                      Arguments);
  else
    Process.start(QStringLiteral(PIXMARK_PROGRAM), Arguments);
  Process.waitForStarted();
  Process.write(Input);
  Process.closeWriteChannel();
  Process.waitForFinished(120000);
  return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
          Process.readAllStandardOutput(), Process.readAllStandardError()};
}

// The payload of the picture file at Path (PNG, BMP, TIFF, JPEG by Qt's readers, SVG
// by Qt Svg, PDF through pdftoppm), read by zxing-cpp.
std::optional<std::string> DecodeFile(const QString& Path);

// A picture read from its file as Decode does, before decoding.
QImage LoadPicture(const QString& Path);

// The text that pdftotext (poppler) finds in a PDF, as a viewer's search does, each run of
// spaces and line breaks one space.
QString PdfText(const QString& Pdf);

// The heights in pixels of the lines of text at the bottom of Picture, bottom line first:
// runs of rows with dark pixels, from the first one up to a gap of more than Gap light rows
// (the symbol's quiet zone).
std::vector<int> CaptionLineHeights(const QImage& Picture, int Gap);

// The modules drawn by "--format terminal" (half blocks) as a picture, one pixel each.
QImage TerminalModules(const QByteArray& Text);
