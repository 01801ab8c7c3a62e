// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading with a camera through the real window. No camera is here, so a video of codes,
// made by the test, plays in the camera's place through the same frames (QMediaPlayer into
// the view's QVideoSink) and the same reading.
#include "WindowFixture.h"

#include "app/CameraDialog.h"
#include "app/SymbolReading.h"
#include "app/WidgetValues.h"
#include "support/CodePictures.h"
#include "support/MotionJpeg.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

class CameraReadingTest : public WindowTest {
protected:
  QTemporaryDir Folder;

  TSymbolReading* Reading() {
    return Form.findChild<TSymbolReading*>(QStringLiteral("SymbolReading"));
  }
  // A video of Blank empty frames, then Coded frames of Picture, 10 a second.
  QString Video(const QImage& Picture, int Blank, int Coded) {
    std::vector<QImage> Frames;
    QImage Empty(Picture.size(), QImage::Format_RGB32);
    Empty.fill(Qt::white);
    Frames.insert(Frames.end(), std::size_t(Blank), Empty);
    Frames.insert(Frames.end(), std::size_t(Coded), Picture);
    const QString Path = Folder.filePath(QStringLiteral("codes.avi"));
    EXPECT_TRUE(WriteMotionJpeg(Path, Frames, 10));
    return Path;
  }
  // The view as the window opens it, with the video in the camera's place.
  QPointer<TCameraDialog> OpenView(const QString& Path) {
    auto* View = new TCameraDialog(&Form, Reading(), QUrl::fromLocalFile(Path).toString());
    View->setAttribute(Qt::WA_DeleteOnClose);
    View->open();
    return View;
  }
  QString Note() { return Find<QLabel>("LabelErrorText")->text(); }
};

TEST_F(CameraReadingTest, TheFirstFrameWithACodeClosesTheViewAndOpensItsPage) {
  const std::string Payload = "WIFI:T:WPA;S:Café;P:s3cret-42;;";
  const QString Path = Video(Page(320, 240, {{QRPicture(Payload, 5), {160, 120}, 0}}), 8, 30);
  QSignalSpy Done(Reading(), SIGNAL(Finished()));
  const QPointer<TCameraDialog> View = OpenView(Path);
  ASSERT_TRUE(View->isVisible());
  ASSERT_TRUE(Done.wait(20000)) << "no frame was read";
  Settle();
  EXPECT_TRUE(View.isNull() || !View->isVisible()) << "the view closes";
  EXPECT_EQ(ShownKind(), "wifi");
  EXPECT_EQ(PageField("wifi", "ssid"), "Café");
  EXPECT_EQ(PageField("wifi", "password"), "s3cret-42");
  EXPECT_EQ(Note(), QStringLiteral("Read: Wi-Fi network Café"));
  EXPECT_EQ(Shown(), Payload) << "the page makes the code that was read";
  EXPECT_EQ(Done.count(), 1) << "the empty frames before it showed nothing";
}

TEST_F(CameraReadingTest, AFrameWithSeveralCodesGivesTheList) {
  const QString Path = Video(Page(480, 240,
                                  {{QRPicture("tel:+4930123", 4), {120, 120}, 0},
                                   {QRPicture("geo:52.52,13.405", 4), {360, 120}, 0}}),
                             0, 30);
  QSignalSpy Done(Reading(), SIGNAL(Finished()));
  const QPointer<TCameraDialog> View = OpenView(Path);
  ASSERT_TRUE(Done.wait(20000)) << "no frame was read";
  Settle();
  EXPECT_TRUE(View.isNull() || !View->isVisible());
  auto* List = Form.findChild<QListWidget*>(QStringLiteral("ListWidgetReadResults"));
  ASSERT_NE(List, nullptr);
  ASSERT_TRUE(List->isVisible());
  ASSERT_EQ(List->count(), 2);
  EXPECT_EQ(List->item(0)->text(), QStringLiteral("Phone call: +4930123 (QRCode)"));
  EXPECT_EQ(List->item(1)->text(), QStringLiteral("Location: 52.52, 13.405 (QRCode)"));
}

