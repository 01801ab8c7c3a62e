// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Wi-Fi, contact, call, location and event pages, typed into as a user does and read
// off the paint box by ZXing's Java decoder and result parsers, as a phone reads them.
#include "WindowFixture.h"

#include "app/PasteLimit.h"
#include "content/Kinds.h"

#include "support/PhoneReader.h"
#include "translation/LoadTranslations.h"
#include "translation/Translation.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

enum { WiFiPage = 4, ContactPage, CallPage, LocationPage, EventPage };

class ActionPagesTest : public WindowTest {
protected:
  // What a phone reads off the paint box now; "error" when no symbol is shown.
  TPhoneFields Read() {
    QApplication::processEvents();
    QWidget* Box = Find<QWidget>("PaintBoxQRcode");
    if (!Box->isVisible())
      return {{"error", {"no symbol shown"}}};
    // A quiet zone of four modules and more around the window's own margin.
    const QImage Grabbed = Box->grab().toImage();
    QImage Framed(Grabbed.width() + 80, Grabbed.height() + 80, QImage::Format_RGB32);
    Framed.fill(Qt::white);
    QPainter(&Framed).drawImage(40, 40, Grabbed);
    return ReadAsPhone({Framed}).front();
  }
  // Types Text key by key; letters beyond ASCII arrive as the text of a key event, as an
  // input method sends them (QTest's key table knows ASCII only).
  static void Type(QWidget* Field, const QString& Text) {
    for (const QChar C : Text) {
      if (C.unicode() < 0x80)
        QTest::keyClick(Field, C.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, Field, Qt::Key_unknown, QString(C), Qt::NoModifier);
    }
  }
  void Choose(const char* Combo, int Index) {
    auto* Box = Find<QComboBox>(Combo);
    Box->setFocus();
    while (Box->currentIndex() < Index)
      QTest::keyClick(Box, Qt::Key_Down);
    while (Box->currentIndex() > Index)
      QTest::keyClick(Box, Qt::Key_Up);
  }
  void Click(const char* CheckBox) {
    auto* Box = Find<QCheckBox>(CheckBox);
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(8, Box->height() / 2));
  }
  void ExpectError(const QString& Message) {
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(ErrorText(), Message.toStdString());
    EXPECT_TRUE(Find<QLabel>("LabelErrorText")->styleSheet().contains("ff0000")) << "red";
    EXPECT_EQ(Shown(), std::nullopt);
  }
  // The quiet word of a page that nothing was typed into yet: no symbol, not in red.
  void ExpectHint(const QString& Hint) {
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(ErrorText(), Hint.toStdString());
    EXPECT_FALSE(Find<QLabel>("LabelErrorText")->styleSheet().contains("ff0000"));
    EXPECT_EQ(Shown(), std::nullopt);
  }
};

void ExpectTabsReadable(QTabWidget* Tabs, const QStringList& Captions) {
  QTabBar* Bar = Tabs->tabBar();
  ASSERT_EQ(Bar->count(), Captions.size());
  EXPECT_LE(Bar->sizeHint().width(), Bar->width()) << "no scrolling";
  for (int I = 0; I < Bar->count(); ++I) {
    SCOPED_TRACE(Captions[I].toStdString());
    EXPECT_EQ(Bar->tabText(I), Captions[I]);
    const QRect Tab = Bar->tabRect(I);
    EXPECT_TRUE(Bar->rect().contains(Tab)) << "whole tab visible";
    EXPECT_GE(Tab.width(), Bar->fontMetrics().horizontalAdvance(Captions[I]) + 4) << "not elided";
  }
}

TEST_F(ActionPagesTest, NineTabsFitTheStoredWindow) {
  EXPECT_EQ(Form.size(), QSize(811, 409));
  ExpectTabsReadable(Find<QTabWidget>("PageControl"), {"Text", "URL", "SMS", "EMail", "Wi-Fi",
                                                       "Contact", "Call", "Location", "Event"});
  EXPECT_GE(Find<QWidget>("PaintBoxQRcode")->width(), 380) << "the symbol keeps most of the room";
  auto* Security = Find<QComboBox>("ComboBoxWiFiSecurity");
  ASSERT_EQ(Security->count(), 4);
  EXPECT_EQ(Security->itemText(0), "WPA/WPA2/WPA3");
  EXPECT_EQ(Security->itemText(1), "WPA3 only");
  EXPECT_EQ(Security->itemText(2), "WEP");
  EXPECT_EQ(Security->itemText(3), "none");
}

