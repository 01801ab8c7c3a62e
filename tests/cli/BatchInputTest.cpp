// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A batch reads its CSV once: a pipe or a FIFO serves as a file does, and what is written is
// exactly what was checked, whatever happens to the file meanwhile. Run as the built program.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class BatchInputTest : public TFolderTest {
protected:
  QStringList Files(const QString& Sub) const {
    return QDir(Path(Sub)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
};

const QByteArray Rows = "text\nfirst\nsecond\n";

TEST_F(BatchInputTest, APipeOrAFifoIsReadAsAFileIs) {
  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  // A pipe under a name, as "pixmark batch <(cat rows.csv)" hands it over.
  const TRun Piped = RunPixmark({"batch", "/dev/stdin", "--kind", "text", "-o", "out/p{row}.png"},
                                Folder.path(), Rows);
  EXPECT_EQ(Piped.Status, 0) << Piped.Err.constData();
  EXPECT_TRUE(Piped.Err.contains("2 codes written, 0 failed")) << Piped.Err.constData();
  // A FIFO that another program writes; both bounded in time, as a FIFO may hang.
  Write("rows.csv", Rows);
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("in.csv")).constData(), 0600), 0);
  QProcess Writer;
  Writer.setWorkingDirectory(Folder.path());
  Writer.start(QStringLiteral("timeout"), {"20", "sh", "-c", "cat rows.csv > in.csv"});
  ASSERT_TRUE(Writer.waitForStarted());
  const TRun Fifo =
      RunPixmark({"batch", "in.csv", "--kind", "text", "-o", "out/f{row}.png"}, Folder.path());
  Writer.waitForFinished(30000);
  EXPECT_EQ(Fifo.Status, 0) << Fifo.Err.constData();
  EXPECT_TRUE(Fifo.Err.contains("2 codes written, 0 failed")) << Fifo.Err.constData();
  EXPECT_EQ(Files("out"), (QStringList{"f1.png", "f2.png", "p1.png", "p2.png"}));
  for (const char* Name : {"out/p2.png", "out/f2.png"})
    EXPECT_EQ(DecodeFile(Path(Name)), "second") << Name;
}

TEST_F(BatchInputTest, AnInputLargerThanABatchReadsIsRefusedWithTheLimit) {
  // Sparse: its size costs no disk, and it is refused before a byte is read.
  QFile Huge(Path("huge.csv"));
  ASSERT_TRUE(Huge.open(QIODevice::WriteOnly));
  ASSERT_TRUE(Huge.resize((qint64(256) << 20) + 1));
  Huge.close();
  const TRun Run =
      RunPixmark({"batch", "huge.csv", "--kind", "text", "-o", "{row}.png"}, Folder.path());
  EXPECT_EQ(Run.Status, 1);
  EXPECT_TRUE(
      Run.Err.contains("huge.csv: more than 268,435,456 bytes, the most that a batch reads"))
      << Run.Err.constData();
  EXPECT_EQ(Files("."), QStringList{"huge.csv"});
}

// The file is rewritten while the batch checks its rows: once the program has read and
// closed it, or after a second, while slow rows (too long for a code, each measured) are
// still being checked. The rows written are those checked, as they were.
TEST_F(BatchInputTest, ARowChangedDuringTheCheckIsWrittenAsChecked) {
  struct TCase {
    const char* Why;
    QByteArray Changed; // the first row after the change, as long as before
  };
  const TCase Cases[] = {
      {"a name that climbs out of the folder", "first,../outside00\n"},
      {"a row made ragged, whose kind the check never found", "first,aaaaa,aaaaaa\n"},
  };
  QByteArray Slow;
  for (int I = 0; I < 300; ++I)
    Slow += QByteArray(4000, 'x') + ",slow" + QByteArray::number(I) + "\n";
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QTemporaryDir Top;
    const QDir Dir(Top.path());
    ASSERT_TRUE(Dir.mkpath("work/out"));
    const QString Csv = Dir.filePath("work/in.csv");
    {
      QFile File(Csv);
      ASSERT_TRUE(File.open(QIODevice::WriteOnly));
      File.write("text,name\nfirst,aaaaaaaaaaaa\n" + Slow);
    }
    const int Watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(Watch, 0);
    ASSERT_GE(
        ::inotify_add_watch(Watch, QFile::encodeName(Csv).constData(), IN_OPEN | IN_CLOSE_NOWRITE),
        0);
    QProcess Batch;
    Batch.setWorkingDirectory(Dir.filePath("work"));
    Batch.start(QStringLiteral(PIXMARK_PROGRAM),
                {"batch", "in.csv", "--kind", "text", "-o", "out/{name}.png", "--skip-bad",
                 "--jobs", "1", "--level", "H"});
    ASSERT_TRUE(Batch.waitForStarted());
    // The program's start may be slow (a sanitizer build, a loaded machine): the second
    // counts from its opening of the file.
    bool Opened = false;
    for (pollfd Event{Watch, POLLIN, 0}; !Opened && ::poll(&Event, 1, 60000) > 0;) {
      alignas(inotify_event) char Buffer[4096];
      const ssize_t Length = ::read(Watch, Buffer, sizeof Buffer);
      for (ssize_t At = 0; At < Length;) {
        const auto* Seen = reinterpret_cast<const inotify_event*>(Buffer + At);
        Opened = Opened || (Seen->mask & IN_OPEN);
        At += ssize_t(sizeof(inotify_event) + Seen->len);
      }
    }
    ASSERT_TRUE(Opened);
    pollfd Closed{Watch, POLLIN, 0};
    ::poll(&Closed, 1, 1000);
    ::close(Watch);
    {
      QFile File(Csv);
      ASSERT_TRUE(File.open(QIODevice::ReadWrite));
      File.seek(qstrlen("text,name\n"));
      File.write(Case.Changed);
    }
    ASSERT_TRUE(Batch.waitForFinished(120000));
    const QByteArray Err = Batch.readAllStandardError();
    EXPECT_EQ(Batch.exitStatus(), QProcess::NormalExit) << Err.right(2000).constData();
    EXPECT_EQ(Batch.exitCode(), 1) << Err.right(2000).constData();
    EXPECT_TRUE(Err.contains("1 code written, 300 failed")) << Err.right(2000).constData();
    EXPECT_EQ(QDir(Dir.filePath("work/out")).entryList(QDir::Files),
              QStringList{"aaaaaaaaaaaa.png"});
    EXPECT_EQ(DecodeFile(Dir.filePath("work/out/aaaaaaaaaaaa.png")), "first");
    EXPECT_FALSE(QFile::exists(Dir.filePath("outside00.png")));
    EXPECT_FALSE(QFile::exists(Dir.filePath("work/outside00.png")));
  }
}

} // namespace
