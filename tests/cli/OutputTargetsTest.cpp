// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What "pixmark make" and "pixmark batch" do when the name they write is already something
// other than a regular file: a device, a FIFO, a socket, a symbolic link. Run as the built
// program; devices are made with mknod, so those cases need the superuser.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include "support/Decode.h"
#include "support/SmallTmpfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The path in the local file-name encoding Qt uses, so raw system calls name the same entry that
// QFile and QDir do.
QByteArray Encoded(const QString& Path) {
  return QFile::encodeName(Path);
}

// Uses lstat, so a link reports itself, not what it leads to. On failure Info stays zero-filled
// and every S_IS* test on it is false, so a missing entry fails the type checks.
struct stat Entry(const QString& Path) {
  struct stat Info {};
  ::lstat(Encoded(Path).constData(), &Info);
  return Info;
}

// True only for a character device with the device number MakeNull gives; a regular file left in
// its place fails.
bool IsNullDevice(const QString& Path) {
  const struct stat Info = Entry(Path);
  return S_ISCHR(Info.st_mode) && Info.st_rdev == makedev(1, 3);
}

// Empty bytes, or anything Qt cannot load as an image, give nullopt, which never equals the
// expected text, so the comparison simply fails.
std::optional<std::string> DecodeBytes(const QByteArray& Bytes) {
  const QImage Picture = QImage::fromData(Bytes);
  if (Picture.isNull())
    return std::nullopt;
  return DecodeQR(Picture, false);
}

// A program that waits on a FIFO, as a reader of a named pipe does; bounded, so that a
// FIFO that nobody writes ends the test instead of hanging it.
class TFifoReader {
public:
  // Tests create it before running the program, because opening a FIFO for writing waits until a
  // reader has it open; waitForStarted waits only for cat to start.
  explicit TFifoReader(const QString& Path) {
    FProcess.start(QStringLiteral("timeout"), {QStringLiteral("20"), QStringLiteral("cat"), Path});
    FProcess.waitForStarted();
  }
  // Waits past the 20 seconds that timeout allows cat, then returns everything cat copied out,
  // which is what went through the FIFO; with no writer, nothing.
  QByteArray Bytes() {
    FProcess.waitForFinished(30000);
    return FProcess.readAllStandardOutput();
  }

private:
  QProcess FProcess;
};

// The program with its standard output sent to Path, as a shell's "> Path" does.
TRun RunPixmarkInto(const QStringList& Arguments, const QString& Folder, const QString& Path) {
  // Display variables are dropped and LANG is fixed, so the run does not depend on the desktop or
  // language of the machine.
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    Env.remove(QString::fromLatin1(Name));
  Env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  QProcess Process;
  Process.setProcessEnvironment(Env);
  Process.setWorkingDirectory(Folder);
  // QProcess opens Path for the child and truncates it; a device node is opened and written, not
  // replaced.
  Process.setStandardOutputFile(Path);
  Process.start(QStringLiteral(PIXMARK_PROGRAM), Arguments);
  Process.waitForFinished(60000);
  // Exit code, or -1 after a crash; Out stays empty because standard output went to Path.
  return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
          {},
          Process.readAllStandardError()};
}

