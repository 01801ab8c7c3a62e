#include "WindowFixture.h"

#include "app/Application.h"
#include "support/RecordingBrowser.h"
#include "support/ScopedEnv.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Runs Answer on the next modal dialog as soon as it is up; records what it saw.
void AnswerModal(std::function<void(QWidget*)> Answer) {
  auto* Poll = new QTimer;
  QObject::connect(Poll, &QTimer::timeout, [Poll, Answer] {
    if (QWidget* Modal = QApplication::activeModalWidget()) {
      Poll->stop();
      Poll->deleteLater();
      Answer(Modal);
    }
  });
  Poll->start(10);
}

class SaveTest : public WindowTest {
protected:
  // Clicks "save QR code" and answers the dialog with Name (empty: cancel).
  void SaveAs(const QString& Name) {
    AnswerModal([this, Name](QWidget* Modal) {
      auto* Dialog = qobject_cast<QFileDialog*>(Modal);
      ASSERT_NE(Dialog, nullptr);
      DialogTitle = Dialog->windowTitle();
      Filters = Dialog->nameFilters();
      SelectedFilter = Dialog->selectedNameFilter();
      if (Name.isEmpty())
        return Dialog->reject();
      Dialog->findChild<QLineEdit*>("fileNameEdit")->setText(Name);
      QTest::keyClick(Dialog, Qt::Key_Return);
    });
    QTest::mouseClick(Find<QPushButton>("ButtonQRcodeSave"), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a message was shown";
  }

  QByteArray Saved(const QString& Name) {
    QFile File(Dir.filePath(Name));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  }

  QTemporaryDir Dir;
  QString DialogTitle, SelectedFilter;
  QStringList Filters;
};

TEST_F(SaveTest, TheExtensionOfTheChosenNamePicksTheFormat) {
  Retype(Find<QPlainTextEdit>("MemoPlainText"), "abcdefghijklmnopqrstuvwx");
  SaveAs(Dir.filePath("symbol.PNG"));
  EXPECT_EQ(DialogTitle, "save as");
  ASSERT_EQ(Filters.size(), 9);
  EXPECT_EQ(SelectedFilter, Filters.first());
  EXPECT_TRUE(Filters.first().startsWith("Graphic (*.bmp *.xpm *.png *.pbm *.pgm *.ppm *.jpeg"));
  EXPECT_EQ(Filters[4], "Portable PixMap (*.pbm *.pgm *.ppm)");
  EXPECT_TRUE(Filters.first().endsWith("*.tif *.tiff *.svg)"));
  EXPECT_EQ(Filters[7], "Scalable Vector Graphics (*.svg)");
  EXPECT_EQ(Filters.last(), "All files (*.*)");
  EXPECT_TRUE(Saved("symbol.PNG").startsWith("\x89PNG"));
  const QImage Picture = QImage::fromData(Saved("symbol.PNG"));
  EXPECT_EQ(Picture.size(), QSize(25, 25)) << "one pixel per module, whatever the paint box";
  EXPECT_EQ(DecodeQR(Picture, true), "abcdefghijklmnopqrstuvwx");

  SaveAs(Dir.filePath("plain"));
  EXPECT_TRUE(Saved("plain").startsWith("BM"));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), (QStringList{"plain", "symbol.PNG"}));

  SaveAs(Dir.filePath("symbol.gif"));
  SaveAs(QString());
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), (QStringList{"plain", "symbol.PNG"}));
}

class URLTest : public WindowTest {
protected:
  void TestURL() {
    ShowPage(1);
    ClickTestURL();
  }
  void ClickTestURL() {
    QTest::mouseClick(Find<QPushButton>("ButtonOpenURL"), Qt::LeftButton);
    QApplication::processEvents();
  }

  TRecordingBrowser Browser;
};

TEST_F(URLTest, OpensTheAddressOfTheSelectedRow) {
  TScopedEnv Variable("BROWSER", Browser.Script.toUtf8());
  TestURL();
  EXPECT_EQ(Browser.Recorded(), QStringList{"http://"});
  QTest::keyClicks(Find<QLineEdit>("EditGooglePlay"), "a b");
  ClickTestURL();
  EXPECT_EQ(Browser.Recorded(), QStringList{"market://details?id=a%20b"});
}

TEST_F(URLTest, APastedAddressIsUsedAsItStandsInTheSymbolAndTheBrowser) {
  TScopedEnv Variable("BROWSER", Browser.Script.toUtf8());
  ShowPage(1);
  const struct {
    const char* Field;
    const char* Pasted;
    const char* Payload;
  } Rows[] = {
      {"EditHTTP", "https://example.com/a?b=c", "https://example.com/a?b=c"},
      {"EditHTTP", "example.com/a b", "http://example.com/a%20b"},
      {"EditGooglePlay", "market://details?id=org.example", "market://details?id=org.example"},
      {"EditGooglePlay", "HTTPS://example.com/{x}", "HTTPS://example.com/%7Bx%7D"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Pasted);
    auto* Edit = Find<QLineEdit>(Row.Field);
    QApplication::clipboard()->setText(QString::fromUtf8(Row.Pasted));
    Edit->setFocus();
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(), Row.Payload);
    ClickTestURL();
    EXPECT_EQ(Browser.Recorded(), QStringList{Row.Payload});
  }
}

TEST_F(URLTest, WithoutABrowserTheErrorReportOffersToContinue) {
  TScopedEnv NoBrowser("BROWSER", "");
  TScopedEnv Path("PATH", Browser.Folder().toUtf8());
  QString Reported;
  AnswerModal([&](QWidget* Modal) {
    auto* Box = qobject_cast<QMessageBox*>(Modal);
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->objectName(), "ErrorReport");
    Reported = Box->text();
    for (QAbstractButton* Button : Box->buttons())
      if (Button->text() == "Continue")
        Button->click();
  });
  TestURL();
  EXPECT_EQ(Reported, "No web browser found");
  EXPECT_EQ(Shown(), "http://") << "the window goes on as before";
}

} // namespace
