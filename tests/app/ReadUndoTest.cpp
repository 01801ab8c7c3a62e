// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A code read over what the user typed, taken back in one step, in the real window.
#include "WindowFixture.h"

#include "support/CodePictures.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

enum { TextPage = 0, WiFiPage = 4, ContactPage = 5, EventPage = 8 };

class ReadUndoTest : public WindowTest {
protected:
  // Ctrl+O where the focus is, the file chosen in the dialog as a user does; returns once
  // the code is shown.
  void ReadByCtrlO(const std::string& Payload) {
    const QString Path = Folder.filePath(QStringLiteral("code%1.png").arg(++Files));
    ASSERT_TRUE(QRPicture(Payload).save(Path));
    // Answered as soon as it is up, however long that takes on a busy machine.
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [&Poll, Path] {
      if (auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        Poll.stop();
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Path);
        QTest::keyClick(Dialog, Qt::Key_Return);
      }
    });
    Poll.start(20);
    QSignalSpy Done(Form.findChild<QObject*>(QStringLiteral("SymbolReading")), SIGNAL(Finished()));
    QWidget* Focus = QApplication::focusWidget() ? QApplication::focusWidget() : &Form;
    QTest::keyClick(Focus, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(Done.count() > 0 || Done.wait(20000)) << "the reading never finished";
    Settle();
    // As a window manager gives the window back its activation when the dialog closes.
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  }
  // Ctrl+Z with the focus outside the text fields.
  void CtrlZOutside() {
    QWidget* Outside = Find<QWidget>("ComboBoxECCLevel");
    Outside->setFocus();
    QTest::keyClick(Outside, Qt::Key_Z, Qt::ControlModifier);
    Settle();
  }
  // What the page shows: the symbol's payload, or the line in its place and whether red.
  std::string Outcome() {
    if (const std::optional<std::string> Payload = Shown())
      return "symbol " + *Payload;
    auto* Line = Find<QLabel>("LabelErrorText");
    return (Line->styleSheet().contains("ff0000") ? "red " : "quiet ") + Line->text().toStdString();
  }
  QPushButton* UndoButton() { return Find<QPushButton>("ButtonUndoRead"); }
  bool UndoShown() { return UndoButton() && UndoButton()->isVisible(); }

  QTemporaryDir Folder;
  int Files = 0;
};

TEST_F(ReadUndoTest, AReadOverTypedWorkIsUndoneInOneStep) {
  enum TWay { CtrlZ, CtrlZInTheField, Button };
  struct TCase {
    const char* Why;
    int Page;
    std::vector<std::pair<const char*, QString>> Typed; // field widget, text
    int ReadFrom;                                       // the page shown at the read
    std::string Code;
    TWay Way;
    const char* Kind;
    std::pair<const char*, const char*> Read; // a field as the read filled it
    // Field key, and its value; null: the value it had before the read.
    std::vector<std::pair<const char*, const char*>> Back;
  };
  const TCase Cases[] = {
      {"a drafted Text page",
       TextPage,
       {{"MemoPlainText", "My draft, to be continued"}},
       TextPage,
       "Hello there",
       CtrlZ,
       "text",
       {"text", "Hello there"},
       {{"text", "My draft, to be continued"}}},
      {"a half-filled contact, read while the Text page showed: the hint for the name comes back",
       ContactPage,
       {{"EditContactPhone", "+49 30 1234"}, {"EditContactOrganization", "ACME"}},
       TextPage,
       "MECARD:N:Doe,Jane;TEL:+4930999;EMAIL:jane@example.org;;",
       Button,
       "contact",
       {"last-name", "Doe"},
       {{"first-name", ""},
        {"last-name", ""},
        {"organization", "ACME"},
        {"phone", "+49 30 1234"},
        {"email", ""}}},
      {"a half-filled Wi-Fi page, Ctrl+Z in the field that the read replaced",
       WiFiPage,
       {{"EditWiFiPassword", "not yet"}},
       WiFiPage,
       "WIFI:T:WEP;S:Office;P:abcde;H:true;;",
       CtrlZInTheField,
       "wifi",
       {"ssid", "Office"},
       {{"ssid", ""}, {"security", "wpa"}, {"password", "not yet"}, {"hidden", "false"}}},
      {"an event with its hours, read over by an all-day one: the hours come back",
       EventPage,
       {{"EditEventSummary", "Team lunch"}},
       TextPage,
       "BEGIN:VEVENT\r\nSUMMARY:Holiday\r\nDTSTART;VALUE=DATE:20270704\r\n"
       "DTEND;VALUE=DATE:20270705\r\nEND:VEVENT",
       CtrlZ,
       "event",
       {"all-day", "true"},
       {{"summary", "Team lunch"}, {"all-day", "false"}, {"start", nullptr}, {"end", nullptr}}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    ShowPage(Case.Page);
    QWidget* Last = nullptr;
    for (const auto& [Name, Text] : Case.Typed)
      Retype(Last = Find<QWidget>(Name), Text);
    const std::string Before = Outcome();
    std::vector<std::string> Was;
    for (const auto& [Key, Value] : Case.Back)
      Was.push_back(PageField(Case.Kind, Key));
    ShowPage(Case.ReadFrom);
    if (Case.ReadFrom == Case.Page)
      Last->setFocus();
    ReadByCtrlO(Case.Code);
    ASSERT_EQ(ShownKind(), Case.Kind);
    ASSERT_EQ(PageField(Case.Kind, Case.Read.first), Case.Read.second) << "as read";
    ASSERT_TRUE(UndoShown());
    EXPECT_EQ(UndoButton()->text(), "Undo");

    switch (Case.Way) {
    case CtrlZ:
      CtrlZOutside();
      break;
    case CtrlZInTheField:
      ASSERT_EQ(QApplication::focusWidget(), Last) << "the focus came back to the field";
      QTest::keyClick(Last, Qt::Key_Z, Qt::ControlModifier);
      Settle();
      break;
    case Button:
      QTest::mouseClick(UndoButton(), Qt::LeftButton);
      Settle();
      break;
    }
    for (std::size_t K = 0; K < Case.Back.size(); ++K) {
      const auto& [Key, Value] = Case.Back[K];
      EXPECT_EQ(PageField(Case.Kind, Key), Value ? std::string(Value) : Was[K]) << Key;
    }
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), Case.ReadFrom)
        << "the page that showed before the read";
    ShowPage(Case.Page);
    EXPECT_EQ(Outcome(), Before) << "the page shows what it showed before";
    EXPECT_FALSE(UndoShown());
    auto* Action = Find<QAction>("ActionUndoRead");
    EXPECT_TRUE(Action && !Action->isEnabled()) << "one step";
  }
}

