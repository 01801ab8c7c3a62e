// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a batch's names land: each folder a name reaches is resolved as the system resolves
// it (symbolic links, ".."), and what the file system would refuse is refused in the check,
// before anything is written. Run as the built program.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class OutputFolderTest : public TFolderTest {
protected:
  QString Real(const QString& Name) const { return QFileInfo(Path(Name)).canonicalFilePath(); }
  void Link(const char* Target, const QString& Name) {
    ASSERT_EQ(::symlink(Target, QFile::encodeName(Path(Name)).constData()), 0);
  }
  QStringList Files(const QString& Sub) const {
    return QDir(Path(Sub)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
};

TEST_F(OutputFolderTest, NamesAreCheckedByTheFoldersTheyReach) {
  // out/away leads outside, out/inner to a folder inside; out/sub/taken is a folder.
  for (const char* Name : {"out", "out/sub", "out/sub/taken.png", "elsewhere"})
    ASSERT_TRUE(QDir(Folder.path()).mkpath(Name));
  Link("../elsewhere", "out/away");
  Link("sub", "out/inner");
  const QByteArray Long(256, 'n');
  struct TRow {
    const char* Why;
    QByteArray Name;
    QString Said; // the check's words for the row, empty for a row that is written
  };
  const TRow Rows[] = {
      {"a link inside the folder that leads out of it", "away/x", ""},
      {"'..' after such a link climbs from where the link leads", "away/../y", ""},
      {"a link that stays inside is fine", "inner/z", ""},
      {"the same file by another way is a collision", "sub/z",
       "-o: 'out/sub/z.png' is also the file of line 4"},
      {"a folder to be made, which '..' would leave again", "zz/../x",
       "-o: folder 'out/zz' does not exist yet, and '..' cannot climb out of it"},
      {"a name longer than the file system takes", Long,
       "-o: 'out/" + QString::fromLatin1(Long) +
           ".png': a name of 260 bytes, more than the 255 that its folder takes"},
      {"a name that is a folder", "sub/taken", "-o: 'out/sub/taken.png': Is a directory"},
      {"a plain name", "plain", ""},
  };
  QByteArray Csv = "text,name\n";
  for (const TRow& Row : Rows)
    Csv += "code," + Row.Name + "\n";
  Write("in.csv", Csv);
  const QString Away =
      QStringLiteral("-o: folder 'out/away' is '%1', outside the output folder '%2'")
          .arg(Real("elsewhere"), Real("out"));
  const QString Above = QStringLiteral("-o: folder 'out/away/..' is '%1', outside").arg(Real("."));
  const QStringList Arguments{"batch", "in.csv", "--kind", "text", "-o", "out/{name}.png"};
  for (const bool SkipBad : {false, true}) {
    SCOPED_TRACE(SkipBad ? "--skip-bad" : "without --skip-bad");
    const TRun Run = RunPixmark(Arguments + (SkipBad ? QStringList{"--skip-bad"} : QStringList()),
                                Folder.path());
    const QString Err = QString::fromUtf8(Run.Err);
    EXPECT_EQ(Run.Status, 1);
    for (std::size_t I = 0; I < std::size(Rows); ++I) {
      SCOPED_TRACE(Rows[I].Why);
      const QString Said = I == 0 ? Away : I == 1 ? Above : Rows[I].Said;
      const QString Line = QStringLiteral("in.csv:%1: ").arg(I + 2);
      if (Said.isEmpty()) {
        EXPECT_FALSE(Err.contains(Line)) << Run.Err.constData();
      } else {
        EXPECT_TRUE(Err.contains(Line + Said)) << Run.Err.constData();
      }
    }
    // The good rows are written with --skip-bad, every failed one skipped; nothing outside.
    EXPECT_FALSE(Err.contains("stopped")) << Run.Err.constData();
    EXPECT_EQ(Files("out"), SkipBad ? QStringList{"plain.png"} : QStringList());
    EXPECT_EQ(Files("out/sub"), SkipBad ? QStringList{"z.png"} : QStringList());
    EXPECT_EQ(Files("elsewhere"), QStringList());
    EXPECT_EQ(Files("."), QStringList{"in.csv"});
    if (SkipBad) {
      EXPECT_TRUE(Err.contains("2 codes written, 6 failed")) << Run.Err.constData();
    }
  }
}

// Everything under Root (links not followed), as paths relative to it in order, a folder's
// with a "/" at the end, one space between.
std::string Tree(const QString& Root) {
  QStringList Entries;
  QDirIterator Walk(Root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
  while (Walk.hasNext()) {
    const QFileInfo Entry(Walk.next());
    Entries << QDir(Root).relativeFilePath(Entry.filePath()) +
                   (Entry.isDir() && !Entry.isSymLink() ? "/" : "");
  }
  Entries.sort();
  return Entries.join(' ').toStdString();
}

// Makes under Root what Entries describe: "name/" a folder, "name -> target" a symbolic
// link, else a file.
void Prepare(const QString& Root, const QStringList& Entries) {
  for (const QString& Entry : Entries) {
    const QString Name = Entry.section(" -> ", 0, 0);
    const QByteArray Path = QFile::encodeName(Root + '/' + Name);
    if (Entry.endsWith('/')) {
      ASSERT_TRUE(QDir(Root).mkpath(Name));
    } else if (Entry.contains(" -> ")) {
      ASSERT_EQ(::symlink(Entry.section(" -> ", 1).toUtf8().constData(), Path.constData()), 0);
    } else {
      QFile File(Root + '/' + Name);
      ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
  }
}

// The folders that a template names are made, fixed ones and those of columns, inside the
// folder of its fixed start; a folder that cannot be made stops the batch in the check,
// with nothing written and nothing made.
TEST_F(OutputFolderTest, TheFoldersThatTheNamesNeedAreMadeOrRefusedBeforeWriting) {
  const QByteArray Long(256, 'n');
  struct TCase {
    const char* Why;
    QStringList Before; // what the folder holds, as Prepare takes it
    QString Template;
    QByteArray Rows;  // "city,name" lines
    QStringList Made; // files written; empty when the batch is refused
    QString Said;     // the summary's end, or the refusal
  };
  const TCase Cases[] = {
      {"the fixed folder, in an empty folder",
       {},
       "cards/{name}.png",
       "x,a\nx,b\n",
       {"cards/a.png", "cards/b.png"},
       "2 codes written, 0 failed, 0.0 s, 1 folder made\n"},
      {"one folder per column value, each made once",
       {},
       "out/{city}/{name}.png",
       "Berlin,a\nParis,b\nBerlin,c\n",
       {"out/Berlin/a.png", "out/Berlin/c.png", "out/Paris/b.png"},
       "3 codes written, 0 failed, 0.0 s, 3 folders made\n"},
      {"nested, in the fixed part and below a column's",
       {},
       "a/b/{city}/x/{name}.png",
       "Berlin,a\n",
       {"a/b/Berlin/x/a.png"},
       "1 code written, 0 failed, 0.0 s, 4 folders made\n"},
      {"a value with folders of its own",
       {},
       "out/{city}.png",
       "Berlin/Mitte,a\n",
       {"out/Berlin/Mitte.png"},
       "1 code written, 0 failed, 0.0 s, 2 folders made\n"},
      {"folders that exist are used and not counted",
       {"out/Berlin/"},
       "out/{city}/{name}.png",
       "Berlin,a\nParis,b\n",
       {"out/Berlin/a.png", "out/Paris/b.png"},
       "2 codes written, 0 failed, 0.0 s, 1 folder made\n"},
      {"nothing made, nothing said of folders",
       {"out/Berlin/"},
       "out/{city}/{name}.png",
       "Berlin,a\n",
       {"out/Berlin/a.png"},
       "1 code written, 0 failed, 0.0 s\n"},
      {"a link inside that leads to a folder inside is followed",
       {"out/sub/", "out/in -> sub"},
       "out/{city}/{name}.png",
       "in/new,a\n",
       {"out/sub/new/a.png"},
       "1 code written, 0 failed, 0.0 s, 1 folder made\n"},
      {"a file where a column's folder should be",
       {"out/", "out/Berlin"},
       "out/{city}/{name}.png",
       "Paris,b\nBerlin,a\n",
       {},
       "in.csv:3: -o: 'out/Berlin' is no folder"},
      {"a file where the fixed folder should be",
       {"cards"},
       "cards/{name}.png",
       "x,a\n",
       {},
       "-o: 'cards' is no folder"},
      {"a file above the fixed folder",
       {"cards"},
       "cards/new/{name}.png",
       "x,a\n",
       {},
       "-o: 'cards' is no folder"},
      {"a link that leads out, the folder to be made beyond it",
       {"out/", "elsewhere/", "out/away -> ../elsewhere"},
       "out/{city}/{name}.png",
       "Paris,b\naway/new,a\n",
       {},
       "in.csv:3: -o: folder 'out/away/new' is '"},
      {"a link to nothing is no place for a folder",
       {"out/", "out/gone -> ../nowhere"},
       "out/{city}/{name}.png",
       "Paris,b\ngone,a\n",
       {},
       "in.csv:3: -o: 'out/gone' is a symbolic link to nothing, so no folder is made there"},
      {"a value with '..' still never leaves the folder",
       {},
       "out/{city}/{name}.png",
       "Paris,b\n../..,a\n",
       {},
       "in.csv:3: -o: 'out/../../a.png': '..' leads out of the output folder"},
      {"a folder's name longer than the file system takes",
       {},
       "out/{city}/{name}.png",
       "Paris,b\n" + Long + ",a\n",
       {},
       "in.csv:3: -o: 'out/" + QString::fromLatin1(Long) +
           "': a name of 256 bytes, more than the 255 that its folder takes"},
  };
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    const TCase& Case = Cases[I];
    SCOPED_TRACE(Case.Why);
    const QString Root = Path(QString::number(I)); // each case in an empty folder of its own
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QString::number(I)));
    Prepare(Root, Case.Before);
    QFile Csv(Root + "/in.csv");
    ASSERT_TRUE(Csv.open(QIODevice::WriteOnly));
    QByteArray Text = "text,city,name\n";
    for (const QByteArray& Line : Case.Rows.split('\n'))
      if (!Line.isEmpty())
        Text += "code," + Line + "\n";
    Csv.write(Text);
    Csv.close();
    const std::string Before = Tree(Root);
    const TRun Run = RunPixmark(
        {"batch", "in.csv", "--kind", "text", "--ignore-extra", "-o", Case.Template}, Root);
    const QString Err =
        QString::fromUtf8(Run.Err).replace(QRegularExpression("[0-9]+\\.[0-9] s"), "0.0 s");
    EXPECT_EQ(Run.Status, Case.Made.isEmpty() ? 1 : 0) << Run.Err.constData();
    EXPECT_TRUE(Err.contains(Case.Said)) << Run.Err.constData();
    if (Case.Made.isEmpty()) {
      EXPECT_EQ(Tree(Root), Before);
    }
    for (const QString& File : Case.Made)
      EXPECT_EQ(DecodeFile(Root + '/' + File), "code") << File.toStdString();
  }
}

