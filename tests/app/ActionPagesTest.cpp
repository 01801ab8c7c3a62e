// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Wi-Fi, contact, call, location and event pages, typed into as a user does and read
// off the paint box by ZXing's Java decoder and result parsers, as a phone reads them.
#include "WindowFixture.h"

#include "app/PasteLimit.h"

#include "support/PhoneReader.h"
#include "translation/LoadTranslations.h"
#include "translation/Translation.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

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

TEST_F(ActionPagesTest, WiFiChecksEachFieldAndReadsBackExactly) {
  ShowPage(WiFiPage);
  ExpectError("Please enter the name of the network!");
  Type(Find<QLineEdit>("EditWiFiSSID"), R"(Gäste;"WLAN":1,\)");
  ExpectError("A WPA password has 8 to 63 characters or 64 hexadecimal digits!");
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
  ExpectError("A WPA password has 8 to 63 characters or 64 hexadecimal digits!");
  Retype(Find<QLineEdit>("EditWiFiSSID"), "");
  ExpectError("Please enter the name of the network!");
}

TEST_F(ActionPagesTest, ContactNeedsANameAndReadsBackFieldByField) {
  ShowPage(ContactPage);
  ExpectError("Please enter a first name, a last name or an organisation!");
  Type(Find<QLineEdit>("EditContactOrganization"), "Müller, Söhne; Co");
  EXPECT_FALSE(ErrorShown());
  Type(Find<QLineEdit>("EditContactFirstName"), "Zoë");
  Type(Find<QLineEdit>("EditContactLastName"), R"(Dúbois; Jr, \III)");
  auto* Phone = Find<QLineEdit>("EditContactPhone");
  Type(Phone, "+49 (30) 123-45.67x");
  ExpectError(
      "Please enter the phone number with digits only (a leading + and spaces - . ( ) allowed)!");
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
  EXPECT_EQ(Field(Fields, "tel"), "+49 (30) 123-45.67");
  EXPECT_EQ(Field(Fields, "email"), "zoe@mueller.example");
  EXPECT_EQ(Field(Fields, "url"), "https://mueller.example/?a=1,2;b");
  EXPECT_EQ(Field(Fields, "address"), "Hauptstraße 1; Hof\n10115 Berlin, Deutschland");
  EXPECT_EQ(Field(Fields, "note"), "Allergien: keine,\nC:\\Temp; 日本語");
}

TEST_F(ActionPagesTest, CallAndLocationCheckTheirFields) {
  ShowPage(CallPage);
  ExpectError(
      "Please enter the number to call with digits only (a leading + and spaces - . ( ) allowed)!");
  Type(Find<QLineEdit>("EditCallNumber"), "+49 (30) 123-45.67");
  EXPECT_EQ(Field(Read(), "number"), "+49301234567");

  ShowPage(LocationPage);
  const QString Latitude = "Please enter the latitude in degrees from -90 to 90, such as 52.5163!";
  const QString Longitude =
      "Please enter the longitude in degrees from -180 to 180, such as 13.3777!";
  ExpectError(Latitude);
  auto* Lat = Find<QLineEdit>("EditLatitude");
  Type(Lat, "-90,5");
  ExpectError(Latitude);
  Retype(Lat, "-33,86881971234");
  ExpectError(Longitude);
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

TEST_F(ActionPagesTest, PastedMegabytesGetTheirUsualAnswer) {
  const QString Megabyte = QString("a\\,;").repeated(1 << 18);
  Paste(WiFiPage, "EditWiFiSSID", "n");
  Paste(WiFiPage, "EditWiFiPassword", Megabyte);
  ExpectError("A WPA password has 8 to 63 characters or 64 hexadecimal digits!");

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
  ExpectTabsReadable(Tabs,
                     {"Text", "URL", "SMS", "E-Mail", "WLAN", "Kontakt", "Anruf", "Ort", "Termin"});
  Tabs->setCurrentIndex(WiFiPage);
  EXPECT_EQ(Form.findChild<QLabel*>("LabelErrorText")->text(),
            "Bitte den Namen des Netzwerks eingeben!");
  EXPECT_EQ(Form.findChild<QComboBox*>("ComboBoxWiFiSecurity")->itemText(1), "nur WPA3");
}

} // namespace
