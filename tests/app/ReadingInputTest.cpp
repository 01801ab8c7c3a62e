// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the real window does with inputs that could hold it up: a FIFO on the clipboard or
// dragged over it, a PDF that the engine cannot finish.
#include "WindowFixture.h"

#include "app/SymbolReading.h"
#include "support/CodePictures.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>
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

// A page tree that holds itself: the PDF engine never ends, the window does not wait for
// it, and the next picture is read.
TEST_F(ReadingInputTest, APdfThatCannotBeDrawnIsGivenUp) {
  const QString Loop = Folder.filePath(QStringLiteral("loop.pdf"));
  QFile File(Loop);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  QByteArray Pdf = "%PDF-1.4\n";
  const QByteArray First = "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  const QByteArray Second = "2 0 obj\n<< /Type /Pages /Kids [2 0 R] /Count 1 >>\nendobj\n";
  const QByteArray Table = "xref\n0 3\n0000000000 65535 f \n" +
                           QByteArray::number(Pdf.size()).rightJustified(10, '0') + " 00000 n \n" +
                           QByteArray::number(Pdf.size() + First.size()).rightJustified(10, '0') +
                           " 00000 n \n";
  const QByteArray Start = QByteArray::number(Pdf.size() + First.size() + Second.size());
  Pdf += First + Second + Table + "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + Start +
         "\n%%EOF\n";
  ASSERT_EQ(File.write(Pdf), Pdf.size());
  File.close();

  Await([&] { Reading()->ReadFileNamed(Loop); });
  EXPECT_TRUE(Note().contains(QStringLiteral("this PDF could not be drawn")))
      << Note().toStdString();
  const QString Next = Folder.filePath(QStringLiteral("next.png"));
  ASSERT_TRUE(QRPicture("after the PDF").save(Next));
  Await([&] { Reading()->ReadFileNamed(Next); });
  EXPECT_EQ(PageField("text", "text"), "after the PDF");
}

} // namespace