// A folder that cannot be written into is refused by name; a run that stops before its
// first file leaves none of the folders that it made.
TEST_F(OutputFolderTest, AFolderThatCannotBeMadeOrFilledLeavesNothingBehind) {
  Write("in.csv", "text,city,name\ncode,Berlin,a\ncode,Paris,b\n");
  const QStringList Arguments{
      "batch", "in.csv", "--kind", "text", "--ignore-extra", "-o", "out/{city}/{name}.png"};
  {
    SCOPED_TRACE("the first file cannot be written: the disk is full");
    const std::string Before = Tree(Folder.path());
    const TScopedFileSizeLimit Limit(16);
    ASSERT_TRUE(Limit.Active());
    const TRun Run = RunPixmark(Arguments, Folder.path());
    EXPECT_EQ(Run.Status, 1);
    EXPECT_TRUE(Run.Err.contains("0 files were written before")) << Run.Err.constData();
    EXPECT_EQ(Tree(Folder.path()), Before);
  }
  if (::geteuid() == 0)
    GTEST_SKIP() << "the superuser writes into any folder";
  SCOPED_TRACE("no permission to make a folder");
  Prepare(Folder.path(), {"out/", "out/locked/"});
  Write("in.csv", "text,city,name\ncode,Paris,b\ncode,locked/Berlin,a\n");
  const QByteArray Locked = QFile::encodeName(Path("out/locked"));
  ASSERT_EQ(::chmod(Locked.constData(), 0555), 0);
  const std::string Before = Tree(Folder.path());
  const TRun Run = RunPixmark(Arguments, Folder.path());
  ::chmod(Locked.constData(), 0755);
  EXPECT_EQ(Run.Status, 1);
  EXPECT_TRUE(Run.Err.contains("in.csv:3: -o: folder 'out/locked' cannot be written"))
      << Run.Err.constData();
  EXPECT_EQ(Tree(Folder.path()), Before);
}

