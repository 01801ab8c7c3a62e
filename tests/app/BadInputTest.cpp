#include "WindowFixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Pastes Text into the field named Name on page Page.
class BadInputTest : public WindowTest {
protected:
  void Paste(int Page, const char* Name, const QString& Text) {
    Find<QTabWidget>("PageControl")->setCurrentIndex(Page);
    QWidget* Field = Find<QWidget>(Name);
    QApplication::clipboard()->setText(Text);
    Field->setFocus();
    QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Field, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
  }
};

TEST_F(BadInputTest, AMegabyteInAMemoKeepsItsTextAndDrawsNothing) {
  const QString Megabyte(1 << 20, 'a');
  // The checked fields pass, so only the size can keep the symbol away.
  Paste(2, "EditPhoneNumber", "123");
  Paste(3, "EditEMailAdressMain", "ab@cd.ef");
  for (const auto& [Page, Name] : {std::pair{0, "MemoPlainText"}, std::pair{2, "MemoSMSText"},
                                   std::pair{3, "MemoEMailText"}}) {
    SCOPED_TRACE(Name);
    Paste(Page, Name, Megabyte);
    EXPECT_EQ(Find<QPlainTextEdit>(Name)->toPlainText().size(), Megabyte.size());
    EXPECT_EQ(Shown(), std::nullopt) << "no symbol holds a megabyte";
    EXPECT_TRUE(
        QString::fromStdString(ErrorText()).startsWith("The text is too long for a QR code: 10"))
        << "1048576+";
    QTest::keyClick(Find<QWidget>(Name), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Find<QWidget>(Name), "ok");
    EXPECT_TRUE(Shown().has_value());
  }
}

TEST_F(BadInputTest, LongNumbersAndAddressesGetTheirUsualAnswer) {
  Paste(2, "EditPhoneNumber", QString(100000, '7'));
  EXPECT_EQ(Shown(), std::nullopt) << "only digits: a valid number, too long for a symbol";
  // The field keeps 32,767 characters; the largest start that fits counts "smsto:" too.
  EXPECT_EQ(
      ErrorText(),
      "The text is too long for a QR code: 32774 bytes, of which at most 7070 fit at level L.");
  Paste(3, "EditEMailAdressMain", QString("@.").repeated(50000));
  EXPECT_EQ(ErrorText(), "Please insert a valid email address!");
  Paste(3, "EditEMailAdressMain", QString("a") + QString("@.").repeated(15000) + "bb@cc.dd");
  EXPECT_TRUE(QString::fromStdString(ErrorText()).startsWith("The text is too long"))
      << "the address passes; only its size stops the symbol";
}

} // namespace