class OutputTargetsTest : public TFolderTest {
protected:
  bool MakeFifo(const QString& Name) {
    return ::mkfifo(Encoded(Path(Name)).constData(), 0600) == 0;
  }
  bool MakeNull(const QString& Name) {
    return ::mknod(Encoded(Path(Name)).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  }
  // QDir::System brings in FIFOs, sockets, devices and dangling links, and QDir::Hidden brings in
  // dot files, so a leftover of any kind shows up; the names come sorted to match the expected
  // lists.
  QStringList Entries(const QString& Sub = QStringLiteral(".")) const {
    return QDir(Path(Sub)).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
};

const QStringList MakeHi = {"make", "text", "hi", "--format", "png", "-o"};

TEST_F(OutputTargetsTest, AFifoIsWrittenInPlaceForTheProgramThatWaitsOnIt) {
  ASSERT_TRUE(MakeFifo("fifo"));
  TFifoReader Reader(Path("fifo"));
  const TRun Run = RunPixmark(MakeHi + QStringList{"fifo"}, Folder.path());
  EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
  EXPECT_EQ(DecodeBytes(Reader.Bytes()), "hi");
  EXPECT_TRUE(S_ISFIFO(Entry(Path("fifo")).st_mode)) << "the FIFO is still there";
  // Writing to a temporary name and then renaming it would have replaced the FIFO with a regular
  // file; both checks rule that out.
  EXPECT_EQ(Entries(), QStringList{"fifo"}) << "no temporary file beside it";
}

TEST_F(OutputTargetsTest, DevStdoutIsWhatStandardOutputIs) {
  // A pipe: the picture comes through it.
  const TRun Piped = RunPixmark(MakeHi + QStringList{"/dev/stdout"}, Folder.path());
  EXPECT_EQ(Piped.Status, 0) << Piped.Err.constData();
  EXPECT_EQ(DecodeBytes(Piped.Out), "hi");
  // A file: it holds the picture.
  const TRun IntoFile =
      RunPixmarkInto(MakeHi + QStringList{"/dev/stdout"}, Folder.path(), Path("out.png"));
  // Standard output is out.png here, so /dev/stdout leads to that file.
  EXPECT_EQ(IntoFile.Status, 0) << IntoFile.Err.constData();
  QFile Out(Path("out.png"));
  ASSERT_TRUE(Out.open(QIODevice::ReadOnly));
  EXPECT_EQ(DecodeBytes(Out.readAll()), "hi");
  EXPECT_EQ(Entries(), QStringList{"out.png"});
}

TEST_F(OutputTargetsTest, ADeviceIsWrittenIntoAndKeptAsTheDevice) {
  if (geteuid() != 0)
    GTEST_SKIP() << "mknod makes a device only for the superuser";
  ASSERT_TRUE(MakeNull("mynull"));
  ASSERT_TRUE(MakeNull("some-device"));
  const TRun Named = RunPixmark(MakeHi + QStringList{"mynull"}, Folder.path());
  EXPECT_EQ(Named.Status, 0) << Named.Err.constData();
  EXPECT_TRUE(IsNullDevice(Path("mynull")));
  // "-o /dev/stdout > some-device": the link leads to the device, which stays.
  const TRun Linked =
      RunPixmarkInto(MakeHi + QStringList{"/dev/stdout"}, Folder.path(), Path("some-device"));
  EXPECT_EQ(Linked.Status, 0) << Linked.Err.constData();
  EXPECT_TRUE(IsNullDevice(Path("some-device")));
  // A terminal picture goes the same way.
  const TRun Terminal =
      RunPixmark({"make", "text", "hi", "--format", "terminal", "-o", "mynull"}, Folder.path());
  EXPECT_EQ(Terminal.Status, 0) << Terminal.Err.constData();
  EXPECT_TRUE(IsNullDevice(Path("mynull")));
  // No temporary file was left beside either device.
  EXPECT_EQ(Entries(), (QStringList{"mynull", "some-device"}));
}

TEST_F(OutputTargetsTest, ASocketOrAFolderIsRefusedAndKept) {
  // Binding a Unix-domain socket to a path creates the socket entry that the program is then asked
  // to write.
  const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(Socket, 0);
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  const QByteArray Name = Encoded(Path("sock.png"));
  // Address is zero-filled and sun_path needs room for the final NUL, so the name must be strictly
  // shorter than the array.
  ASSERT_LT(std::size_t(Name.size()), sizeof Address.sun_path);
  std::copy(Name.begin(), Name.end(), Address.sun_path);
  ASSERT_EQ(::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
  ASSERT_TRUE(QDir(Folder.path()).mkdir("folder.png"));
  struct TCase {
    const char* Name;
    const char* Said;
  };
  for (const TCase& Case :
       {TCase{"sock.png", "it is a socket, not a file"}, TCase{"folder.png", "Is a directory"}}) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunPixmark(MakeHi + QStringList{Case.Name}, Folder.path());
    EXPECT_EQ(Run.Status, 1);
    EXPECT_TRUE(Run.Err.contains(Case.Said)) << Run.Err.constData();
  }
  // Both entries keep their type, checked with lstat.
  EXPECT_TRUE(S_ISSOCK(Entry(Path("sock.png")).st_mode));
  EXPECT_TRUE(S_ISDIR(Entry(Path("folder.png")).st_mode));
  EXPECT_EQ(Entries(), (QStringList{"folder.png", "sock.png"}));
  ::close(Socket);
}

// A link that the user names is followed: the file it leads to gets the picture, in one
// rename beside that file, and the link stays as it was.
TEST_F(OutputTargetsTest, ALinkThatTheUserNamesLeadsToTheFileWritten) {
  ASSERT_TRUE(QDir(Folder.path()).mkdir("real"));
  // The old picture is plain text, so a decoded "hi" proves that the file was rewritten.
  Write("real/old.png", "old picture");
  struct TCase {
    const char* Why;
    const char* Link;
    const char* Target; // the link's text
    const char* Written;
  };
  // Third case: chain.png holds real/hop.png, and hop.png holds end.png, which is read relative to
  // real, where hop.png lies, so the picture lands in real/end.png.
  const TCase Cases[] = {
      {"a link to an existing file", "old-link.png", "real/old.png", "real/old.png"},
      {"a dangling link makes its target", "new-link.png", "real/new.png", "real/new.png"},
      {"a chain of links, one relative to its own folder", "chain.png", "real/hop.png",
       "real/end.png"},
  };
  ASSERT_EQ(::symlink("end.png", Encoded(Path("real/hop.png")).constData()), 0);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    ASSERT_EQ(::symlink(Case.Target, Encoded(Path(Case.Link)).constData()), 0);
    const TRun Run = RunPixmark(MakeHi + QStringList{Case.Link}, Folder.path());
    EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_EQ(DecodeFile(Path(Case.Written)), "hi");
    // The link's target must still be the absolute form of the text it was made with, so the link
    // was not replaced by a file.
    EXPECT_EQ(QFile::symLinkTarget(Path(Case.Link)),
              QFileInfo(Path(Case.Target)).absoluteFilePath());
  }
  // The program made new.png and end.png there, and no temporary name is left beside them.
  EXPECT_EQ(Entries("real"), (QStringList{"end.png", "hop.png", "new.png", "old.png"}));
}

TEST_F(OutputTargetsTest, ABatchRefusesADeviceOrFifoAmongItsNamesBeforeWriting) {
  Write("in.csv", "text\none\ntwo\nthree\n");
  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  ASSERT_TRUE(MakeFifo("out/2.png"));
  // Without the superuser, out/3.png does not exist and row 3 is written as a new file.
  const bool Device = geteuid() == 0 && MakeNull("out/3.png");
  const TRun Checked =
      RunPixmark({"batch", "in.csv", "--kind", "text", "-o", "out/{row}.png"}, Folder.path());
  EXPECT_EQ(Checked.Status, 1);
  EXPECT_TRUE(Checked.Err.contains("in.csv:3: -o: 'out/2.png': it is a FIFO, not a file"))
      << Checked.Err.constData();
  if (Device) {
    EXPECT_TRUE(Checked.Err.contains("in.csv:4: -o: 'out/3.png': it is a device, not a file"))
        << Checked.Err.constData();
  }
  // Every row is checked before anything is written, so even the valid first row produced nothing.
  EXPECT_FALSE(QFile::exists(Path("out/1.png"))) << "nothing is written while a row fails";
  // --skip-bad writes the others and leaves the FIFO and the device alone.
  const TRun Skipped = RunPixmark(
      {"batch", "in.csv", "--kind", "text", "-o", "out/{row}.png", "--skip-bad"}, Folder.path());
  EXPECT_EQ(Skipped.Status, 1);
  EXPECT_EQ(DecodeFile(Path("out/1.png")), "one");
  EXPECT_TRUE(S_ISFIFO(Entry(Path("out/2.png")).st_mode));
  if (Device) {
    EXPECT_TRUE(IsNullDevice(Path("out/3.png")));
  } else {
    EXPECT_EQ(DecodeFile(Path("out/3.png")), "three");
  }
  EXPECT_EQ(Entries("out"), (QStringList{"1.png", "2.png", "3.png"}));
}

TEST_F(OutputTargetsTest, ALabelSheetGoesIntoAFifoAsIntoAFile) {
  Write("in.csv", "text\none\ntwo\n");
  ASSERT_TRUE(MakeFifo("labels.pdf"));
  TFifoReader Reader(Path("labels.pdf"));
  const TRun Run =
      RunPixmark({"batch", "in.csv", "--kind", "text", "-o", "labels.pdf"}, Folder.path());
  EXPECT_EQ(Run.Status, 0) << Run.Err.constData();
  const QByteArray Sheet = Reader.Bytes();
  // Both rows go into one sheet: the bytes start with the PDF header and, trailing white space
  // aside, end with its end-of-file marker.
  EXPECT_TRUE(Sheet.startsWith("%PDF-")) << Sheet.left(20).constData();
  EXPECT_TRUE(Sheet.trimmed().endsWith("%%EOF"));
  EXPECT_TRUE(S_ISFIFO(Entry(Path("labels.pdf")).st_mode));
  EXPECT_EQ(Entries(), (QStringList{"in.csv", "labels.pdf"}));
}

TEST_F(OutputTargetsTest, AFullDiskIsNamedAndKeepsTheOldFile) {
  TScopedSmallTmpfs Disk(8192);
  if (!Disk.Active())
    GTEST_SKIP() << "mounting a small tmpfs needs the superuser";
  const QByteArray Long(2900, 'q'); // a large symbol whose file does not fit
  Write("in.csv", "text\n" + Long + "\n");
  struct TCase {
    const char* Why;
    QStringList Arguments;
    const char* File;
  };
  const TCase Cases[] = {
      {"make to SVG", {"make", "text", Long, "--size", "20"}, "code.svg"},
      {"make to TIFF", {"make", "text", Long, "--size", "20"}, "code.tif"},
      {"a label sheet", {"batch", "in.csv", "--kind", "text"}, "labels.pdf"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const QString Target = Disk.FilePath(Case.File);
    {
      QFile Old(Target);
      ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
      Old.write("old");
    }
    const TRun Run = RunPixmark(Case.Arguments + QStringList{"-o", Target}, Folder.path());
    EXPECT_EQ(Run.Status, 1);
    EXPECT_TRUE(Run.Err.contains("No space left on device")) << Run.Err.constData();
    QFile Old(Target);
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    // The old file is still whole, not truncated by the failed run.
    EXPECT_EQ(Old.readAll(), "old");
    // Only the target is on the small disk: no partial file is left under another name.
    EXPECT_EQ(QDir(Disk.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{Case.File});
    Old.remove();
  }
}

// Names are the system's bytes: one that is not UTF-8 is written as given, not converted.
TEST_F(OutputTargetsTest, NamesThatAreNotUtf8KeepTheirBytes) {
  // The folder's path as bytes, so names that are not valid UTF-8 can be appended and passed on
  // unchanged.
  const QByteArray Folder8 = QFile::encodeName(Folder.path());
  // A folder whose name holds the byte 0xE9 on its own, which is not a valid UTF-8 sequence.
  ASSERT_EQ(::mkdir((Folder8 + "/caf\xe9").constData(), 0755), 0);
  Write("in.csv", "text\none\n");
  // The shell hands over the bytes, as a user's shell does ($'o\xe9.png').
  const QString Script =
      QStringLiteral("\"$0\" make text hi -o \"$(printf 'o\\351.png')\" && "
                     "\"$0\" batch in.csv --kind text -o \"$(printf 'caf\\351')/{row}.png\"");
  QProcess Shell;
  Shell.setWorkingDirectory(Folder.path());
  // sh gets the program's path as $0, and printf turns the octal \351 into that same single byte,
  // so the program's arguments hold the byte just as a shell passes it.
  Shell.start(QStringLiteral("sh"), {"-c", Script, QStringLiteral(PIXMARK_PROGRAM)});
  ASSERT_TRUE(Shell.waitForFinished(60000));
  EXPECT_EQ(Shell.exitCode(), 0) << Shell.readAllStandardError().constData();
  for (const QByteArray& Name : {QByteArray("o\xe9.png"), QByteArray("caf\xe9/1.png")}) {
    SCOPED_TRACE(Name.toHex().constData());
    struct stat Info {};
    EXPECT_EQ(::stat((Folder8 + '/' + Name).constData(), &Info), 0);
    EXPECT_TRUE(S_ISREG(Info.st_mode));
  }
  // Nothing beside them under a converted name.
  const auto Names = [](const QByteArray& Dir) {
    QList<QByteArray> Found;
    if (DIR* Listing = ::opendir(Dir.constData())) {
      while (const dirent* Item = ::readdir(Listing))
        if (qstrcmp(Item->d_name, ".") != 0 && qstrcmp(Item->d_name, "..") != 0)
          Found << QByteArray(Item->d_name);
      ::closedir(Listing);
    }
    std::sort(Found.begin(), Found.end());
    return Found;
  };
  EXPECT_EQ(Names(Folder8), (QList<QByteArray>{"caf\xe9", "in.csv", "o\xe9.png"}));
  EXPECT_EQ(Names(Folder8 + "/caf\xe9"), QList<QByteArray>{"1.png"});
  // Qt cannot name them to remove them with the folder.
  ::unlink((Folder8 + "/o\xe9.png").constData());
  ::unlink((Folder8 + "/caf\xe9/1.png").constData());
  ::rmdir((Folder8 + "/caf\xe9").constData());
}

} // namespace
