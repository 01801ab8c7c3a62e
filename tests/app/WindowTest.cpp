// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "barcode/BarcodeQR.h"
#include "support/LibraryCalls.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

namespace {

const std::string StartupText = "Pixmark Version 0.1.0\r\n"
                                "Copyright (C) 2026 the Pixmark authors\r\n"
                                "Homepage: https://pixmark.example.org\r\n"
                                "Contact: pixmark@example.org";
const std::string PhoneMessage = "Please enter only digits as phone number! (prefix + allowed)";
const std::string MailMessage = "Please insert a valid email address!";
const std::string CCMessage = "Please insert a valid email address as cc:!";
const std::string BCCMessage = "Please insert a valid email address as bcc:!";

enum { TextPage, URLPage, SMSPage, MailPage };

TEST_F(WindowTest, StartsWithTheStartupSymbolAndTheStoredTexts) {
  // The input side is 360 wide as stored, or as wide as the nine tabs need.
  const int InputSide = Find<QWidget>("Panel1")->width();
  EXPECT_GE(InputSide, 360);
  EXPECT_EQ(Find<QWidget>("PaintBoxQRcode")->size(), QSize(811 - 5 - InputSide, 409));
  EXPECT_EQ(Form.size(), QSize(811, 409));
  EXPECT_EQ(Form.windowTitle(), "Pixmark");
  EXPECT_TRUE(Form.windowIcon().availableSizes().contains(QSize(64, 64)));
  EXPECT_EQ(Shown(), StartupText);
  EXPECT_TRUE(Find<QPlainTextEdit>("MemoPlainText")
                  ->toPlainText()
                  .startsWith("Pixmark Version 0.2.0.0\nCopyright (C) 2026 the Pixmark authors\n"));
  EXPECT_FALSE(ErrorShown());
  EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), TextPage);
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonHTTP")->isChecked());
  for (const char* Name : {"EditHTTP", "EditGooglePlay", "EditPhoneNumber", "EditEMailAdressMain",
                           "EditEMailAdressCC", "EditEMailAdressBCC", "EditEMailSubject"})
    EXPECT_TRUE(Find<QLineEdit>(Name)->text().isEmpty()) << Name;

  auto* Levels = Find<QComboBox>("ComboBoxECCLevel");
  const QStringList Expected = {"adjust error correction level automatically",
                                "ECC-level L / 7% of codewords can be restored",
                                "ECC-level M / 15% of codewords can be restored",
                                "ECC-level Q / 25% of codewords can be restored",
                                "ECC-level H / 30% of codewords can be restored"};
  ASSERT_EQ(Levels->count(), 5);
  for (int I = 0; I < 5; ++I)
    EXPECT_EQ(Levels->itemText(I), Expected[I]);
  EXPECT_EQ(Levels->currentIndex(), 0);

  TBarcodeQR Reference;
  Reference.SetText(StartupText);
  QImage Scratch(10, 10, QImage::Format_RGB32);
  QPainter Painter(&Scratch);
  Reference.Draw(Painter, {0, 0, 10, 10});
  const char Letters[] = " LMQH";
  EXPECT_EQ(LevelLetter(), QString(QLatin1Char(Letters[Reference.GetUsedECCLevel()])));
}

TEST_F(WindowTest, TheLevelLetterFollowsTheAutomaticChoiceOnly) {
  auto* Memo = Find<QPlainTextEdit>("MemoPlainText");
  Retype(Memo, "A");
  EXPECT_EQ(Shown(), "A");
  EXPECT_EQ(LevelLetter(), "H");
  Retype(Memo, "abcdefghijklmnopqrstuvwx");
  EXPECT_EQ(LevelLetter(), "M");

  auto* Levels = Find<QComboBox>("ComboBoxECCLevel");
  Levels->setFocus();
  QTest::keyClick(Levels, Qt::Key_Down);
  ASSERT_EQ(Levels->currentIndex(), 1);
  EXPECT_EQ(Shown(), "abcdefghijklmnopqrstuvwx");
  EXPECT_EQ(LevelLetter(), "");
  QTest::keyClick(Levels, Qt::Key_Up);
  EXPECT_EQ(LevelLetter(), "M");

  Retype(Memo, "");
  EXPECT_EQ(Shown(), std::nullopt);
  EXPECT_EQ(LevelLetter(), "");
  Retype(Memo, QString(3000, 'x'));
  EXPECT_EQ(Shown(), std::nullopt);
  EXPECT_EQ(LevelLetter(), "") << "no symbol, no letter";
  EXPECT_EQ(
      ErrorText(),
      "The text is too long for a QR code: 3000 bytes, of which at most 2953 fit at level L.");
  Levels->setFocus();
  QTest::keyClick(Levels, Qt::Key_End);
  QTest::keyClicks(Memo, "x");
  EXPECT_EQ(
      ErrorText(),
      "The text is too long for a QR code: 3001 bytes, of which at most 1273 fit at level H.");
  QTest::keyClick(Memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Memo, "fits");
  EXPECT_EQ(Shown(), "fits");
  EXPECT_FALSE(ErrorShown());
}

