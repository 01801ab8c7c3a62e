// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "app/PasteLimit.h"
#include "app/WindowTexts.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolTip>

namespace {

class BadInputTest : public WindowTest {};

// Every text field with its page.
const std::pair<int, const char*> Fields[] = {{0, "MemoPlainText"},     {1, "EditHTTP"},
                                              {1, "EditGooglePlay"},    {2, "EditPhoneNumber"},
                                              {2, "MemoSMSText"},       {3, "EditEMailAdressMain"},
                                              {3, "EditEMailAdressCC"}, {3, "EditEMailAdressBCC"},
                                              {3, "EditEMailSubject"},  {3, "MemoEMailText"}};

QString FieldText(QWidget* Field) {
  if (auto* Edit = qobject_cast<QLineEdit*>(Field))
    return Edit->text();
  return qobject_cast<QPlainTextEdit*>(Field)->toPlainText();
}

QString CutNotice(qsizetype Kept, qsizetype Offered) {
  return LoadResString(Pixmark_Main::string_pastecut)
      .arg(QLocale().toString(Kept), QLocale().toString(Offered));
}

TEST_F(BadInputTest, AHugePasteIsCutToWhatTheFieldKeepsAndSaysSo) {
  const QString Smiles = "a" + QString::fromUtf8("\U0001F600").repeated(110000);
  const struct {
    const char* Why;
    QString Text;
    qsizetype Kept;
  } Pastes[] = {
      {"10 MB on one line", QString(10 << 20, 'a'), MaxFieldBytes},
      {"220 K units of emoji, four bytes each: the cut splits no pair", Smiles,
       1 + 2 * ((MaxFieldBytes - 1) / 4)},
      {"100,000 combining marks on one letter", "a" + QString(100000, QChar(0x301)),
       1 + MaxMarksInARow},
      {"what fits is kept whole", "12345", 5},
  };
  for (const auto& [Page, Name] : Fields)
    for (const auto& Case : Pastes) {
      SCOPED_TRACE(std::string(Name) + ": " + Case.Why);
      QWidget* Field = Find<QWidget>(Name);
      // A tip of our own first, which only a notice replaces.
      QToolTip::showText(Field->mapToGlobal(QPoint()), "before", Field);
      QElapsedTimer Clock;
      Clock.start();
      Paste(Page, Name, Case.Text);
      EXPECT_LT(Clock.elapsed(), 3000) << "milliseconds to take the paste";
      EXPECT_EQ(FieldText(Field), Case.Text.left(Case.Kept));
      EXPECT_TRUE(QToolTip::isVisible());
      EXPECT_EQ(QToolTip::text(), Case.Kept < Case.Text.size()
                                      ? CutNotice(Case.Kept, Case.Text.size())
                                      : QString("before"));
      Retype(Field, "12");
      EXPECT_EQ(FieldText(Field), "12");
    }
}

TEST_F(BadInputTest, ALineEditKeepsItsLimitWhateverWayTextArrives) {
  Find<QTabWidget>("PageControl")->setCurrentIndex(3);
  auto* Subject = Find<QLineEdit>("EditEMailSubject");
  Subject->setFocus();
  const struct {
    const char* Why;
    QString Text;
    QString Kept;
    QString Notice;
  } Cases[] = {
      {"a megabyte from the context menu's paste", QString(1 << 20, 'x'),
       QString(MaxFieldLength, 'x'),
       LoadResString(Pixmark_Main::string_fieldfull).arg(QLocale().toString(MaxFieldLength))},
      {"two-byte letters past the bytes a field holds, from the context menu",
       QString(5000, QChar(0xE9)), QString(MaxFieldBytes / 2, QChar(0xE9)),
       CutNotice(MaxFieldBytes / 2, 5000)},
      {"a pile of marks from the context menu's paste", "ab" + QString(1000, QChar(0x301)),
       "ab" + QString(MaxMarksInARow, QChar(0x301)), CutNotice(2 + MaxMarksInARow, 1002)},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QToolTip::showText(Subject->mapToGlobal(QPoint()), "before", Subject);
    Subject->clear();
    QApplication::clipboard()->setText(Case.Text);
    QMetaObject::invokeMethod(Subject, "paste");
    EXPECT_EQ(Subject->text(), Case.Kept);
    EXPECT_EQ(QToolTip::text(), Case.Notice);
  }
  Subject->setText(QString(MaxFieldLength, 'x'));
  QTest::keyClicks(Subject, "more");
  EXPECT_EQ(Subject->text().size(), MaxFieldLength) << "typing stops at the limit too";
}

TEST_F(BadInputTest, LongNumbersAndAddressesGetTheirUsualAnswer) {
  Paste(2, "EditPhoneNumber", QString(100000, '7'));
  EXPECT_EQ(Shown(), std::nullopt) << "only digits: a valid number, too long for a symbol";
  // The field keeps 8,192 bytes; the largest start that fits counts "smsto:" too.
  EXPECT_EQ(
      ErrorText(),
      "The text is too long for a QR code: 8199 bytes, of which at most 7070 fit at level L.");
  Paste(3, "EditEMailAdressMain", QString("@.").repeated(50000));
  EXPECT_EQ(ErrorText(), "Please insert a valid email address!");
  Paste(3, "EditEMailAdressMain", QString("a") + QString("@.").repeated(4000) + "bb@cc.dd");
  EXPECT_TRUE(QString::fromStdString(ErrorText()).startsWith("The text is too long"))
      << "the address passes; only its size stops the symbol";
}

} // namespace
