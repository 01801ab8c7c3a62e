// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What people paste, leave empty and read in, typed into the real window: the quiet word
// of an untouched page, the red line from the first character, addresses with spaces
// around them, network names no access point has, old business cards.
#include "WindowFixture.h"

#include "content/Kinds.h"
#include "support/CodePictures.h"
#include "support/RecordingBrowser.h"
#include "support/ScopedEnv.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace {

enum { TextPage, URLPage, SMSPage, MailPage, WiFiPage, ContactPage };

const std::string PhoneMessage = "Please enter only digits as phone number! (prefix + allowed)";
const std::string MailMessage = "Please insert a valid email address!";
const std::string SSIDBytes =
    "A network name has at most 32 bytes (an accented letter takes two, an emoji four)!";
// 32 bytes in UTF-8: sixteen letters of two bytes each.
const QString SSID32 = QString::fromUtf8("ÄäÖöÜüÉéÈèÀàÇçÑñ");

std::string PayloadOf(const char* Kind, const TFieldValues& Values) {
  const TComposed Composed = Compose(*FindKind(Kind), Values);
  EXPECT_TRUE(Composed.Ok()) << Kind;
  return Composed.Payload;
}

// The line under the input side: its text, and whether it is red (else a quiet hint).
struct TNote {
  std::string Text;
  bool Red = false;
  bool operator==(const TNote& Other) const { return Text == Other.Text && Red == Other.Red; }
};
std::ostream& operator<<(std::ostream& Out, const TNote& Note) {
  return Out << (Note.Red ? "red: " : "quiet: ") << Note.Text;
}
TNote Quiet(const std::string& Text) {
  return {Text, false};
}
TNote Red(const std::string& Text) {
  return {Text, true};
}

class FieldPagesTest : public WindowTest {
protected:
  TNote Note() {
    Settle();
    auto* Label = Find<QLabel>("LabelErrorText");
    return {Label->isVisible() ? Label->text().toStdString() : std::string(),
            Label->styleSheet().contains("ff0000")};
  }
  // Reads the picture as a file dropped onto the window, and waits for its page.
  void Read(const QImage& Picture) {
    const QString Path = Folder.filePath("code.png");
    ASSERT_TRUE(Picture.save(Path));
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Path)});
    DropToRead(Data);
  }

  QTemporaryDir Folder;
};

TEST_F(FieldPagesTest, SMSAndMailPagesSayQuietlyWhatTheyNeedUntilTypedInto) {
  ShowPage(SMSPage);
  EXPECT_EQ(Note(), Quiet("Type the phone number")) << "nothing typed yet";
  EXPECT_EQ(Shown(), std::nullopt);
  QTest::keyClicks(Find<QPlainTextEdit>("MemoSMSText"), "Bin gleich da");
  EXPECT_EQ(Note(), Quiet("Type the phone number")) << "the message does not touch the number";
  auto* Phone = Find<QLineEdit>("EditPhoneNumber");
  QTest::keyClicks(Phone, "x");
  EXPECT_EQ(Note(), Red(PhoneMessage)) << "the first character typed";
  QTest::keyClick(Phone, Qt::Key_Backspace);
  EXPECT_EQ(Note(), Red(PhoneMessage)) << "typed into, then left empty";
  QTest::keyClicks(Phone, "+491701234567");
  EXPECT_EQ(Shown(), "smsto:+491701234567:Bin gleich da");

  ShowPage(MailPage);
  EXPECT_EQ(Note(), Quiet("Type the e-mail address"));
  EXPECT_EQ(Shown(), std::nullopt);
  QTest::keyClicks(Find<QLineEdit>("EditEMailSubject"), "Hallo");
  EXPECT_EQ(Note(), Quiet("Type the e-mail address"));
  auto* To = Find<QLineEdit>("EditEMailAdressMain");
  QTest::keyClicks(To, "a");
  EXPECT_EQ(Note(), Red(MailMessage));
  QTest::keyClicks(To, "@t.co");
  EXPECT_EQ(Shown(), "mailto:a@t.co?subject=Hallo") << "one letter before @ and between @ and .";
  Retype(To, "me@x.com");
  EXPECT_EQ(Shown(), "mailto:me@x.com?subject=Hallo");
  Retype(Find<QLineEdit>("EditEMailAdressCC"), "info@t.co");
  EXPECT_EQ(Shown(), "mailto:me@x.com?subject=Hallo&cc=info@t.co");

  ShowPage(SMSPage);
  EXPECT_EQ(Shown(), "smsto:+491701234567:Bin gleich da") << "each page keeps what it was given";
}