TEST_F(WindowTest, TheMemoJoinsItsLinesWithCRLF) {
  auto* Memo = Find<QPlainTextEdit>("MemoPlainText");
  Retype(Memo, "one");
  QTest::keyClick(Memo, Qt::Key_Return);
  QTest::keyClicks(Memo, QString::fromUtf8("zwei\u00A0drei"));
  EXPECT_EQ(Shown(), "one\r\nzwei\u00A0drei");
  QTest::keyClick(Memo, Qt::Key_Return);
  EXPECT_EQ(Shown(), "one\r\nzwei\u00A0drei\r\n");
}

TEST_F(WindowTest, NoSymbolWhileThePhoneNumberIsRejected) {
  ShowPage(SMSPage);
  EXPECT_EQ(ErrorText(), "Type the phone number") << "an untouched page says what it needs";
  EXPECT_EQ(Shown(), std::nullopt);
  auto* Phone = Find<QLineEdit>("EditPhoneNumber");
  QTest::keyClicks(Phone, "0170 FLOWERS");
  EXPECT_TRUE(ErrorShown());
  QTest::keyClicks(Find<QPlainTextEdit>("MemoSMSText"), "Bin gleich da");
  EXPECT_TRUE(ErrorShown()) << "typing the message keeps the rejection";
  EXPECT_EQ(Shown(), std::nullopt) << "never smsto:000:...";
  Retype(Phone, " +491701234567 ");
  EXPECT_FALSE(ErrorShown()) << "pasted spaces around the number are no error";
  EXPECT_EQ(Shown(), "smsto:+491701234567:Bin gleich da");
  Retype(Phone, "+49 (0)170 123-4567");
  EXPECT_FALSE(ErrorShown()) << "written as the Call page takes it";
  EXPECT_EQ(Shown(), "smsto:+491701234567:Bin gleich da") << "the digits and the leading plus";
  Retype(Phone, "");
  EXPECT_EQ(ErrorText(), PhoneMessage);
  EXPECT_EQ(Shown(), std::nullopt);
}

TEST_F(WindowTest, TheFirstRejectedAddressFieldNamesItselfAndHidesTheSymbol) {
  ShowPage(MailPage);
  EXPECT_EQ(ErrorText(), "Type the e-mail address") << "an untouched page says what it needs";
  EXPECT_EQ(Shown(), std::nullopt);
  const struct {
    const char* Field;
    const char* Typed;
    std::optional<std::string> Symbol; // nullopt: the red line with Message
    std::string Message;
    const char* Why;
  } Steps[] = {
      {"EditEMailAdressMain", "max@examplecom", {}, MailMessage, "no dot after the @"},
      {"EditEMailSubject", "Hallo", {}, MailMessage, "the subject lifts no rejection"},
      {"EditEMailAdressMain", "max@example.com", "mailto:max@example.com?subject=Hallo", {}, ""},
      {"EditEMailAdressCC", "x", {}, CCMessage, "cc has its own wording"},
      {"MemoEMailText", "a b", {}, CCMessage, "the body lifts no rejection"},
      {"EditEMailAdressBCC", "?", {}, CCMessage, "the first failing field is named"},
      {"EditEMailAdressCC", "", {}, BCCMessage, "bcc has its own wording"},
      {"EditEMailAdressBCC",
       "bb@cc.de",
       "mailto:max@example.com?subject=Hallo&bcc=bb@cc.de&body=a%20b",
       {},
       "an empty cc passes"},
      {"EditEMailAdressMain",
       " max@example.com ",
       "mailto:max@example.com?subject=Hallo&bcc=bb@cc.de&body=a%20b",
       {},
       "pasted spaces around an address are no error and not written"},
  };
  for (const auto& Step : Steps) {
    SCOPED_TRACE(std::string(Step.Field) + " <- " + Step.Typed + ": " + Step.Why);
    Retype(Find<QWidget>(Step.Field), Step.Typed);
    EXPECT_EQ(Shown(), Step.Symbol);
    EXPECT_EQ(ErrorShown(), !Step.Symbol);
    if (!Step.Symbol) {
      EXPECT_EQ(ErrorText(), Step.Message);
    }
  }
}

TEST_F(WindowTest, TheTypedEditChoosesTheAddressKind) {
  ShowPage(URLPage);
  EXPECT_EQ(Shown(), std::nullopt) << "no bare http://";
  QTest::keyClicks(Find<QLineEdit>("EditHTTP"), "example.org");
  EXPECT_EQ(Shown(), "http://example.org");
  QTest::keyClicks(Find<QLineEdit>("EditGooglePlay"), "org.example.app");
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonGooglePlay")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioButtonHTTP")->isChecked());
  EXPECT_EQ(Shown(), "market://details?id=org.example.app");
  auto* Web = Find<QRadioButton>("RadioButtonHTTP");
  QTest::mouseClick(Web, Qt::LeftButton, {}, QPoint(8, Web->height() / 2));
  EXPECT_TRUE(Web->isChecked());
  EXPECT_EQ(Shown(), "http://example.org");
}