// Each page holds its kind's fields, each once, and no widget names a field its kind lacks:
// a mistyped key in the layout would otherwise leave a field unread.
TEST_F(ActionPagesTest, EveryPageHoldsExactlyItsKindsFields) {
  auto* Pages = Find<QTabWidget>("PageControl");
  ASSERT_EQ(Pages->count(), int(Kinds().size()));
  for (int I = 0; I < Pages->count(); ++I) {
    QWidget* Sheet = Pages->widget(I);
    const TKindDescription* Kind = FindKind(Sheet->property("kind").toString().toStdString());
    ASSERT_NE(Kind, nullptr) << Sheet->objectName().toStdString();
    std::vector<std::string> Held, Wanted;
    for (const QWidget* Widget : Sheet->findChildren<QWidget*>())
      if (const QString Key = Widget->property("field").toString(); !Key.isEmpty())
        Held.push_back(Key.toStdString());
    for (const TFieldDescription& Field : Kind->Fields)
      Wanted.push_back(Field.Key);
    std::sort(Held.begin(), Held.end());
    std::sort(Wanted.begin(), Wanted.end());
    EXPECT_EQ(Held, Wanted) << Kind->Id;
  }
}

TEST_F(ActionPagesTest, WiFiChecksEachFieldAndReadsBackExactly) {
  ShowPage(WiFiPage);
  ExpectHint("Type the network name");
  Type(Find<QLineEdit>("EditWiFiSSID"), R"(Gäste;"WLAN":1,\)");
  ExpectError(
      "A WPA password has 8 to 63 bytes (an accented letter takes two) or 64 hexadecimal digits!");
  auto* Password = Find<QLineEdit>("EditWiFiPassword");
  Type(Password, R"( a;b,c:d"\ )");
  EXPECT_FALSE(ErrorShown());
  Click("CheckBoxWiFiHidden");
  TPhoneFields Fields = Read();
  EXPECT_EQ(Field(Fields, "ssid"), R"(Gäste;"WLAN":1,\)");
  EXPECT_EQ(Field(Fields, "password"), R"( a;b,c:d"\ )");
  EXPECT_EQ(Field(Fields, "security"), "WPA");
  EXPECT_EQ(Field(Fields, "hidden"), "true");

  Choose("ComboBoxWiFiSecurity", 2);
  ExpectError("A WEP key has 5 or 13 characters or 10 or 26 hexadecimal digits!");
  Retype(Password, "abcde");
  EXPECT_FALSE(ErrorShown());
  Choose("ComboBoxWiFiSecurity", 3);
  Click("CheckBoxWiFiHidden");
  Fields = Read();
  EXPECT_EQ(Field(Fields, "security"), "nopass");
  EXPECT_EQ(Field(Fields, "password"), "<none>");
  EXPECT_EQ(Field(Fields, "hidden"), "false");
  Choose("ComboBoxWiFiSecurity", 1);
  ExpectError(
      "A WPA password has 8 to 63 bytes (an accented letter takes two) or 64 hexadecimal digits!");
  Retype(Find<QLineEdit>("EditWiFiSSID"), "");
  ExpectError("Please enter the name of the network!");
}

