// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a batch's names land: each folder a name reaches is resolved as the system resolves
// it (symbolic links, ".."), and what the file system would refuse is refused in the check,
// before anything is written. Run as the built program.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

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
      {"a folder that is not there, even if '..' leaves it again", "zz/../x",
       "-o: folder 'out/zz' does not exist"},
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