TEST_F(WindowTest, TabsAndLevelsMoveBetweenTheDisplays) {
  auto* Error = Find<QLabel>("LabelErrorText");
  auto* Panel = Find<QWidget>("Panel1");
  EXPECT_EQ(Panel->height(), 409);

  ShowPage(SMSPage);
  QTest::keyClicks(Find<QLineEdit>("EditPhoneNumber"), "x");
  ASSERT_TRUE(ErrorShown());
  QApplication::processEvents();
  EXPECT_EQ(Error->geometry(), QRect(0, 391, 811, 18));
  EXPECT_EQ(Panel->height(), 391) << "the error line moves the bottom edges";
  EXPECT_EQ(Error->palette().color(QPalette::WindowText), QColor(Qt::red));

  QTest::keyClicks(Find<QLineEdit>("EditPhoneNumber"), "y");
  EXPECT_EQ(ErrorText(), PhoneMessage);
  ShowPage(MailPage);
  QTest::keyClicks(Find<QLineEdit>("EditEMailAdressMain"), "z");
  EXPECT_EQ(ErrorText(), MailMessage) << "the second rejection's message stays";

  // A level change during the error keeps it; the level applies at the next symbol.
  auto* Levels = Find<QComboBox>("ComboBoxECCLevel");
  Levels->setFocus();
  QTest::keyClick(Levels, Qt::Key_End);
  EXPECT_TRUE(ErrorShown());
  EXPECT_EQ(Shown(), std::nullopt);

  ShowPage(TextPage);
  EXPECT_FALSE(ErrorShown());
  QApplication::processEvents();
  EXPECT_EQ(Panel->height(), 409);
  EXPECT_EQ(Shown(), "Pixmark Version 0.2.0.0\r\nCopyright (C) 2026 the Pixmark authors\r\n"
                     "Homepage: https://pixmark.example.org\r\nContact: pixmark@example.org");
  EXPECT_EQ(LevelLetter(), "");

  ShowPage(SMSPage);
  EXPECT_EQ(ErrorText(), PhoneMessage) << "back on a rejected page, its rejection again";
  EXPECT_EQ(Shown(), std::nullopt);
  ShowPage(URLPage);
  EXPECT_EQ(ErrorText(), "Type the website's address");
}

TEST_F(WindowTest, TabLeavesTheMemosAndAClickedSymbolTakesCtrlC) {
  auto* Memo = Find<QPlainTextEdit>("MemoPlainText");
  Retype(Memo, "tab");
  QTest::keyClick(Memo, Qt::Key_Tab);
  EXPECT_FALSE(Memo->hasFocus());
  EXPECT_EQ(Memo->toPlainText(), "tab") << "no tab character typed";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(Memo->hasFocus());

  QWidget* Box = Find<QWidget>("PaintBoxQRcode");
  QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(60, 60));
  EXPECT_TRUE(Box->hasFocus());
  QApplication::clipboard()->setText("before");
  QTest::keyClick(Box, Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
  EXPECT_EQ(
      DecodeQR(qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData()), false),
      "tab");
}

TEST_F(WindowTest, TheWindowKeepsRoomForTheLargestSymbol) {
  auto* Memo = Find<QPlainTextEdit>("MemoPlainText");
  Memo->setPlainText(QString(2953, 'a'));
  Form.resize(50, 50);
  Find<QSplitter>("Splitter")->setSizes({2000, 0});
  QApplication::processEvents();
  QWidget* Box = Find<QWidget>("PaintBoxQRcode");
  EXPECT_GE(std::min(Box->width(), Box->height()), 177 + 40);
  EXPECT_EQ(Shown(), std::string(2953, 'a'));
}

TEST_F(WindowTest, TheSplitterGivesThePaintBoxTheWidthItFrees) {
  auto* Splitter = Find<QSplitter>("Splitter");
  EXPECT_EQ(Splitter->handleWidth(), 5);
  Splitter->setSizes({300, 506});
  QApplication::processEvents();
  EXPECT_EQ(Find<QWidget>("PaintBoxQRcode")->width(), 506);
  EXPECT_EQ(Shown(), StartupText);
}

} // namespace

namespace {

TEST_F(WindowTest, KeystrokesThatPileUpBeforeAPaintCostOnePaint) {
  auto* Memo = Find<QPlainTextEdit>("MemoPlainText");
  Retype(Memo, "");
  QApplication::processEvents();
  LibraryCalls() = {};
  QTest::keyClicks(Memo, "ten letters");
  EXPECT_EQ(LibraryCalls().Encodes, 0) << "handlers only store the payload";
  QApplication::processEvents();
  EXPECT_EQ(LibraryCalls().Encodes, 1) << "one automatic climb for all the keystrokes";
  EXPECT_EQ(LibraryCalls().Probes, 4);
  EXPECT_EQ(LibraryCalls().Live, 0);
}

} // namespace