TEST_F(FieldPagesTest, AnEmptyAddressOrTextIsARequiredField) {
  ShowPage(URLPage);
  EXPECT_EQ(Note(), Quiet("Type the website's address")) << "no http:// code";
  EXPECT_EQ(Shown(), std::nullopt);
  auto* Web = Find<QLineEdit>("EditHTTP");
  QTest::keyClicks(Web, " ");
  EXPECT_EQ(Note(), Red("Please enter the website's address or a Google Play app!"))
      << "a space is no address";
  QTest::keyClicks(Web, "example.org");
  EXPECT_EQ(Shown(), "http://example.org");

  auto* Store = Find<QRadioButton>("RadioButtonGooglePlay");
  QTest::mouseClick(Store, Qt::LeftButton, {}, QPoint(8, Store->height() / 2));
  ASSERT_TRUE(Store->isChecked());
  EXPECT_EQ(Note(), Quiet("Type the app's package name")) << "the chosen row says what it needs";
  EXPECT_EQ(Shown(), std::nullopt);
  auto* App = Find<QLineEdit>("EditGooglePlay");
  QTest::keyClicks(App, "org.example.app");
  EXPECT_EQ(Shown(), "market://details?id=org.example.app");
  Retype(App, "");
  EXPECT_EQ(Note(), Red("Please enter the app's package name, such as org.example.app!"));

  ShowPage(TextPage);
  Retype(Find<QPlainTextEdit>("MemoPlainText"), "");
  EXPECT_EQ(Note(), Red("Please enter the text!")) << "no empty symbol";
  EXPECT_EQ(Shown(), std::nullopt);
  EXPECT_FALSE(Find<QWidget>("ButtonQRcodeSave")->isEnabled());
}

