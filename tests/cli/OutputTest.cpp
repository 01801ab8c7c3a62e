// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the commands write where: standard output checked to the last byte, terminals
// shown text that cannot drive them or turn round what is shown, pictures kept off
// terminals. Run as the built
// program, on pipes, files, /dev/full and pseudo-terminals.
#include "cli/RunInTerminal.h"
#include "cli/RunProgram.h"

#include "support/FileSizeLimit.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, where codes are made and the program runs.
class OutputTest : public ::testing::Test {
protected:
  QTemporaryDir Folder;
  // A code made by the real program from Text (which may hold any byte but NUL).
  QString MakeCode(const char* Name, const QByteArray& Text) const {
    // Text goes in on standard input, named "-". A failed make is reported, but the path is still
    // returned and the caller goes on.
    const TRun Made =
        RunPixmark({"make", "text", "-", "-o", QString::fromLatin1(Name)}, Folder.path(), Text);
    EXPECT_EQ(Made.Status, 0) << Made.Err.constData();
    return Folder.filePath(QString::fromLatin1(Name));
  }
  // The program with standard output on the file Output.
  TRun RunTo(const QStringList& Arguments, const QString& Output) const {
    // Besides the display variables, LC_ALL and LANGUAGE are dropped, since they take precedence
    // over LANG, and the system's English messages checked below depend on that.
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL"})
      Env.remove(QString::fromLatin1(Name));
    Env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    QProcess Process;
    Process.setProcessEnvironment(Env);
    Process.setWorkingDirectory(Folder.path());
    Process.setStandardOutputFile(Output);
    // Standard input is the null device, so anything that reads it gets end of input at once.
    Process.setStandardInputFile(QProcess::nullDevice());
    Process.start(QStringLiteral(PIXMARK_PROGRAM), Arguments);
    Process.waitForFinished(120000);
    // Exit code, or -1 after a crash, with Err captured; Out stays empty because standard output
    // went to the file.
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
            {},
            Process.readAllStandardError()};
  }
};

