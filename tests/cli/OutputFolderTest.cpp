// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a batch's names land: each folder a name reaches is resolved as the system resolves
// it (symbolic links, ".."), and what the file system would refuse is refused in the check,
// before anything is written. Run as the built program.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

} // namespace