TEST_F(ActionPagesTest, ContactNeedsANameAndReadsBackFieldByField) {
  ShowPage(ContactPage);
  ExpectHint("Type a name or an organisation");
  Type(Find<QLineEdit>("EditContactOrganization"), "Müller, Söhne; Co");
  EXPECT_FALSE(ErrorShown());
  Type(Find<QLineEdit>("EditContactFirstName"), "Zoë");
  Type(Find<QLineEdit>("EditContactLastName"), R"(Dúbois; Jr, \III)");
  auto* Phone = Find<QLineEdit>("EditContactPhone");
  Type(Phone, "+49 (30) 123-45.67x");
  ExpectError(
      "Please enter the phone number with digits only (a leading + and spaces - . / ( ) allowed)!");
  QTest::keyClick(Phone, Qt::Key_Backspace);
  auto* Mail = Find<QLineEdit>("EditContactEMail");
  Type(Mail, "zoe@");
  ExpectError("Please enter a valid e-mail address for the contact!");
  Type(Mail, "mueller.example");
  Type(Find<QLineEdit>("EditContactURL"), "https://mueller.example/?a=1,2;b");
  auto* Address = Find<QPlainTextEdit>("MemoContactAddress");
  Type(Address, "Hauptstraße 1; Hof");
  QTest::keyClick(Address, Qt::Key_Return);
  Type(Address, "10115 Berlin, Deutschland");
  auto* Note = Find<QPlainTextEdit>("MemoContactNote");
  Type(Note, "Allergien: keine,");
  QTest::keyClick(Note, Qt::Key_Return);
  Type(Note, "C:\\Temp; 日本語");
  const TPhoneFields Fields = Read();
  EXPECT_EQ(Field(Fields, "type"), "ADDRESSBOOK");
  EXPECT_EQ(Field(Fields, "name"), R"(Zoë Dúbois; Jr, \III)");
  EXPECT_EQ(Field(Fields, "org"), "Müller, Söhne; Co");
  EXPECT_EQ(Field(Fields, "tel"), "+49301234567") << "as a dialler takes it";
  EXPECT_EQ(Field(Fields, "email"), "zoe@mueller.example");
  EXPECT_EQ(Field(Fields, "url"), "https://mueller.example/?a=1,2;b");
  EXPECT_EQ(Field(Fields, "address"), "Hauptstraße 1; Hof\n10115 Berlin, Deutschland");
  EXPECT_EQ(Field(Fields, "note"), "Allergien: keine,\nC:\\Temp; 日本語");
}

TEST_F(ActionPagesTest, CallAndLocationCheckTheirFields) {
  ShowPage(CallPage);
  ExpectHint("Type the number to call");
  Type(Find<QLineEdit>("EditCallNumber"), "+49 (30) 123-45.67");
  EXPECT_EQ(Field(Read(), "number"), "+49301234567");

  ShowPage(LocationPage);
  const QString Latitude = "Please enter the latitude in degrees from -90 to 90, such as 52.5163!";
  const QString Longitude =
      "Please enter the longitude in degrees from -180 to 180, such as 13.3777!";
  ExpectHint("Type the latitude");
  auto* Lat = Find<QLineEdit>("EditLatitude");
  Type(Lat, "-90,5");
  ExpectError(Latitude);
  Retype(Lat, "-33,86881971234");
  ExpectHint("Type the longitude");
  Type(Find<QLineEdit>("EditLongitude"), "x");
  ExpectError(Longitude);
  QTest::keyClick(Find<QLineEdit>("EditLongitude"), Qt::Key_Backspace);
  Type(Find<QLineEdit>("EditLongitude"), "151.2092955");
  const TPhoneFields Fields = Read();
  EXPECT_EQ(Field(Fields, "latitude"), "-33.8688197");
  EXPECT_EQ(Field(Fields, "longitude"), "151.2092955");
  ShowPage(CallPage);
  EXPECT_EQ(Field(Read(), "number"), "+49301234567") << "each page keeps its own payload";
}

TEST_F(ActionPagesTest, EventTimesReachTheCalendarInUTC) {
  ShowPage(EventPage);
  EXPECT_FALSE(ErrorShown()) << "an hour from the next full hour";
  Type(Find<QLineEdit>("EditEventSummary"), R"(Sommerfest; Grill, Bier \o/)");
  Type(Find<QLineEdit>("EditEventLocation"), "Café Größe, Hof; hinten");
  auto* Description = Find<QPlainTextEdit>("MemoEventDescription");
  Type(Description, "Mitbringen: Salat,");
  QTest::keyClick(Description, Qt::Key_Return);
  Type(Description, "Besteck; Teller");
  auto* Start = Find<QDateTimeEdit>("DateTimeEditEventStart");
  auto* End = Find<QDateTimeEdit>("DateTimeEditEventEnd");
  const QDateTime From(QDate(2026, 7, 1), QTime(18, 30)), To(QDate(2026, 7, 2), QTime(1, 15));
  Start->setDateTime(From);
  End->setDateTime(To);
  const auto UTC = [](const QDateTime& T) {
    return T.toUTC().toString("yyyyMMdd'T'HHmmss'Z'").toStdString();
  };
  TPhoneFields Fields = Read();
  EXPECT_EQ(Field(Fields, "type"), "CALENDAR");
  EXPECT_EQ(Field(Fields, "summary"), R"(Sommerfest; Grill, Bier \o/)");
  EXPECT_EQ(Field(Fields, "location"), "Café Größe, Hof; hinten");
  EXPECT_EQ(Field(Fields, "description"), "Mitbringen: Salat,\nBesteck; Teller");
  EXPECT_EQ(Field(Fields, "start"), UTC(From));
  EXPECT_EQ(Field(Fields, "end"), UTC(To));
  EXPECT_EQ(Field(Fields, "raw").find("VCALENDAR"), std::string::npos);

  End->setDateTime(From.addSecs(-60));
  ExpectError("The event cannot end before it starts!");
  Click("CheckBoxEventAllDay");
  EXPECT_FALSE(ErrorShown()) << "the same day is a whole day";
  Fields = Read();
  EXPECT_EQ(Field(Fields, "start"), "20260701");
  EXPECT_EQ(Field(Fields, "end"), "20260702") << "exclusive: the day after";
  End->setDateTime(To);
  EXPECT_EQ(Field(Read(), "end"), "20260703");
}