// Writes to /dev/full fail for lack of space, so every command, whether it writes a picture, help,
// text or JSON, must end with status 2 and name standard output as what failed.
TEST_F(OutputTest, AFullStandardOutputIsAnErrorOfEveryCommand) {
  if (!QFile::exists(QStringLiteral("/dev/full")))
    GTEST_SKIP() << "no /dev/full here";
  // Every read case below reads q.png; the JSON case reads it twice.
  MakeCode("q.png", "hello");
  struct TCase {
    const char* Why;
    QStringList Arguments;
  };
  const TCase Cases[] = {
      {"a picture to standard output", {"make", "text", "hi", "-o", "-"}},
      {"the terminal drawing to a file that is no terminal",
       {"make", "text", "hi", "--format", "terminal"}},
      {"make's help", {"make", "--help"}},
      {"a kind's help", {"make", "wifi", "--help"}},
      {"batch's help", {"batch", "--help"}},
      {"the code's text, small enough to sit in a buffer until the end", {"read", "q.png"}},
      {"raw bytes", {"read", "--raw", "q.png"}},
      {"JSON lines", {"read", "--json", "q.png", "q.png"}},
      {"read's help", {"read", "--help"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = RunTo(Case.Arguments, QStringLiteral("/dev/full"));
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Err.contains("standard output: No space left on device"))
        << Run.Err.constData();
  }
}

TEST_F(OutputTest, AFileSizeLimitStopsReadingWithTheReason) {
  // Many codes into a file that fills up after 4,096 bytes, as on a full disk.
  MakeCode("long.png", QByteArray(900, 'x'));
  QStringList Arguments{QStringLiteral("read")};
  // Twelve reads of a code holding 900 letters print 901 bytes each with the newline, 10,812 in
  // all, far past the 4,096 allowed.
  for (int I = 0; I < 12; ++I)
    Arguments << QStringLiteral("long.png");
  const QString Output = Folder.filePath(QStringLiteral("codes.txt"));
  TRun Run;
  {
    // Made in its own block, so the limit is in force for this run and is over before the checks.
    const TScopedFileSizeLimit Limit(4096);
    ASSERT_TRUE(Limit.Active());
    Run = RunTo(Arguments, Output);
  }
  EXPECT_EQ(Run.Status, 2);
  EXPECT_TRUE(Run.Err.contains("standard output: File too large")) << Run.Err.constData();
  // The file never grows past the limit.
  EXPECT_LE(QFile(Output).size(), 4096);
}

// Escape sequences that a code (or a file's name) could use against the terminal that
// shows it: clear the screen, write the clipboard (OSC 52), set the title (OSC 0), and a
// C1 CSI.
const QByteArray Hostile = "a\x1b[2Jb\x1b]52;c;cHduZWQ=\x07"
                           "c\x1b]0;pwned\x07"
                           "d\xc2\x9b"
                           "1m\x7f\x01";

TEST_F(OutputTest, ATerminalIsShownControlCharactersEscaped) {
  PIXMARK_NEEDS_TERMINAL();
  MakeCode("q.png", Hostile);
  const QByteArray Shown =
      "a\\x1b[2Jb\\x1b]52;c;cHduZWQ=\\x07c\\x1b]0;pwned\\x07d\\u009b1m\\u007f\\x01\n";
  struct TCase {
    const char* Why;
    QStringList Arguments;
    bool Terminal;
    QByteArray Out; // what reaches the terminal or the pipe
  };
  // A plain read on a pipe adds only the newline; --raw writes the bytes with no newline, even to
  // a terminal.
  const TCase Cases[] = {
      {"a terminal is shown the sequences, not driven by them", {"read", "q.png"}, true, Shown},
      {"a pipe gets the code's bytes", {"read", "q.png"}, false, Hostile + "\n"},
      {"--raw keeps the bytes, on a terminal too", {"read", "--raw", "q.png"}, true, Hostile},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    // RunPixmark sends standard output to a pipe that is read back into Out, while RunInTerminal
    // gives what reached the pseudo-terminal's screen.
    const QByteArray Out = Case.Terminal
                               ? RunInTerminal(Case.Arguments, Folder.path(), false).Screen
                               : RunPixmark(Case.Arguments, Folder.path()).Out;
    EXPECT_EQ(Out, Case.Out);
  }
  // JSON stays JSON on a terminal: its own escapes and "\u007f" for what it leaves.
  const QByteArray Json = RunInTerminal({"read", "--json", "q.png"}, Folder.path(), false).Screen;
  // No raw escape, DEL or C1 bytes reach the screen, yet the parsed JSON gives back the exact
  // bytes of Hostile.
  EXPECT_FALSE(Json.contains('\x1b') || Json.contains('\x7f') || Json.contains("\xc2\x9b"))
      << Json.constData();
  const QJsonDocument Read = QJsonDocument::fromJson(Json);
  EXPECT_EQ(Read.object().value(QStringLiteral("text")).toString().toUtf8(), Hostile);
}

TEST_F(OutputTest, AFileNameInAnErrorCannotDriveTheTerminal) {
  PIXMARK_NEEDS_TERMINAL();
  const QString Name = QString::fromUtf8("e\x1b]0;pwned\x07.png");
  // No such file exists, so read fails with status 2, and the error on the screen names the file
  // with its escape written out.
  const TTerminalRun OnTerminal = RunInTerminal({"read", Name}, Folder.path(), true);
  EXPECT_EQ(OnTerminal.Status, 2);
  EXPECT_FALSE(OnTerminal.Screen.contains('\x1b')) << OnTerminal.Screen.constData();
  EXPECT_TRUE(OnTerminal.Screen.contains("e\\x1b]0;pwned\\x07.png"))
      << OnTerminal.Screen.constData();
  // Standard error on a pipe (a log) keeps the name's bytes.
  const TRun Logged = RunPixmark({"read", Name}, Folder.path());
  EXPECT_TRUE(Logged.Err.contains("e\x1b]0;pwned\x07.png")) << Logged.Err.constData();
}

// Every direction control, and two characters beside them that stay (the joiner of emoji
// sequences, the narrow no-break space).
const char* const Turning = "cod\u202Eexe.doc \u200E\u200F\u061C\u202A\u202B\u202C\u202D "
                            "\u2066\u2067\u2068\u2069 \u200D\u202F";

TEST_F(OutputTest, ATerminalIsShownDirectionControlsWrittenOut) {
  PIXMARK_NEEDS_TERMINAL();
  MakeCode("q.png", Turning);
  // Each direction control becomes <U+XXXX> with four uppercase hex digits; the joiner and the
  // narrow no-break space at the end pass through as UTF-8, followed by the line's newline.
  const QByteArray Shown = "cod<U+202E>exe.doc <U+200E><U+200F><U+061C><U+202A><U+202B><U+202C>"
                           "<U+202D> <U+2066><U+2067><U+2068><U+2069> \u200D\u202F\n";
  struct TCase {
    const char* Why;
    QStringList Arguments;
    bool Terminal;
    QByteArray Out;
  };
  const TCase Cases[] = {
      {"a terminal is shown them written out, as the window", {"read", "q.png"}, true, Shown},
      {"a pipe gets the code's bytes", {"read", "q.png"}, false, QByteArray(Turning) + "\n"},
      {"--raw keeps the bytes, on a terminal too", {"read", "--raw", "q.png"}, true, Turning},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const QByteArray Out = Case.Terminal
                               ? RunInTerminal(Case.Arguments, Folder.path(), false).Screen
                               : RunPixmark(Case.Arguments, Folder.path()).Out;
    EXPECT_EQ(Out, Case.Out);
  }
  // JSON on a terminal escapes them its own way, so that it reads back the same.
  const QByteArray Json = RunInTerminal({"read", "--json", "q.png"}, Folder.path(), false).Screen;
  EXPECT_FALSE(Json.contains("\u202E") || Json.contains("\u2066")) << Json.constData();
  EXPECT_TRUE(Json.contains("cod\\u202eexe.doc")) << Json.constData();
  EXPECT_EQ(QJsonDocument::fromJson(Json).object().value(QStringLiteral("text")).toString(),
            QString::fromUtf8(Turning));
}

TEST_F(OutputTest, AFileNameInAMessageIsShownWithItsDirectionControlsWrittenOut) {
  PIXMARK_NEEDS_TERMINAL();
  // A name with a right-to-left override in it; no such file exists, so read fails with status 2.
  const QString Name = QString::fromUtf8("photo\u202Egnp.exe");
  const TTerminalRun OnTerminal = RunInTerminal({"read", Name}, Folder.path(), true);
  EXPECT_EQ(OnTerminal.Status, 2);
  EXPECT_FALSE(OnTerminal.Screen.contains("\u202E")) << OnTerminal.Screen.constData();
  EXPECT_TRUE(OnTerminal.Screen.contains("photo<U+202E>gnp.exe")) << OnTerminal.Screen.constData();
  // Standard error on a pipe (a log) keeps the name's bytes.
  const TRun Logged = RunPixmark({"read", Name}, Folder.path());
  EXPECT_TRUE(Logged.Err.contains("photo\u202Egnp.exe")) << Logged.Err.constData();
}

TEST_F(OutputTest, APictureIsNeverWrittenIntoATerminal) {
  PIXMARK_NEEDS_TERMINAL();
  struct TCase {
    const char* Why;
    QStringList Arguments;
    QByteArray Said;
  };
  // Each case would put picture bytes on a terminal: -o - alone, -o - with a format, or a format
  // with no -o at all. Each must fail with status 2, leave the screen empty and put the hint held
  // in Said into its error.
  const TCase Cases[] = {
      {"-o - on a terminal", {"make", "text", "hi", "-o", "-"}, "redirect it"},
      {"-o - with a format", {"make", "text", "hi", "-o", "-", "--format", "pdf"}, "PDF"},
      {"a format without -o", {"make", "text", "hi", "--format", "png"}, "-o FILE"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TTerminalRun Run = RunInTerminal(Case.Arguments, Folder.path(), false);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Screen.isEmpty()) << Run.Screen.size() << " bytes on the terminal";
    EXPECT_TRUE(Run.Err.contains(Case.Said)) << Run.Err.constData();
  }
  // Drawn for the terminal, it is text, and a camera reads it there.
  const TTerminalRun Drawn = RunInTerminal(
      {"make", "text", "hi", "-o", "-", "--format", "terminal"}, Folder.path(), false);
  EXPECT_EQ(Drawn.Status, 0) << Drawn.Err.constData();
  // The terminal format is allowed on the screen, and TerminalModules must give a non-null result
  // from what was drawn.
  EXPECT_FALSE(TerminalModules(Drawn.Screen).isNull());
}

TEST_F(OutputTest, ASymbolWiderThanTheTerminalIsNotDrawnWrapped) {
  PIXMARK_NEEDS_TERMINAL();
  // 200 letters make a symbol of 53 modules, 57 columns with the terminal's quiet zone.
  const QStringList Make{"make", "text", QString(200, QLatin1Char('x'))};
  // A width of 40 is below the 57 columns needed, so nothing is drawn, the status is 1, and the
  // message gives both widths.
  const TTerminalRun Narrow = RunInTerminal(Make, Folder.path(), false, 40);
  EXPECT_EQ(Narrow.Status, 1);
  EXPECT_TRUE(Narrow.Screen.isEmpty());
  EXPECT_TRUE(Narrow.Err.contains("a terminal 57 columns wide, and this one has 40"))
      << Narrow.Err.constData();
  EXPECT_TRUE(Narrow.Err.contains("-o FILE"));
  // 57 is exactly the width needed, so the drawing fits and spans all 57 columns.
  const TTerminalRun Wide = RunInTerminal(Make, Folder.path(), false, 57);
  EXPECT_EQ(Wide.Status, 0) << Wide.Err.constData();
  EXPECT_EQ(TerminalModules(Wide.Screen).width(), 57);
}

TEST_F(OutputTest, JsonFlagsAreBooleans) {
  struct TCase {
    const char* Why;
    QStringList Flags;
    bool Hidden;
  };
  // With and without --hidden alike, the field must be present and a JSON boolean, so false is
  // written out, not left out.
  const TCase Cases[] = {
      {"a hidden network", {"--hidden"}, true},
      {"a visible one", {}, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Made = RunPixmark(
        QStringList{"make", "wifi", "--ssid", "Home", "--password", "secret12", "-o", "w.png"} +
            Case.Flags,
        Folder.path());
    ASSERT_EQ(Made.Status, 0) << Made.Err.constData();
    const TRun Read = RunPixmark({"read", "--json", "w.png"}, Folder.path());
    const QJsonObject Fields = QJsonDocument::fromJson(Read.Out).object()["fields"].toObject();
    ASSERT_TRUE(Fields.contains(QStringLiteral("hidden"))) << Read.Out.constData();
    EXPECT_TRUE(Fields["hidden"].isBool()) << Read.Out.constData();
    EXPECT_EQ(Fields["hidden"].toBool(), Case.Hidden);
    EXPECT_EQ(Fields["ssid"].toString(), QStringLiteral("Home"));
  }
}

TEST_F(OutputTest, OnlyPixmarkSpeaksOnStandardError) {
  PIXMARK_NEEDS_TERMINAL();
  // A PNG cut short makes libpng print "libpng error: Read Error" by itself.
  const QString Whole = MakeCode("whole.png", QByteArray(300, 'x'));
  QFile File(Whole);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QByteArray Bytes = File.readAll();
  QFile Cut(Folder.filePath(QStringLiteral("cut.png")));
  ASSERT_TRUE(Cut.open(QIODevice::WriteOnly));
  // Only the first half of the bytes is kept: the file starts as a PNG but ends early.
  Cut.write(Bytes.left(Bytes.size() / 2));
  Cut.close();
  for (const bool Terminal : {false, true}) {
    SCOPED_TRACE(Terminal ? "standard error on a terminal" : "standard error on a pipe");
    const QByteArray Err = Terminal ? RunInTerminal({"read", "cut.png"}, Folder.path(), true).Screen
                                    : RunPixmark({"read", "cut.png"}, Folder.path()).Err;
    EXPECT_FALSE(Err.contains("libpng")) << Err.constData();
    // There must be exactly one line after trimming, coming from the program and naming the file,
    // prefixed either with the command or with the file name. An empty Err splits into one empty
    // line, which then fails the name check.
    const QList<QByteArray> Lines = Err.trimmed().split('\n');
    ASSERT_EQ(Lines.size(), 1) << Err.constData();
    EXPECT_TRUE(Lines[0].startsWith("pixmark read: ") || Lines[0].startsWith("cut.png"))
        << Err.constData();
    EXPECT_TRUE(Lines[0].contains("cut.png")) << Err.constData();
  }
}

// The bar's drawings ("\r" then the bar) that show a count below the total.
int PartialDrawings(const QByteArray& Screen, int Total) {
  // Splits the screen at each carriage return and keeps the pieces where the slash is followed by
  // the total. The count is read from just after the last space before the slash, or from the
  // piece's start if there is none. For Total 200, " 37/200" counts, while "200/200" does not.
  int Partial = 0;
  for (const QByteArray& Drawing : Screen.split('\r')) {
    const int Slash = Drawing.indexOf('/');
    if (Slash < 0 || !Drawing.mid(Slash + 1).startsWith(QByteArray::number(Total)))
      continue;
    const int Start = Drawing.lastIndexOf(' ', Slash) + 1;
    if (Drawing.mid(Start, Slash - Start).toInt() < Total)
      ++Partial;
  }
  return Partial;
}

TEST_F(OutputTest, TheProgressBarMovesWithinAChunkOfRows) {
  PIXMARK_NEEDS_TERMINAL();
  // Fewer rows than one chunk, each checked with two readers: the bar used to be drawn
  // only after the whole chunk, at its end.
  const int Rows = 200;
  QByteArray Csv = "text\n";
  for (int I = 0; I < Rows; ++I)
    Csv += "row number " + QByteArray::number(I) + " of a batch that is read back\n";
  QFile File(Folder.filePath(QStringLiteral("rows.csv")));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly) && File.write(Csv) == Csv.size());
  File.close();
  // Runs --check with two jobs on a screen 120 columns wide; both the bar and the closing count
  // are read from Screen.
  const TTerminalRun Run = RunInTerminal(
      {"batch", "rows.csv", "--kind", "text", "-o", "{row}.png", "--check", "--jobs", "2"},
      Folder.path(), true, 120);
  EXPECT_EQ(Run.Status, 0) << Run.Screen.constData();
  // At least two drawings below 200/200, so the bar moved before all the rows were done.
  EXPECT_GE(PartialDrawings(Run.Screen, Rows), 2) << Run.Screen.constData();
  EXPECT_TRUE(Run.Screen.contains("200 codes written")) << Run.Screen.constData();
}

