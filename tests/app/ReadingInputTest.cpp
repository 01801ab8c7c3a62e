// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the real window does with inputs that could hold it up: a FIFO on the clipboard or
// dragged over it, a PDF that the engine cannot finish, quitting while one is drawn.
#include "WindowFixture.h"

#include "app/SymbolReading.h"
#include "barcode/PdfDrawing.h"
#include "support/CodePictures.h"
#include "support/HostilePdfs.h"

#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lets out whoever waits in open() for a writer of the FIFO Path, and says so: a writer's
// open that does not wait succeeds only while a reader has the FIFO open.
class TFifoWatch {
public:
  explicit TFifoWatch(const QByteArray& Path)
      : FThread([this, Path] {
          while (!FStop) {
            const int Fd = ::open(Path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (Fd >= 0) {
              FOpened = true;
              ::close(Fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~TFifoWatch() {
    FStop = true;
    FThread.join();
  }
  bool Opened() const { return FOpened; }

private:
  std::atomic<bool> FStop{false}, FOpened{false};
  std::thread FThread;
};

// The PDF drawing program that this process started, while one runs; else 0.
int DrawingProgram() {
  const QStringList Entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (const QString& Entry : Entries) {
    bool IsNumber = false;
    const int Process = Entry.toInt(&IsNumber);
    QFile Stat(QStringLiteral("/proc/%1/stat").arg(Entry));
    if (!IsNumber || !Stat.open(QIODevice::ReadOnly))
      continue;
    // "PID (NAME) STATE PARENT ...", the name cut to 15 bytes.
    const QByteArray Line = Stat.readAll();
    const qsizetype NameEnd = Line.lastIndexOf(')');
    const QList<QByteArray> Fields = Line.mid(NameEnd + 2).split(' ');
    if (Line.contains("(pixmark-pdf-pag") && Fields.size() > 1 && Fields[1].toInt() == getpid())
      return Process;
  }
  return 0;
}

class ReadingInputTest : public WindowTest {
protected:
  QTemporaryDir Folder;
  TSymbolReading* Reading() { return Form.findChild<TSymbolReading*>(); }
  QString Note() { return Find<QLabel>("LabelErrorText")->text(); }
  void Await(const std::function<void()>& Start) {
    QSignalSpy Done(Reading(), &TSymbolReading::Finished);
    Start();
    ASSERT_TRUE(Done.count() > 0 || Done.wait(30000)) << "the reading never finished";
    Settle();
  }
};

TEST_F(ReadingInputTest, AFifoNeverHoldsUpTheWindow) {
  // Named as a picture, so that only its type tells it apart.
  const QString Fifo = Folder.filePath(QStringLiteral("camera.png"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  const TFifoWatch Watch(QFile::encodeName(Fifo));
  const auto Data = [&] {
    auto* Mime = new QMimeData;
    Mime->setUrls({QUrl::fromLocalFile(Fifo)});
    return Mime;
  };

  QApplication::clipboard()->setMimeData(Data());
  QTest::keyClick(Find<QWidget>("ComboBoxECCLevel"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(Watch.Opened()) << "Ctrl+V opened the FIFO";

  const std::unique_ptr<QMimeData> Dragged(Data());
  QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, Dragged.get(), Qt::LeftButton, {});
  QApplication::sendEvent(&Form, &Enter);
  EXPECT_FALSE(Watch.Opened()) << "a drag over the window opened the FIFO";
  EXPECT_FALSE(Enter.isAccepted()) << "a FIFO is no picture to drop";
  QDragMoveEvent Move(QPoint(20, 20), Qt::CopyAction, Dragged.get(), Qt::LeftButton, {});
  QApplication::sendEvent(&Form, &Move);
  EXPECT_FALSE(Watch.Opened()) << "a drag over the window opened the FIFO";

  // Named outright (as the open dialog does): refused, not read on a thread that then waits.
  Await([&] { Reading()->ReadFileNamed(Fifo); });
  EXPECT_TRUE(Note().contains(QStringLiteral("no regular file"))) << Note().toStdString();
  EXPECT_FALSE(Watch.Opened()) << "the reading opened the FIFO";
}

// A page tree that contains itself: refused before the PDF engine starts, and the next
// picture is read.
TEST_F(ReadingInputTest, APdfThatCannotBeDrawnIsGivenUp) {
  const QString Loop = Folder.filePath(QStringLiteral("loop.pdf"));
  QFile File(Loop);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  ASSERT_EQ(File.write(PdfPageTreeLoop()), PdfPageTreeLoop().size());
  File.close();

  Await([&] { Reading()->ReadFileNamed(Loop); });
  EXPECT_TRUE(Note().contains(QStringLiteral("this PDF could not be drawn: its page tree contains "
                                             "itself")))
      << Note().toStdString();
  const QString Next = Folder.filePath(QStringLiteral("next.png"));
  ASSERT_TRUE(QRPicture("after the PDF").save(Next));
  Await([&] { Reading()->ReadFileNamed(Next); });
  EXPECT_EQ(PageField("text", "text"), "after the PDF");
}

// Ctrl+Q while a PDF that the engine cannot finish is being drawn ends the program: the
// drawing program is stopped, not waited for until its time is up. In a process of its
// own (this test program again, for this test alone), since quitting is for good.
TEST_F(ReadingInputTest, QuittingWhileAPdfIsDrawnEndsTheProgram) {
  const char* const Role = "PIXMARK_TEST_QUIT_WHILE_DRAWING";
  if (qEnvironmentVariableIsSet(Role)) {
    const QString Loop = Folder.filePath(QStringLiteral("loop.pdf"));
    QFile File(Loop);
    if (!File.open(QIODevice::WriteOnly) ||
        File.write(PdfPageTreeLoopInObjectStream()) != PdfPageTreeLoopInObjectStream().size())
      std::_Exit(3);
    File.close();
    Reading()->ReadFileNamed(Loop);
    int Drawing = 0;
    if (!QTest::qWaitFor([&] { return (Drawing = DrawingProgram()) != 0; }, 30000))
      std::_Exit(4);
    std::printf("drawing %d\n", Drawing);
    std::fflush(stdout);
    QTimer::singleShot(0, &Form,
                       [this] { QTest::keyClick(&Form, Qt::Key_Q, Qt::ControlModifier); });
    QApplication::exec();
    QThreadPool::globalInstance()->waitForDone(); // as the application's end does
    std::_Exit(0);
  }
  QProcess Program;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.insert(QString::fromLatin1(Role), QStringLiteral("1"));
  Program.setProcessEnvironment(Environment);
  Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer Clock;
  Clock.start();
  Program.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_filter=ReadingInputTest.QuittingWhileAPdfIsDrawnEndsTheProgram")});
  const bool Ended = Program.waitForFinished(90000);
  const qint64 Took = Clock.elapsed();
  if (!Ended)
    Program.kill();
  ASSERT_TRUE(Ended) << "Ctrl+Q did not end the program";
  EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(Program.exitCode(), 0) << "3: the PDF was not written, 4: it was never drawn";
  const QByteArray Out = Program.readAllStandardOutput();
  const qsizetype At = Out.indexOf("drawing ");
  ASSERT_GE(At, 0) << Out.constData();
  const int Drawing = Out.mid(At + 8).trimmed().toInt();
  ASSERT_GT(Drawing, 0) << Out.constData();
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(Drawing)))
      << "the drawing program outlived the window";
  // Not a speed goal: a program that waited for the drawing ends after its time limit.
  EXPECT_LT(Took, MaxPdfSeconds * 1000) << "the program waited for the drawing to be stopped";
}

} // namespace