TEST_F(CameraReadingTest, CancelStopsTheViewAndOpensNothing) {
  const QString Path = Video(Page(320, 240, {}), 20, 0);
  QSignalSpy Done(Reading(), SIGNAL(Finished()));
  const QPointer<TCameraDialog> View = OpenView(Path);
  auto* Picture = View->findChild<QLabel*>(QStringLiteral("CameraPicture"));
  ASSERT_NE(Picture, nullptr);
  EXPECT_EQ(Picture->text(), QStringLiteral("Starting the camera…"));
  EXPECT_EQ(View->windowTitle(), QStringLiteral("Read code with camera"));
  // The live picture is there before the user gives up.
  QTRY_VERIFY_WITH_TIMEOUT(!Picture->pixmap().isNull(), 20000);
  const std::string Before = ShownKind();
  QTest::mouseClick(View->findChild<QPushButton*>(QStringLiteral("ButtonCameraCancel")),
                    Qt::LeftButton);
  Settle();
  EXPECT_TRUE(View.isNull() || !View->isVisible());
  EXPECT_EQ(ShownKind(), Before);
  EXPECT_EQ(Done.count(), 0) << "frames without a code say nothing";
  EXPECT_FALSE(Note().startsWith(QStringLiteral("Read"))) << Note().toStdString();
}

TEST_F(CameraReadingTest, WithoutACameraTheActionIsGreyedOutInBothMenus) {
  if (!QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty())
    GTEST_SKIP() << "this machine has a camera";
  auto* Action = Form.findChild<QAction*>(QStringLiteral("ActionReadCamera"));
  ASSERT_NE(Action, nullptr);
  EXPECT_EQ(Action->text(), QStringLiteral("Read code with camera…"));

  // The menu button beside the read actions, and the symbol's own menu: each shows the
  // action, greyed out, not hidden.
  auto* Button = Find<QToolButton>("ButtonSymbolMenu");
  bool SeenInButtonMenu = false, EnabledInButtonMenu = true;
  QTimer::singleShot(200, [&] {
    if (QMenu* Menu = Button->menu(); Menu && Menu->isVisible()) {
      SeenInButtonMenu = Menu->actions().contains(Action) && Action->isVisible();
      EnabledInButtonMenu = Action->isEnabled();
      Menu->close();
    }
  });
  QTest::mouseClick(Button, Qt::LeftButton);
  EXPECT_TRUE(SeenInButtonMenu);
  EXPECT_FALSE(EnabledInButtonMenu);

  QWidget* Box = Find<QWidget>("PaintBoxQRcode");
  bool SeenInContextMenu = false, EnabledInContextMenu = true;
  QTimer::singleShot(200, [&] {
    if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      SeenInContextMenu = Menu->actions().contains(Action);
      EnabledInContextMenu = Action->isEnabled();
      Menu->close();
    }
  });
  QContextMenuEvent Event(QContextMenuEvent::Mouse, Box->rect().center(),
                          Box->mapToGlobal(Box->rect().center()));
  QApplication::sendEvent(Box, &Event);
  EXPECT_TRUE(SeenInContextMenu);
  EXPECT_FALSE(EnabledInContextMenu);

  Action->trigger();
  Settle();
  EXPECT_EQ(Form.findChild<TCameraDialog*>(), nullptr) << "a greyed-out action opens no view";
}

TEST_F(CameraReadingTest, WithoutACameraTheShortcutSaysSo) {
  if (!QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty())
    GTEST_SKIP() << "this machine has a camera";
  // No menu has asked yet: the shortcut asks when pressed.
  QTest::keyClick(Find<QWidget>("ButtonQRcodeSave"), Qt::Key_O,
                  Qt::ControlModifier | Qt::AltModifier);
  Settle();
  EXPECT_EQ(Form.findChild<TCameraDialog*>(), nullptr);
  EXPECT_EQ(Note(), QStringLiteral("No camera found."));
  EXPECT_FALSE(Find<QAction>("ActionReadCamera")->isEnabled());
}

} // namespace