// A folder swapped for a link to elsewhere once the rows were checked, while the files are
// being written: the files that were still to come are refused, never written elsewhere.
TEST_F(OutputFolderTest, AFolderSwappedForALinkDuringTheWritesIsNotFollowed) {
  for (const char* Name : {"out/sub", "elsewhere"})
    ASSERT_TRUE(QDir(Folder.path()).mkpath(Name));
  QByteArray Csv = "text,name\n";
  for (int Row = 0; Row < 20000; ++Row)
    Csv += "code " + QByteArray::number(Row) + ",sub/n" + QByteArray::number(Row) + "\n";
  Write("in.csv", Csv);
  QProcess Batch;
  Batch.setWorkingDirectory(Folder.path());
  Batch.start(QStringLiteral(PIXMARK_PROGRAM),
              {"batch", "in.csv", "--kind", "text", "--jobs", "1", "-o", "out/{name}.png"});
  ASSERT_TRUE(Batch.waitForStarted());
  // The first file means that the check is over. (The output folder itself, out, is held
  // open from the start: it is the user's.)
  QElapsedTimer Waited;
  Waited.start();
  while (Files("out/sub").isEmpty() && Batch.state() == QProcess::Running &&
         Waited.elapsed() < 60000)
    QThread::msleep(1);
  ASSERT_EQ(::rename(QFile::encodeName(Path("out/sub")).constData(),
                     QFile::encodeName(Path("out/old")).constData()),
            0);
  Link("../elsewhere", "out/sub");
  const bool Swapped = Batch.state() == QProcess::Running;
  ASSERT_TRUE(Batch.waitForFinished(120000));
  const QString Err = QString::fromUtf8(Batch.readAllStandardError());
  EXPECT_EQ(Files("elsewhere"), QStringList()) << Err.toStdString();
  const qsizetype Written = Files("out/old").size();
  if (!Swapped || Written == 20000)
    GTEST_SKIP() << "the batch was done before the folder was swapped";
  EXPECT_EQ(Batch.exitCode(), 1);
  EXPECT_TRUE(Err.contains("folder 'out/sub' was changed after the check")) << Err.toStdString();
}

} // namespace