TEST_F(ReadUndoTest, TheUndoSaysSoWhereTheSymbolShows) {
  Retype(Find<QWidget>("MemoPlainText"), "draft");
  ReadByCtrlO("read");
  CtrlZOutside();
  EXPECT_EQ(Shown(), "draft");
  EXPECT_EQ(Find<QLabel>("LabelErrorText")->text(),
            "Undone: the page is as it was before the read.");
}

TEST_F(ReadUndoTest, NothingToUndoOverAnUntouchedPageOrOnceThePageChanged) {
  // Over the page as it opened: nothing typed is lost, nothing is offered.
  ShowPage(WiFiPage);
  ReadByCtrlO("WIFI:T:WPA;S:Office;P:s3cret-42;;");
  EXPECT_FALSE(UndoShown());
  CtrlZOutside();
  EXPECT_EQ(PageField("wifi", "ssid"), "Office");

  // Typed into after the read: that typing is the user's, and the field's own Ctrl+Z's.
  ShowPage(TextPage);
  Retype(Find<QWidget>("MemoPlainText"), "draft");
  ReadByCtrlO("read");
  ASSERT_TRUE(UndoShown());
  QTest::keyClicks(Find<QWidget>("MemoPlainText"), "!");
  EXPECT_FALSE(UndoShown());
  CtrlZOutside();
  EXPECT_EQ(PageField("text", "text"), "!read");

  // Another page chosen: the offer is gone with the note.
  Retype(Find<QWidget>("MemoPlainText"), "second draft");
  ReadByCtrlO("read again");
  ASSERT_TRUE(UndoShown());
  ShowPage(WiFiPage);
  ShowPage(TextPage);
  EXPECT_FALSE(UndoShown());
  CtrlZOutside();
  EXPECT_EQ(PageField("text", "text"), "read again");
}

TEST_F(ReadUndoTest, OpenAsTextJoinsTheStepOfItsRead) {
  ShowPage(TextPage);
  Retype(Find<QWidget>("MemoPlainText"), "text draft");
  ShowPage(ContactPage);
  Retype(Find<QWidget>("EditContactLastName"), "Smith");
  const std::string Card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nTITLE:Chief Reader\r\n"
                           "END:VCARD";
  ReadByCtrlO(Card);
  ASSERT_EQ(PageField("contact", "last-name"), "Doe");
  ASSERT_TRUE(UndoShown());
  auto* AsText = Find<QPushButton>("ButtonOpenAsText");
  ASSERT_TRUE(AsText->isVisible());
  EXPECT_EQ(UndoButton()->mapToGlobal(QPoint()).y(), AsText->mapToGlobal(QPoint()).y())
      << "the read's buttons in one row";
  QTest::mouseClick(AsText, Qt::LeftButton);
  Settle();
  ASSERT_EQ(ShownKind(), "text");
  ASSERT_EQ(Shown(), Card);
  ASSERT_TRUE(UndoShown());
  QTest::mouseClick(UndoButton(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(PageField("text", "text"), "text draft");
  EXPECT_EQ(PageField("contact", "last-name"), "Smith");
  EXPECT_EQ(PageField("contact", "first-name"), "");
  EXPECT_EQ(ShownKind(), "contact") << "the page that showed before the first read";
}

} // namespace
