// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/PhoneReader.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Undoes the reader's escaping: a backslash followed by n or r becomes a line feed or carriage
// return, and followed by anything else becomes that character, so "a\\nb" gives "a", a newline
// and "b", and a doubled backslash gives one; a backslash at the very end is kept as it is.
std::string Unescape(const std::string& Value) {
  std::string Out;
  for (std::size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] != '\\' || I + 1 == Value.size()) {
      Out += Value[I];
      continue;
    }
    const char Next = Value[++I];
    Out += Next == 'n' ? '\n' : Next == 'r' ? '\r' : Next;
  }
  return Out;
}

} // namespace

// Each picture is saved as I.png in a temporary folder and passed, in order, to one Java run; its
// output is read back line by line, where an "@" line opens the next picture's fields and each
// "name=value" line adds one value to them.
std::vector<TPhoneFields> ReadAsPhone(const std::vector<QImage>& Pictures) {
  QTemporaryDir Dir;
  QStringList Arguments = {QStringLiteral("-Djava.awt.headless=true"),
                           QStringLiteral("-Duser.timezone=UTC"), QStringLiteral("-cp"),
                           QStringLiteral(PIXMARK_PHONE_READER_CLASSPATH),
                           QStringLiteral("PhoneReader")};
  for (std::size_t I = 0; I < Pictures.size(); ++I) {
    const QString Name = Dir.filePath(QStringLiteral("%1.png").arg(I));
    Pictures[I].save(Name);
    Arguments << Name;
  }
  QProcess Java;
  Java.start(QStringLiteral(PIXMARK_JAVA), Arguments);
  Java.waitForFinished(120000);
  std::vector<TPhoneFields> Results;
  for (const QByteArray& Line : Java.readAllStandardOutput().split('\n')) {
    if (Line == "@") {
      Results.emplace_back();
      continue;
    }
    const int Equals = Line.indexOf('=');
    // Lines that come before the first "@", or that have no "=", are dropped.
    if (Results.empty() || Equals < 0)
      continue;
    Results.back()[Line.left(Equals).toStdString()].push_back(
        Unescape(Line.mid(Equals + 1).toStdString()));
  }
  // A picture the run gave no "@" block for, as when the run never starts or stops early, gets a
  // lone "error" field, and any surplus blocks are cut off.
  Results.resize(Pictures.size(), TPhoneFields{{"error", {"no answer from the Java reader"}}});
  return Results;
}

std::string Field(const TPhoneFields& Fields, const std::string& Name) {
  const auto It = Fields.find(Name);
  if (It == Fields.end())
    return "<none>";
  return It->second.size() == 1 ? It->second.front() : "<several>";
}