TEST_F(OutputTest, CountsTakeTheLanguagesPluralForms) {
  const auto Csv = [this](const char* Name, const QByteArray& Text) {
    QFile File(Folder.filePath(QString::fromLatin1(Name)));
    EXPECT_TRUE(File.open(QIODevice::WriteOnly) && File.write(Text) == Text.size());
  };
  Csv("one.csv", "text\nalone\n");
  Csv("two.csv", "text\nfirst\nsecond\n");
  // A header of two fields and a row of one. Only this file runs with the wifi kind, chosen by its
  // expected status of 1, and its message counts the single field.
  Csv("ragged.csv", "ssid,password\nA\n");
  struct TCase {
    const char* Why;
    QStringList Language;
    const char* Csv;
    int Status;
    QByteArray Said;
  };
  const TCase Cases[] = {
      {"one code in English", {}, "one.csv", 0, "1 code written, 0 failed"},
      {"two codes in English", {}, "two.csv", 0, "2 codes written, 0 failed"},
      {"one code in German",
       {"--lang", "de"},
       "one.csv",
       0,
       "1 Code geschrieben, 0 fehlgeschlagen"},
      {"two in German", {"--lang", "de"}, "two.csv", 0, "2 Codes geschrieben, 0 fehlgeschlagen"},
      {"one field in German",
       {"--lang", "de"},
       "ragged.csv",
       1,
       "1 Feld, aber die Kopfzeile hat 2"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    // --lang, when given, comes before the command.
    const TRun Run =
        RunPixmark(Case.Language + QStringList{"batch", QString::fromLatin1(Case.Csv), "--kind",
                                               Case.Status ? "wifi" : "text", "-o", "{row}.png"},
                   Folder.path());
    EXPECT_EQ(Run.Status, Case.Status) << Run.Err.constData();
    EXPECT_TRUE(Run.Err.contains(Case.Said)) << Run.Err.constData();
  }
}

TEST_F(OutputTest, TheProgramsHelpFollowsTheLanguage) {
  struct TCase {
    const char* Why;
    QStringList Arguments;
    QStringList Environment;
    QByteArray Said;
  };
  const TCase Cases[] = {
      {"--lang", {"--help", "--lang", "de"}, {}, "Aufruf: pixmark [Optionen]"},
      {"--lang first", {"--lang=de", "-h"}, {}, "Aufruf: pixmark [Optionen]"},
      {"$LANG", {"--help"}, {"LANG=de_DE.UTF-8"}, "Aufruf: pixmark [Optionen]"},
      {"English otherwise", {"--help"}, {}, "Usage: pixmark [options]"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    // The fourth argument adds LANG=de_DE.UTF-8 to the run's environment; in the other cases the
    // language comes from --lang, given before or after the help option.
    const TRun Run = RunPixmark(Case.Arguments, Folder.path(), {}, Case.Environment);
    EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_TRUE(Run.Out.startsWith(Case.Said)) << Run.Out.constData();
    EXPECT_TRUE(Run.Out.contains("pixmark make ")) << "the commands are listed";
  }
  // Help written to /dev/full fails too, with status 2, like the commands' help in the first test.
  const TRun Full = RunTo({"--help"}, QStringLiteral("/dev/full"));
  EXPECT_EQ(Full.Status, 2);
  EXPECT_TRUE(Full.Err.contains("No space left on device")) << Full.Err.constData();
}

} // namespace
