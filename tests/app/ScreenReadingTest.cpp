// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the screen as a user meets it: a code shown by another window on a real X
// server, under Pixmark's own window, read through the window's action.
#include "WindowFixture.h"

#include "app/WidgetValues.h"
#include "support/CodePictures.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>

#include <functional>

namespace {

// Waits for Condition, the events running meanwhile; false when Milliseconds pass first.
bool WaitFor(const std::function<bool()>& Condition, int Milliseconds = 10000) {
  QDeadlineTimer Deadline(Milliseconds);
  while (!Condition()) {
    if (Deadline.hasExpired())
      return false;
    QTest::qWait(20);
  }
  return true;
}

// What a scanner reads off the whole screen now.
std::optional<std::string> OnScreen() {
  return DecodeQR(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), false);
}

class ScreenReadingTest : public WindowTest {};

TEST_F(ScreenReadingTest, CtrlShiftOReadsTheCodeUnderPixmarksWindow) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
      << "this test reads a real X server's screen";
  const std::string Payload = "WIFI:T:WPA;S:Café;P:s3cret-42;;";
  QLabel Other;
  Other.setWindowFlags(Qt::FramelessWindowHint);
  Other.setPixmap(QPixmap::fromImage(QRPicture(Payload)));
  Other.move(60, 60);
  Other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Other));
  ASSERT_TRUE(WaitFor([&] { return OnScreen() == Payload; })) << "the other window shows it";

  // Pixmark's window covers the code, so only stepping aside lets it be read.
  Form.move(0, 0);
  Form.resize(std::max(Form.width(), Other.x() + Other.width() + 40),
              std::max(Form.height(), Other.y() + Other.height() + 40));
  Form.raise();
  ASSERT_TRUE(WaitFor([&] { return OnScreen() != Payload; })) << "Pixmark's window hides the code";

  auto* Action = Form.findChild<QAction*>(QStringLiteral("ActionReadScreen"));
  ASSERT_NE(Action, nullptr);
  EXPECT_EQ(Action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
  QSignalSpy Done(Form.findChild<QObject*>(QStringLiteral("SymbolReading")), SIGNAL(Finished()));
  Action->trigger();
  ASSERT_TRUE(WaitFor([&] { return Done.count() > 0; }, 20000)) << "the reading never finished";
  Settle();

  EXPECT_TRUE(WaitFor([&] { return Form.isVisible(); })) << "the window steps back";
  EXPECT_EQ(Find<QTabWidget>("PageControl")->currentWidget()->property("kind").toString(),
            QStringLiteral("wifi"));
  EXPECT_EQ(PageField("wifi", "ssid"), "Café");
  EXPECT_EQ(PageField("wifi", "password"), "s3cret-42");
  EXPECT_EQ(Find<QLabel>("LabelErrorText")->text(), QStringLiteral("Read: Wi-Fi network Café"));
  EXPECT_EQ(Shown(), Payload) << "the page makes the code that was read";
}

} // namespace