TEST_F(FieldPagesTest, SpacesAroundAPastedAddressAreNoPartOfIt) {
  TRecordingBrowser Browser;
  TScopedEnv Variable("BROWSER", Browser.Script.toUtf8());
  const struct {
    const char* Field;
    QString Pasted;
    std::string Payload;
  } Cases[] = {
      {"EditHTTP", "  https://example.org  ", "https://example.org"},
      {"EditHTTP", QString(QChar(0x00A0)) + "https://example.org/a b\t",
       "https://example.org/a%20b"},
      {"EditHTTP", "example.org ", "http://example.org"},
      {"EditGooglePlay", " org.example.app" + QString(QChar(0x00A0)),
       "market://details?id=org.example.app"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Pasted.toStdString());
    Paste(URLPage, Case.Field, Case.Pasted);
    EXPECT_EQ(Shown(), Case.Payload);
    QTest::mouseClick(Find<QPushButton>("ButtonOpenURL"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Browser.Recorded(), QStringList{QString::fromStdString(Case.Payload)})
        << "test URL opens what the code holds";
  }
  Paste(URLPage, "EditHTTP", " \t");
  EXPECT_FALSE(Find<QPushButton>("ButtonOpenURL")->isEnabled()) << "no address to test";
  QTest::mouseClick(Find<QPushButton>("ButtonOpenURL"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Browser.Recorded(), QStringList()) << "nothing opened, not even http://";

  Paste(ContactPage, "EditContactFirstName", "Ann");
  Paste(ContactPage, "EditContactURL", " https://ann.example\t");
  EXPECT_EQ(Shown(), PayloadOf("contact", {{"first-name", "Ann"}, {"url", "https://ann.example"}}));
}

// The first four pages compose through their own content objects; they must say exactly
// what the command line's kinds say for the same fields, one field after the other.
TEST_F(FieldPagesTest, TheFirstPagesAgreeWithTheirKinds) {
  const QString Em(QChar(0x2003)), NoBreak(QChar(0x00A0));
  const struct {
    int Page;
    const char* Widget;
    const char* Key;
    QString Pasted;
    const char* Why;
  } Cases[] = {
      {SMSPage, "EditPhoneNumber", "phone", Em + "+49170", "an em space is no space to trim"},
      {SMSPage, "EditPhoneNumber", "phone", " +49170" + NoBreak, "spaces around go"},
      {SMSPage, "MemoSMSText", "message", " a\nb ", "the message as typed"},
      {MailPage, "EditEMailAdressMain", "to", "x@y.z\t", "a tab after the address goes"},
      {MailPage, "EditEMailAdressCC", "cc", "nope", "a copy address is checked"},
      {MailPage, "EditEMailSubject", "subject", " Hi ", "the subject keeps the copy's fault"},
      {MailPage, "EditEMailAdressBCC", "bcc", "b@c.d", "the copy's fault still comes first"},
      {MailPage, "EditEMailAdressCC", "cc", "", "an empty copy address passes"},
      {MailPage, "MemoEMailText", "body", "1+1=2", "the body escaped"},
      {TextPage, "MemoPlainText", "text", QString(QChar(0x3000)), "any text but none"},
  };
  const char* const KindOfPage[] = {"text", "url", "sms", "email"};
  std::map<int, TFieldValues> Values;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const QString& Pasted = Case.Pasted;
    Paste(Case.Page, Case.Widget, Pasted);
    if (Pasted.isEmpty())
      Retype(Find<QWidget>(Case.Widget), Pasted); // an empty paste keeps what was there
    Values[Case.Page][Case.Key] = Pasted.toStdString();
    const TComposed Composed = Compose(*FindKind(KindOfPage[Case.Page]), Values[Case.Page]);
    if (Composed.Ok()) {
      EXPECT_EQ(Shown(), Composed.Payload);
    } else {
      EXPECT_EQ(Note(), Red(Composed.Message.Text));
      EXPECT_EQ(Shown(), std::nullopt);
    }
  }
}

TEST_F(FieldPagesTest, NetworkNamesOver32BytesGetTheRedLine) {
  Paste(WiFiPage, "EditWiFiSSID", SSID32);
  Paste(WiFiPage, "EditWiFiPassword", "longenough");
  EXPECT_EQ(Shown(),
            PayloadOf("wifi", {{"ssid", SSID32.toStdString()}, {"password", "longenough"}}));
  auto* SSID = Find<QLineEdit>("EditWiFiSSID");
  SSID->setFocus();
  QTest::keyClick(SSID, Qt::Key_End);
  QTest::keyClicks(SSID, "x");
  EXPECT_EQ(Note(), Red(SSIDBytes)) << "33 bytes in 17 letters";
  EXPECT_EQ(Shown(), std::nullopt);

  // A code that another generator made with such a name opens with its whole name and
  // the red line that says why no symbol is shown.
  const std::string Long = (SSID32 + "xy").toStdString();
  Read(QRPicture("WIFI:T:WPA;S:" + Long + ";P:longenough;;"));
  EXPECT_EQ(ShownKind(), "wifi");
  EXPECT_EQ(PageField("wifi", "ssid"), Long);
  EXPECT_EQ(Note(), Red(SSIDBytes));
}

TEST_F(FieldPagesTest, ABizCardOpensOnTheContactPage) {
  Read(QRPicture("BIZCARD:N:Sean;X:Owen;T:Software Engineer;C:Google;"
                 "A:76 9th Avenue, New York, NY 10011;B:+12125551212;E:srowen@example.org;;"));
  EXPECT_EQ(ShownKind(), "contact");
  const TFieldValues Expected = {
      {"first-name", "Sean"},     {"last-name", "Owen"},
      {"organization", "Google"}, {"address", "76 9th Avenue, New York, NY 10011"},
      {"phone", "+12125551212"},  {"email", "srowen@example.org"}};
  for (const auto& [Key, Value] : Expected)
    EXPECT_EQ(PageField("contact", Key.c_str()), Value) << Key;
  EXPECT_EQ(Note(), Quiet("Read: Contact Sean Owen. Not kept on this page: BIZCARD field T."));
  EXPECT_EQ(Shown(), PayloadOf("contact", Expected)) << "the page makes the card";
}

} // namespace
