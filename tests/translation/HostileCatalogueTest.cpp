// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/CatalogueReaders.h"

#include "CatalogueFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif

// The extension picks the reader: ".po" goes to the PO parser, and any other name goes to the MO
// file reader.
std::optional<TCatalogue> ReadFile(const QString& Name) {
  const std::string File = Name.toStdString();
  return Name.endsWith(".po") ? ReadPoCatalogue(File) : ReadMoCatalogueFile(File);
}

// Reads Name in a child process whose address space may grow by no more than 64 MiB
// (AddressSanitizer reserves its own, so there the child runs without the limit). A
// reader that copies what it should have counted fails there instead of passing slowly.
// The child's exit: 0 refused, 1 accepted, 2 out of memory.
int ReadUnderAddressLimit(const QString& Name) {
  const pid_t Child = ::fork();
  // In the child, the first field of statm is its current size in pages, so the limit is that size
  // in bytes plus 64 MiB (64 << 20 = 67,108,864), which leaves room only for what one read needs.
  if (Child == 0) {
    long Pages = 0;
    std::ifstream("/proc/self/statm") >> Pages;
    const rlim_t Limit = rlim_t(Pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (64u << 20);
    const rlimit Bound{Limit, Limit};
    // A limit that cannot be set exits with 3, which no test expects, instead of letting the read
    // run without it.
    if (!AddressSanitizer && ::setrlimit(RLIMIT_AS, &Bound) != 0)
      ::_exit(3);
    // _exit ends the forked copy without running the test process's destructors or exit handlers a
    // second time; an allocation past the limit arrives as bad_alloc and ends the child with 2.
    try {
      ::_exit(ReadFile(Name) ? 1 : 0);
    } catch (const std::bad_alloc&) {
      ::_exit(2);
    }
  }
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  // A child killed by a signal reports 128 plus the signal's number, so a crash can never read as
  // 0 or 1.
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

// Pads a PO catalogue with comment lines up to Size bytes.
QByteArray PaddedPo(qsizetype Size) {
  QByteArray Data = PoWith("a", "b");
  // Each comment line is 80 bytes; whole lines are added while they fit, and newlines fill the
  // rest, so the result is exactly Size bytes.
  const QByteArray Line = "# " + QByteArray(77, 'x') + "\n";
  while (Data.size() + Line.size() <= Size)
    Data += Line;
  return Data + QByteArray(Size - Data.size(), '\n');
}

QByteArray MoWith(const std::string& Original, const std::string& Translation) {
  return MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {Original, Translation}});
}

// Each refused size lies one step past an accepted one in the next test: a 4097-byte translation
// against 4096, and 129 bytes against a 2-byte original (64.5 times) against exactly 64 times.
TEST(HostileCatalogue, IsRefusedWholeWithinItsOwnSizeOfMemoryAndTime) {
  const QByteArray SmallMo = MoWith("a", "b");
  const struct {
    const char* Why;
    const char* Name;
    QByteArray Data;
  } Cases[] = {
      {"10,000 entries name one 1 MB string: 20 GB when copied", "shared.mo",
       SharedStringMo(10000, 1 << 20)},
      {"1,000 entries name one 1 MB string", "shared1000.mo", SharedStringMo(1000, 1 << 20)},
      {"1,000 entries name one 100-byte string: texts 12 times the file", "shared100.mo",
       SharedStringMo(1000, 100)},
      {"an MO file over 16 MiB", "big.mo",
       SmallMo + QByteArray(qsizetype(MaxCatalogueBytes) + 1 - SmallMo.size(), '\0')},
      {"a PO file over 16 MiB, refused before it is parsed", "big.po",
       PaddedPo(qsizetype(MaxCatalogueBytes) + 1)},
      {"a translation over 4 KiB", "long.mo",
       MoWith(std::string(100, 'e'), std::string(4097, 't'))},
      {"a translation 65 times its original", "ratio.mo", MoWith("ab", std::string(129, 't'))},
      {"a PO translation over 4 KiB", "long.po",
       PoWith(QByteArray(100, 'e'), QByteArray(4097, 't'))},
      {"a PO translation 65 times its original", "ratio.po", PoWith("ab", QByteArray(129, 't'))},
      {"invalid UTF-8 in an MO translation", "utf8.mo", MoWith("Hello", "Gr\xC3\x28")},
      {"a surrogate in UTF-8 in an MO original", "surrogate.mo", MoWith("\xED\xA0\x80", "x")},
      {"invalid UTF-8 in a PO translation", "utf8.po", PoWith("Hello", "Gr\xC3\x28")},
  };
  QTemporaryDir Dir;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const QString Name = Dir.filePath(Case.Name);
    WriteFile(Name, Case.Data);
    QElapsedTimer Clock;
    Clock.start();
    // Only 0 passes here, so exit 2 (memory exhausted) fails too: such a file must be refused, not
    // allowed to run the reader out of memory.
    EXPECT_EQ(ReadUnderAddressLimit(Name), 0);
    EXPECT_LT(Clock.elapsed(), 5000) << "milliseconds";
    QFile::remove(Name);
  }
}