// The later pages are built after the window, yet Tab still goes from the tabs into the
// page's fields and from its last field on to the buttons under the symbol.
TEST_F(ActionPagesTest, TabGoesFromTheTabsThroughThePageToTheSymbolsButtons) {
  ShowPage(WiFiPage);
  QTabBar* Bar = Find<QTabWidget>("PageControl")->tabBar();
  Bar->setFocus();
  QTest::keyClick(Bar, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("EditWiFiSSID"));
  Find<QWidget>("CheckBoxWiFiHidden")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("ButtonSymbolMenu"))
      << "the save button is greyed out without a symbol";
}

TEST_F(ActionPagesTest, PastedMegabytesGetTheirUsualAnswer) {
  const QString Megabyte = QString("a\\,;").repeated(1 << 18);
  Paste(WiFiPage, "EditWiFiSSID", "n");
  Paste(WiFiPage, "EditWiFiPassword", Megabyte);
  ExpectError(
      "A WPA password has 8 to 63 bytes (an accented letter takes two) or 64 hexadecimal digits!");

  Paste(ContactPage, "EditContactLastName", "Doe");
  Paste(ContactPage, "MemoContactNote", Megabyte);
  EXPECT_TRUE(QString::fromStdString(ErrorText()).startsWith("The text is too long"))
      << "only the size keeps the symbol away";
  EXPECT_EQ(Shown(), std::nullopt);
  EXPECT_EQ(Find<QPlainTextEdit>("MemoContactNote")->toPlainText().size(), MaxFieldLength)
      << "a paste is cut to what a field keeps";
  Paste(ContactPage, "MemoContactNote", "ok");
  EXPECT_EQ(Field(Read(), "note"), "ok");

  Paste(LocationPage, "EditLongitude", "13.4");
  Paste(LocationPage, "EditLatitude", "52." + QString(100000, '1'));
  EXPECT_EQ(Field(Read(), "latitude"), "52.1111111");
}

// The page's note line: its text and whether it is the red line or a quiet hint.
struct TNote {
  std::string Text;
  bool Red;
};

TEST_F(ActionPagesTest, AnUntouchedPageHintsQuietlyATouchedOneSaysWhatIsWrong) {
  const auto Note = [this] {
    auto* Label = Find<QLabel>("LabelErrorText");
    Settle();
    return TNote{Label->isVisible() ? Label->text().toStdString() : std::string(),
                 Label->styleSheet().contains("ff0000")};
  };
  ShowPage(WiFiPage);
  TNote Shown = Note();
  EXPECT_EQ(Shown.Text, "Type the network name");
  EXPECT_FALSE(Shown.Red) << "nothing was typed yet";
  EXPECT_EQ(this->Shown(), std::nullopt) << "still no symbol without a network";
  auto* SSID = Find<QLineEdit>("EditWiFiSSID");
  Type(SSID, "x");
  QTest::keyClick(SSID, Qt::Key_Backspace);
  Shown = Note();
  EXPECT_EQ(Shown.Text, "Please enter the name of the network!");
  EXPECT_TRUE(Shown.Red) << "typed into, then left empty";

  for (const int Page : {ContactPage, CallPage, LocationPage}) {
    SCOPED_TRACE(Page);
    ShowPage(Page);
    EXPECT_FALSE(Note().Red);
    EXPECT_FALSE(Note().Text.empty());
    EXPECT_EQ(this->Shown(), std::nullopt);
  }
}

