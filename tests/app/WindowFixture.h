// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Pixmark_Main.h"
#include "app/WidgetValues.h"

#include "support/Decode.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

// The real main window, shown on the offscreen platform (or an X server), driven through
// its widgets.
class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    // Shortcuts reach the active window only; an X server without a window manager leaves
    // activating it to the program.
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    // The pages after the first four come once the window has painted itself.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form.PagesComplete(); }));
  }

  template <typename T> T* Find(const char* Name) {
    T* Widget = Form.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(Widget, nullptr) << Name;
    return Widget;
  }

  // What a scanner reads off the paint box now; nullopt when no symbol is there.
  std::optional<std::string> Shown() {
    QApplication::processEvents();
    QWidget* Box = Find<QWidget>("PaintBoxQRcode");
    if (!Box->isVisible())
      return std::nullopt;
    return DecodeQR(Box->grab().toImage(), false);
  }

  QString LevelLetter() {
    Shown();
    return Find<QLabel>("LabelECCLevel")->text();
  }

  // The red line once the paint and what it found out have run.
  bool ErrorShown() {
    Settle();
    return Find<QLabel>("LabelErrorText")->isVisible();
  }
  std::string ErrorText() {
    Settle();
    return Find<QLabel>("LabelErrorText")->text().toStdString();
  }
  void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
  }

  // Data dropped onto the window as a user drops a file or a picture; returns once the
  // reading that it starts has finished.
  void DropToRead(const QMimeData& Data) {
    QSignalSpy Done(Form.findChild<QObject*>(QStringLiteral("SymbolReading")), SIGNAL(Finished()));
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(&Form, &Enter);
    QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(&Form, &Drop);
    ASSERT_TRUE(Done.count() > 0 || Done.wait(20000)) << "the reading never finished";
    Settle();
  }

  // Replaces a field's whole content by typing, as a user would.
  void Retype(QWidget* Field, const QString& Text) {
    Field->setFocus();
    QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Field, Qt::Key_Delete);
    QTest::keyClicks(Field, Text);
  }

  // Pastes Text over the whole content of the field Name on page Page, from the clipboard
  // with the keyboard, as a user would.
  void Paste(int Page, const char* Name, const QString& Text) {
    Find<QTabWidget>("PageControl")->setCurrentIndex(Page);
    QWidget* Field = Find<QWidget>(Name);
    QApplication::clipboard()->setText(Text);
    Field->setFocus();
    QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Field, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
  }

  // Opens a page by clicking its tab.
  void ShowPage(int Index) {
    auto* Tabs = Find<QTabWidget>("PageControl");
    QTabBar* Bar = Tabs->tabBar();
    QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->tabRect(Index).center());
    ASSERT_EQ(Tabs->currentIndex(), Index);
  }

  // The field Key of the page of kind Kind, as the page binding names it.
  std::string PageField(const char* Kind, const char* Key) {
    for (QWidget* Sheet : Form.findChildren<QWidget*>())
      if (Sheet->property("kind").toString() == QLatin1String(Kind))
        for (QWidget* Widget : Sheet->findChildren<QWidget*>())
          if (Widget->property("field").toString() == QLatin1String(Key))
            return WidgetValue(Widget);
    ADD_FAILURE() << Kind << "." << Key << " not found";
    return {};
  }
  // The kind of the page that shows.
  std::string ShownKind() {
    return Find<QTabWidget>("PageControl")
        ->currentWidget()
        ->property("kind")
        .toString()
        .toStdString();
  }

  TPixmarkForm Form;
};
