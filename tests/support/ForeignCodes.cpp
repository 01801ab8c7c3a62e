// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ForeignCodes.h"

#include <QProcess>
#include <QTemporaryDir>

QImage ToolPicture(const QString& Program, const QStringList& Arguments, const QByteArray& Input) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("tool.png"));
  QProcess Tool;
  Tool.start(Program, Arguments + QStringList{QStringLiteral("-o"), Name});
  Tool.write(Input);
  Tool.closeWriteChannel();
  if (!Tool.waitForFinished(30000) || Tool.exitStatus() != QProcess::NormalExit ||
      Tool.exitCode() != 0)
    return {};
  // Pixels the window and the command line read on every platform alike.
  return QImage(Name).convertToFormat(QImage::Format_RGB32);
}

std::vector<TForeignCode> ForeignCodes() {
  const auto Zint = [](const QStringList& Arguments) {
    return ToolPicture(QStringLiteral(PIXMARK_ZINT),
                       QStringList{QStringLiteral("-b"), QStringLiteral("58"),
                                   QStringLiteral("--scale=3"), QStringLiteral("--quietzones")} +
                           Arguments);
  };
  const auto Qrencode = [](const QStringList& Arguments, const QByteArray& Input) {
    return ToolPicture(QStringLiteral(PIXMARK_QRENCODE),
                       QStringList{QStringLiteral("-s"), QStringLiteral("6")} + Arguments, Input);
  };
  const QByteArray Sjis("\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd"); // こんにちは
  return {
      {"zint's default for 8-bit data: ISO-8859-1 without an ECI",
       Zint({QStringLiteral("-d"), QStringLiteral("Grüße aus Köln")}), "Grüße aus Köln",
       "Gr\xfc\xdf"
       "e aus K\xf6ln"},
      {"ISO-8859-1 with its ECI (3)",
       Zint({QStringLiteral("--eci=3"), QStringLiteral("-d"), QStringLiteral("Grüße")}), "Grüße",
       "Gr\xfc\xdf"
       "e"},
      {"UTF-8 with its ECI (26)",
       Zint({QStringLiteral("--eci=26"), QStringLiteral("-d"), QStringLiteral("Grüße")}), "Grüße",
       "Grüße"},
      {"zint's Shift_JIS without an ECI, as Japanese print has it",
       Zint({QStringLiteral("-d"), QStringLiteral("こんにちは")}), "こんにちは",
       Sjis.toStdString()},
      {"a Wi-Fi code in ISO-8859-1",
       Zint({QStringLiteral("-d"), QStringLiteral("WIFI:S:Gäste;T:WPA;P:geheim123;;")}),
       "WIFI:S:Gäste;T:WPA;P:geheim123;;", "WIFI:S:G\xe4ste;T:WPA;P:geheim123;;"},
      {"qrencode's 8-bit data: UTF-8 without an ECI", Qrencode({QStringLiteral("-8")}, "Grüße"),
       "Grüße", "Grüße"},
      {"qrencode's Kanji mode: Shift_JIS", Qrencode({QStringLiteral("-k")}, Sjis), "こんにちは",
       Sjis.toStdString()},
      {"Shift_JIS as 8-bit data, without an ECI", Qrencode({QStringLiteral("-8")}, Sjis),
       "こんにちは", Sjis.toStdString()},
      {"plain ASCII, where every character set agrees", Qrencode({}, "Hello 42"), "Hello 42",
       "Hello 42"},
  };
}