// Each case sits exactly on a limit (4096 bytes at 64 times a 64-byte original, and a file of
// exactly MaxCatalogueBytes) or adds a byte-order mark, and all of them must be accepted.
TEST(HostileCatalogue, TheLimitsThemselvesAreStillRead) {
  const QByteArray SmallMo = MoWith("a", "b");
  const struct {
    const char* Why;
    const char* Name;
    QByteArray Data;
    const char* Original;
  } Cases[] = {
      {"4 KiB, 64 times its original", "limit.mo",
       MoWith(std::string(64, 'e'), std::string(4096, 't')), nullptr},
      {"a PO with a UTF-8 byte-order mark", "bom.po", "\xEF\xBB\xBF" + PoWith("Hello", "Hallo"),
       "Hello"},
      {"an MO file of just 16 MiB", "big.mo",
       SmallMo + QByteArray(qsizetype(MaxCatalogueBytes) - SmallMo.size(), '\0'), "a"},
  };
  QTemporaryDir Dir;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const QString Name = Dir.filePath(Case.Name);
    WriteFile(Name, Case.Data);
    EXPECT_EQ(ReadUnderAddressLimit(Name), 1);
    // The child reports only accepted or refused, so the parent reads the file again to check its
    // contents; a null Original skips that check.
    const auto Catalogue = ReadFile(Name);
    ASSERT_TRUE(Catalogue);
    if (Case.Original) {
      EXPECT_NE(Catalogue->Translate("k", Case.Original), Case.Original);
    }
  }
}

int OpenDescriptors() {
  return int(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

TEST(HostileCatalogue, FilesThatCannotBeReadLeaveNothingOpenAndTheReaderWorking) {
  QTemporaryDir Dir;
  const QString Memory = Dir.filePath("mem.po"), Fifo = Dir.filePath("fifo.po"),
                Folder = Dir.filePath("folder.po"), Good = Dir.filePath("good.po"),
                Broken = Dir.filePath("broken.po");
  // The paths exist but hold no catalogue: a link to this process's memory file, a FIFO that would
  // block an open for reading until a writer came, and a folder; the fourth, "mem.mo", does not
  // exist at all.
  ASSERT_TRUE(QFile::link("/proc/self/mem", Memory));
  ASSERT_EQ(::mkfifo(Fifo.toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkdir(Folder));
  WriteFile(Good, PoWith("Hello", "Hallo"));
  // The raw newline inside the quotes leaves the string unterminated, so this file must be
  // refused.
  WriteFile(Broken, PoWith("Hello", "Hallo\n"));
  const int Before = OpenDescriptors();
  // Three rounds multiply any descriptor left open by a failed read, so comparing the count before
  // and after shows it.
  for (int Round = 0; Round < 3; ++Round)
    for (const QString& Name : {Memory, Fifo, Folder, Memory.chopped(3) + ".mo"}) {
      SCOPED_TRACE(Name.toStdString());
      EXPECT_FALSE(ReadPoCatalogue(Name.toStdString()));
      EXPECT_FALSE(ReadMoCatalogueFile(Name.toStdString()));
    }
  EXPECT_EQ(OpenDescriptors(), Before);
  const auto Read = ReadPoCatalogue(Good.toStdString());
  ASSERT_TRUE(Read);
  EXPECT_EQ(Read->Translate("k", "Hello"), "Hallo");
  // After all the failures the reader still reads a good file and still refuses a broken one.
  EXPECT_FALSE(ReadPoCatalogue(Broken.toStdString())) << "errors still counted";
  EXPECT_EQ(OpenDescriptors(), Before);
}

} // namespace
