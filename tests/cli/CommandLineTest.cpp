// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The "pixmark make" line that "Copy as command" puts on the clipboard, run by a real
// POSIX shell: the picture it writes is the window's symbol, module for module.
#include "content/CommandLine.h"
#include "cli/RunProgram.h"

#include "barcode/BarcodeQR.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ShellQuote, GivesTheShellExactlyTheBytes) {
  struct TCase {
    const char* Why;
    std::string Word;
    std::string Quoted;
  };
  const TCase Cases[] = {
      {"plain words stay bare", "example.org/a_b-c", "example.org/a_b-c"},
      {"an empty word still counts", "", "''"},
      {"spaces and shell characters", "a b;c|d$e`f", "'a b;c|d$e`f'"},
      {"a single quote is closed, escaped, reopened", "it's", "'it'\\''s'"},
      {"a line break inside quotes", "a\nb", "'a\nb'"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(ShellQuote(Case.Word), Case.Quoted);
  }
}

TEST(MakeCommandLine, MakesTheWindowsSymbolThroughAShell) {
  struct TCase {
    const char* Why;
    const char* Kind;
    TFieldValues Values;
    TBarcodeQR_ECCLevel Level;
  };
  const TCase Cases[] = {
      {"a text with quotes, dollars and lines",
       "text",
       {{"text", "It's $HOME\n\"quoted\" `cmd` \\n"}},
       eBarcodeQR_ECCLevel_Auto},
      {"a main field that looks like an option",
       "text",
       {{"text", "--help"}},
       eBarcodeQR_ECCLevel_Q},
      {"a NUL byte comes through standard input",
       "text",
       {{"text", std::string("a\0%b'\\", 6)}},
       eBarcodeQR_ECCLevel_L},
      {"Wi-Fi with a flag and a choice",
       "wifi",
       {{"ssid", "Café; \"x\""},
        {"password", "p;a:s\"s'word"},
        {"security", "wpa"},
        {"hidden", "true"}},
       eBarcodeQR_ECCLevel_H},
      {"a flag that is off is left out",
       "wifi",
       {{"ssid", "x"}, {"security", "none"}, {"hidden", "false"}},
       eBarcodeQR_ECCLevel_M},
  };
  // The level's letter, as the window hands it over; none for the automatic choice.
  const char Letters[] = {'\0', 'L', 'M', 'Q', 'H'};
  QTemporaryDir Folder;
  const QString ProgramDir = QFileInfo(QStringLiteral(PIXMARK_PROGRAM)).absolutePath();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TKindDescription& Kind = *FindKind(Case.Kind);
    const std::string Line = MakeCommandLine(Kind, Case.Values, Letters[Case.Level]) +
                             " -o out.png --size 1 --quiet-zone 0";
    QProcess Shell;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("PATH"), ProgramDir + QStringLiteral(":/usr/bin:/bin"));
    Env.remove(QStringLiteral("DISPLAY"));
    Shell.setProcessEnvironment(Env);
    Shell.setWorkingDirectory(Folder.path());
    Shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromStdString(Line)});
    Shell.closeWriteChannel();
    ASSERT_TRUE(Shell.waitForFinished(60000));
    ASSERT_EQ(Shell.exitCode(), 0) << Line << "\n" << Shell.readAllStandardError().constData();
    TBarcodeQR Window;
    Window.SetText(Compose(Kind, Case.Values).Payload);
    Window.SetECCLevel(Case.Level);
    const QImage Expected = Window.GetModules().convertToFormat(QImage::Format_RGB32);
    const QImage Written = QImage(Folder.filePath("out.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Written, Expected) << Line;
  }
}

// The bash completion as a shell runs it, against the built program's own help.
TEST(Completion, OffersCommandsKindsFieldsAndChoices) {
  const struct {
    const char* Words; // the line so far; the last word is the one being completed
    const char* Offers;
  } Cases[] = {
      {"pixmark ''", "make batch read --help --version --lang"},
      {"pixmark make w", "wifi"},
      {"pixmark make wifi --s", "--ssid --security --size"},
      {"pixmark make wifi --security ''", "wpa wpa3 wep none"},
      {"pixmark read --", "--raw --json --lang"},
      {"pixmark batch rows.csv --modules d", "dots"},
      {"pixmark batch rows.csv --st", "--stock --start --step"},
      {"pixmark batch rows.csv --stock 51", "5160 5161"},
      {"pixmark batch rows.csv --order ''", "across down"},
      {"pixmark batch rows.csv --ou", "--outline"},
      {"pixmark batch --n", "--numbers"},
      {"pixmark batch --numbers 1-9 --t", "--template"},
      {"pixmark batch --numbers 1-9 --template ''", ""}, // no files for a value
  };
  const QString Program = QFileInfo(QStringLiteral(PIXMARK_PROGRAM)).absolutePath();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Words);
    QProcess Shell;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("PATH"),
               Program + QLatin1Char(':') + Env.value(QStringLiteral("PATH")));
    Shell.setProcessEnvironment(Env);
    Shell.start(
        QStringLiteral("bash"),
        {QStringLiteral("-c"),
         QStringLiteral("source \"$0\"; COMP_WORDS=(%1); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                        "_pixmark; echo \"${COMPREPLY[*]}\"")
             .arg(QString::fromUtf8(Case.Words)),
         QStringLiteral(PIXMARK_COMPLETION)});
    ASSERT_TRUE(Shell.waitForFinished(60000));
    EXPECT_EQ(Shell.readAllStandardOutput().trimmed().toStdString(), Case.Offers)
        << Shell.readAllStandardError().constData();
  }
}

} // namespace