TEST_F(ActionPagesTest, ControlsThatNeedASymbolAreGreyedOutWithoutOne) {
  const char* const Needing[] = {"ActionCopySymbol", "ActionCopyCommand", "ActionSaveSymbol",
                                 "ActionPrintSymbol", "ActionExportSymbol"};
  // The button, and each action as the symbol's context menu and the menu button offer it.
  const auto Enabled = [&] {
    Settle();
    std::vector<bool> States{Find<QWidget>("ButtonQRcodeSave")->isEnabled()};
    for (const char* Name : Needing) {
      auto* Action = Find<QAction>(Name);
      EXPECT_TRUE(Find<QWidget>("PaintBoxQRcode")->actions().contains(Action)) << Name;
      EXPECT_TRUE(Find<QToolButton>("ButtonSymbolMenu")->menu()->actions().contains(Action));
      States.push_back(Action->isEnabled());
    }
    return States;
  };
  struct TCase {
    const char* Why;
    int Page;
    const char* Field; // retyped with Text; none: the page as it opens
    QString Text;
    bool Symbol;
  };
  const TCase Cases[] = {
      {"the start-up symbol", 0, nullptr, {}, true},
      {"an emptied Text page makes no symbol", 0, "MemoPlainText", "", false},
      {"a single space is a symbol", 0, "MemoPlainText", " ", true},
      {"an untouched page shows its hint", CallPage, nullptr, {}, false},
      {"a number typed in", CallPage, "EditCallNumber", "030 1234567", true},
      {"a rejected phone number shows the red line", 2, "EditPhoneNumber", "0170 FLOWERS", false},
      {"a text too long for any symbol", 0, "MemoPlainText", QString(3000, 'x'), false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    ShowPage(Case.Page);
    if (Case.Field)
      Retype(Find<QWidget>(Case.Field), Case.Text);
    EXPECT_EQ(Enabled(), std::vector<bool>(6, Case.Symbol));
    EXPECT_TRUE(Find<QAction>("ActionQuit")->isEnabled());
    EXPECT_TRUE(Find<QAction>("ActionReadCode")->isEnabled()) << "reading needs no symbol";
    if (Case.Symbol)
      continue;
    // Their shortcuts, outside the text fields, neither copy nor open a dialog.
    QWidget* Outside = Find<QWidget>("ComboBoxECCLevel");
    Outside->setFocus();
    QApplication::clipboard()->setText("before");
    QTest::keyClick(Outside, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(Outside, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    for (const Qt::KeyboardModifiers Modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
      QWidget* Opened = nullptr;
      QTimer::singleShot(50, [&] {
        if ((Opened = QApplication::activeModalWidget()))
          Opened->close();
      });
      QTest::keyClick(Outside, Qt::Key_S, Modifiers);
      QTest::qWait(100);
      EXPECT_EQ(Opened, nullptr) << "no save or export dialog without a symbol";
    }
  }
}

TEST_F(ActionPagesTest, TheMenuButtonOffersTheSymbolsMenuWithItsShortcuts) {
  auto* Button = Find<QToolButton>("ButtonSymbolMenu");
  ASSERT_NE(Button->menu(), nullptr);
  EXPECT_EQ(Button->menu()->actions(), Find<QWidget>("PaintBoxQRcode")->actions());
  EXPECT_TRUE(Button->toolTip().startsWith("More for this symbol")) << "a button without a word";
  EXPECT_EQ(Button->accessibleName(), Button->toolTip()) << "for screen readers";
  for (QAction* Action : Button->menu()->actions()) {
    SCOPED_TRACE(Action->objectName().toStdString());
    EXPECT_FALSE(Action->shortcut().isEmpty());
    EXPECT_TRUE(Action->isShortcutVisibleInContextMenu());
  }
  EXPECT_EQ(Button->y(), Find<QWidget>("ButtonQRcodeSave")->y()) << "beside the save button";
}

TEST_F(ActionPagesTest, AllDayOffBringsBackTheHoursAndTheEndFollowsTheStart) {
  ShowPage(EventPage);
  auto* Start = Find<QDateTimeEdit>("DateTimeEditEventStart");
  auto* End = Find<QDateTimeEdit>("DateTimeEditEventEnd");
  const QDateTime From(QDate(2026, 7, 1), QTime(15, 0)), To(QDate(2026, 7, 1), QTime(16, 0));
  Start->setDateTime(From);
  End->setDateTime(To);
  Click("CheckBoxEventAllDay");
  EXPECT_EQ(Field(Read(), "start"), "20260701");
  Click("CheckBoxEventAllDay");
  EXPECT_EQ(Start->dateTime(), From);
  EXPECT_EQ(End->dateTime(), To);
  const auto UTC = [](const QDateTime& T) {
    return T.toUTC().toString("yyyyMMdd'T'HHmmss'Z'").toStdString();
  };
  EXPECT_EQ(Field(Read(), "start"), UTC(From));

  // Moving the start by a day and two hours keeps the event an hour long.
  Start->setDateTime(From.addDays(1).addSecs(7200));
  EXPECT_EQ(End->dateTime(), To.addDays(1).addSecs(7200));
  EXPECT_FALSE(ErrorShown());
  End->setDateTime(Start->dateTime().addSecs(-60));
  ExpectError("The event cannot end before it starts!");
}

TEST_F(ActionPagesTest, DatesShowTheWholeYearNoSecondsAndStayWithinReadableYears) {
  ShowPage(EventPage);
  auto* Start = Find<QDateTimeEdit>("DateTimeEditEventStart");
  auto* End = Find<QDateTimeEdit>("DateTimeEditEventEnd");
  Start->setDateTime(QDateTime(QDate(2026, 7, 1), QTime(15, 0)));
  for (bool AllDay : {false, true}) {
    SCOPED_TRACE(AllDay);
    EXPECT_TRUE(Start->text().contains("2026")) << Start->text().toStdString();
    EXPECT_FALSE(Start->displayFormat().contains("ss")) << Start->displayFormat().toStdString();
    if (!AllDay)
      Click("CheckBoxEventAllDay");
  }
  End->setDate(QDate(9999, 12, 31));
  EXPECT_LE(End->date().year(), 9998);
  Start->setDate(QDate(1800, 1, 1));
  EXPECT_GE(Start->date().year(), 1900);
}

TEST_F(ActionPagesTest, TypingIntoADateShowsNoFieldLengthNote) {
  ShowPage(EventPage);
  auto* End = Find<QDateTimeEdit>("DateTimeEditEventEnd");
  End->setFocus();
  QToolTip::hideText();
  QTest::keyClick(End, Qt::Key_End);
  QTest::keyClick(End, Qt::Key_5);
  QTest::keyClick(End, Qt::Key_2);
  QTest::keyClick(End, Qt::Key_2);
  Settle();
  EXPECT_FALSE(QToolTip::text().contains("at most")) << QToolTip::text().toStdString();
}

TEST_F(ActionPagesTest, APastedPlaceFillsBothFields) {
  struct {
    const char* Pasted;
    const char* Latitude;
    const char* Longitude;
    const char* Why;
  } const Cases[] = {
      {"52.52, 13.40", "52.52", "13.40", "as maps copy it"},
      {"52.52 13.40", "52.52", "13.40", "a space between"},
      {" 52.5", " 52.5", "", "a single number stays where it is"},
      {"52,5", "52,5", "", "a decimal comma is no pair"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    Paste(LocationPage, "EditLongitude", "");
    Paste(LocationPage, "EditLatitude", QString::fromUtf8(Case.Pasted));
    EXPECT_EQ(Find<QLineEdit>("EditLatitude")->text().toStdString(), Case.Latitude);
    EXPECT_EQ(Find<QLineEdit>("EditLongitude")->text().toStdString(), Case.Longitude);
  }
  Paste(LocationPage, "EditLongitude", " 13.4 ");
  const TPhoneFields Fields = Read();
  EXPECT_EQ(Field(Fields, "latitude"), "52.5") << "surrounding spaces are no error";
  EXPECT_EQ(Field(Fields, "longitude"), "13.4");
}

TEST_F(ActionPagesTest, TheWindowOpensCentredAndFitsASmallScreen) {
  // Centred where it fits (this screen is narrower than the window), else at the edge.
  const QRect Area = Form.screen()->availableGeometry(), Frame = Form.frameGeometry();
  const auto Expected = [](int Start, int Room, int Size) {
    return Size <= Room ? Start + (Room - Size) / 2 : Start;
  };
  EXPECT_LE(std::abs(Frame.x() - Expected(Area.x(), Area.width(), Frame.width())), 2);
  EXPECT_LE(std::abs(Frame.y() - Expected(Area.y(), Area.height(), Frame.height())), 2);
  // 1024 × 600 less a title bar and a panel.
  for (int Page = 0; Page < Find<QTabWidget>("PageControl")->count(); ++Page) {
    SCOPED_TRACE(Page);
    ShowPage(Page);
    Settle();
    EXPECT_LE(Form.minimumSizeHint().width(), 1024);
    EXPECT_LE(Form.minimumSizeHint().height(), 600 - 60);
    EXPECT_LE(Form.height(), 600 - 60);
  }
}

TEST_F(ActionPagesTest, TheFieldsOfAPageLineUp) {
  const auto Left = [this](const char* Name) {
    QWidget* Field = Find<QWidget>(Name);
    return Field->mapTo(&Form, QPoint()).x();
  };
  ShowPage(WiFiPage);
  EXPECT_EQ(Left("EditWiFiSSID"), Left("ComboBoxWiFiSecurity"));
  EXPECT_EQ(Left("EditWiFiSSID"), Left("EditWiFiPassword"));
  ShowPage(EventPage);
  EXPECT_EQ(Left("EditEventSummary"), Left("DateTimeEditEventStart"));
}

// What "Print symbol…", accepted with a PDF file as the printer, puts on paper as text.
std::string PrintedText(QWidget* Window, const QString& Pdf) {
  QTimer::singleShot(100, [Pdf] {
    if (auto* Dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      // Qt's own dialog prints to a file when there is no printer; its name is typed.
      if (auto* Name = Dialog->findChild<QLineEdit*>("filename"))
        Name->setText(Pdf);
      Dialog->accept();
    }
  });
  Window->findChild<QAction*>("ActionPrintSymbol")->trigger(); // as the menu does
  QProcess Text;
  Text.start(PIXMARK_PDFTOTEXT, {Pdf, "-"});
  Text.waitForFinished();
  return Text.readAllStandardOutput().simplified().toStdString();
}

TEST_F(ActionPagesTest, PrintWritesWhatTheCodeIsNeverASecret) {
  QTemporaryDir Dir;
  ShowPage(WiFiPage);
  Type(Find<QLineEdit>("EditWiFiSSID"), "Café");
  Type(Find<QLineEdit>("EditWiFiPassword"), "geheim123");
  std::string Printed = PrintedText(&Form, Dir.filePath("wifi.pdf"));
  EXPECT_EQ(Printed, "Network: Café");
  EXPECT_EQ(Printed.find("geheim123"), std::string::npos);

  ShowPage(ContactPage);
  Type(Find<QLineEdit>("EditContactFirstName"), "Anna");
  Type(Find<QLineEdit>("EditContactLastName"), "Müller");
  EXPECT_EQ(PrintedText(&Form, Dir.filePath("contact.pdf")), "Anna Müller");

  ShowPage(EventPage);
  Type(Find<QLineEdit>("EditEventSummary"), "Sommerfest");
  Find<QDateTimeEdit>("DateTimeEditEventStart")->setDateTime({QDate(2026, 7, 1), QTime(18, 30)});
  Printed = PrintedText(&Form, Dir.filePath("event.pdf"));
  EXPECT_NE(Printed.find("Sommerfest"), std::string::npos) << Printed;
  EXPECT_NE(Printed.find("2026-07-01 18:30"), std::string::npos) << Printed;
  EXPECT_EQ(Printed.find("VEVENT"), std::string::npos);
}

// "Copy as command" gives a shell line that makes the very picture "Copy symbol" copies.
TEST_F(ActionPagesTest, TheCopiedCommandMakesTheSameSymbolBitForBit) {
  QTemporaryDir Dir;
  const auto Copied = [this](const char* Action) {
    Find<QAction>(Action)->trigger();
    return QApplication::clipboard()->mimeData();
  };
  const auto Compare = [&](const char* Why) {
    SCOPED_TRACE(Why);
    const QImage Window = qvariant_cast<QImage>(Copied("ActionCopySymbol")->imageData())
                              .convertToFormat(QImage::Format_RGB32);
    const QString Line = Copied("ActionCopyCommand")->text();
    ASSERT_TRUE(Line.startsWith("pixmark make ")) << Line.toStdString();
    QProcess Shell;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("PATH", QFileInfo(PIXMARK_PROGRAM).absolutePath() + ":" + Env.value("PATH"));
    Env.remove("DISPLAY");
    Shell.setProcessEnvironment(Env);
    Shell.setWorkingDirectory(Dir.path());
    Shell.start("sh", {"-c", Line + " -o copied.png --size 8 --quiet-zone 4"});
    ASSERT_TRUE(Shell.waitForFinished(60000));
    ASSERT_EQ(Shell.exitCode(), 0) << Shell.readAllStandardError().toStdString();
    const QImage Made = QImage(Dir.filePath("copied.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Made.size(), Window.size());
    EXPECT_TRUE(Made == Window) << Line.toStdString();
  };
  ShowPage(WiFiPage);
  Type(Find<QLineEdit>("EditWiFiSSID"), R"(Gäste 'n' "Co";\)");
  Type(Find<QLineEdit>("EditWiFiPassword"), "$(rm -rf ~)`x`");
  Click("CheckBoxWiFiHidden");
  Compare("quotes, shell syntax and a flag");
  Choose("ComboBoxECCLevel", 4);
  Compare("a fixed level");
  ShowPage(EventPage);
  Type(Find<QLineEdit>("EditEventSummary"), "Fest -- am See");
  auto* Description = Find<QPlainTextEdit>("MemoEventDescription");
  Type(Description, "zwei");
  QTest::keyClick(Description, Qt::Key_Return);
  Type(Description, "Zeilen");
  Compare("an event over two lines");
}

// Before its first paint the window holds only its first four pages; a page chosen then is
// built first, whole, with its kind's hint and its fields working.
TEST(LaterPagesTest, APageChosenBeforeTheFirstPaintIsBuiltWhole) {
  TPixmarkForm Form;
  ASSERT_FALSE(Form.PagesComplete());
  EXPECT_EQ(Form.findChild<QLineEdit*>("EditWiFiSSID"), nullptr);
  Form.findChild<QTabWidget*>("PageControl")->setCurrentIndex(WiFiPage);
  ASSERT_TRUE(Form.PagesComplete());
  EXPECT_EQ(Form.findChild<QLabel*>("LabelErrorText")->text(), "Type the network name");
  Form.findChild<QComboBox*>("ComboBoxWiFiSecurity")->setCurrentIndex(3);
  Form.findChild<QLineEdit*>("EditWiFiSSID")->setText("Café");
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  QApplication::processEvents();
  EXPECT_EQ(DecodeQR(Form.findChild<QWidget*>("PaintBoxQRcode")->grab().toImage(), false),
            "WIFI:T:nopass;S:Café;;");
}

// Building them after the first paint moves nothing that the window already shows.
TEST(LaterPagesTest, BuildingThemMovesNothingOnScreen) {
  TPixmarkForm Form;
  Form.show(); // laid out, not yet painted
  ASSERT_FALSE(Form.PagesComplete());
  const auto Shown = [&Form] {
    std::map<std::string, QRect> Places;
    for (QWidget* Widget : Form.findChildren<QWidget*>())
      if (Widget->isVisible())
        Places[Widget->objectName().toStdString()] = Widget->geometry();
    return Places;
  };
  const auto Before = Shown();
  Form.CompletePages();
  QApplication::processEvents();
  EXPECT_EQ(Shown(), Before);
  EXPECT_EQ(Form.size(), QSize(811, 409));
}

// The German catalogue installed before the window is built.
class GermanActionPagesTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(InstallCatalogueFile(PIXMARK_GERMAN_CATALOGUE)); }
  void TearDown() override { InstallCatalogue({}); }
};

TEST_F(GermanActionPagesTest, TheTabsAndMessagesAreGermanAndFit) {
  TPixmarkForm Form;
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  auto* Tabs = Form.findChild<QTabWidget*>("PageControl");
  ExpectTabsReadable(
      Tabs, {"Text", "URL", "SMS", "E-Mail", "WLAN", "Kontakt", "Anruf", "Standort", "Termin"});
  Tabs->setCurrentIndex(WiFiPage);
  EXPECT_EQ(Form.findChild<QLabel*>("LabelErrorText")->text(), "Netzwerknamen eingeben");
  EXPECT_EQ(Form.findChild<QComboBox*>("ComboBoxWiFiSecurity")->itemText(1), "nur WPA3");
}

} // namespace
