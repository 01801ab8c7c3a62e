// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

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
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Runs Answer on the next modal dialog as soon as it is up, if one comes within 3 s.
void AnswerModal(std::function<void(QWidget*)> Answer) {
  // The timer is created with new and deletes itself, so it outlives the caller. It polls every 10
  // ms for at most 300 ticks, which is the 3 s in the comment above.
  auto* Poll = new QTimer;
  // Left is the lambda's own mutable counter. Answer is copied in, so anything it captures by
  // reference must still exist when it runs.
  QObject::connect(Poll, &QTimer::timeout, [Poll, Answer, Left = 300]() mutable {
    // On the 300th tick the poll gives up silently; no failure is reported when no dialog came.
    if (--Left == 0) {
      Poll->stop();
      Poll->deleteLater();
    } else if (QWidget* Modal = QApplication::activeModalWidget()) {
      Poll->stop();
      Poll->deleteLater();
      Answer(Modal);
    }
  });
  Poll->start(10);
}

// Waits for a message box past the closing file dialog, answers it, keeps what it said.
void AnswerWarning(QString& Warning) {
  // The file dialog may still be the active modal when the first poll fires. Any modal that is not
  // the SaveError box re-arms the wait, and a box with a Yes button gets Yes. The chain therefore
  // ends at SaveError, or when 3 s pass with no modal.
  AnswerModal([&Warning](QWidget* Next) {
    auto* Box = qobject_cast<QMessageBox*>(Next);
    if (Box && Box->objectName() != "SaveError" && Box->button(QMessageBox::Yes))
      Box->button(QMessageBox::Yes)->click(); // the dialog's "replace the file?"
    if (!Box || Box->objectName() != "SaveError")
      return AnswerWarning(Warning);
    // Object name, text and informative text are joined so tests can check the "SaveError: "
    // prefix and either sentence.
    Warning = Box->objectName() + ": " + Box->text() + " " + Box->informativeText();
    Box->accept();
  });
}

class SaveTest : public WindowTest {
protected:
  // Clicks "save QR code" and answers the dialog with Name (empty: cancel).
  void SaveAs(const QString& Name) {
    // The answer stores the dialog's title, filters and preselected filter in the fixture before
    // acting, for the test to check afterwards.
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
    // The click returns only once the modal dialog and the save that follows it are over.
    QTest::mouseClick(Find<QPushButton>("ButtonQRcodeSave"), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a message was shown";
  }

  // Like SaveAs with a name that fails, under Filter; answers the warning that follows
  // and returns what it said.
  QString FailingSave(const QString& Name) {
    // Warning stays empty when no SaveError box comes; the FIFO test relies on this to check that
    // no error was shown.
    QString Warning;
    AnswerModal([&Warning, Name](QWidget* Modal) {
      auto* Dialog = qobject_cast<QFileDialog*>(Modal);
      ASSERT_NE(Dialog, nullptr);
      Dialog->findChild<QLineEdit*>("fileNameEdit")->setText(Name);
      // Armed before Return, because Return starts the save and the warning opens inside it.
      AnswerWarning(Warning);
      QTest::keyClick(Dialog, Qt::Key_Return);
    });
    QTest::mouseClick(Find<QPushButton>("ButtonQRcodeSave"), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    return Warning;
  }

  // An empty array for a missing file, so a content comparison fails instead of stopping the test.
  QByteArray Saved(const QString& Name) {
    QFile File(Dir.filePath(Name));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  }

  QTemporaryDir Dir;
  QString DialogTitle, SelectedFilter;
  QStringList Filters;
};

TEST_F(SaveTest, TheExtensionOfTheChosenNamePicksTheFormat) {
  // The 24-letter text gives the 25×25-module symbol that the size check below expects.
  Retype(Find<QPlainTextEdit>("MemoPlainText"), "abcdefghijklmnopqrstuvwx");
  // The upper-case extension still selects PNG.
  SaveAs(Dir.filePath("symbol.PNG"));
  EXPECT_EQ(DialogTitle, "save as");
  // Nine filters. Graphic is first and preselected, All files is last, and indexes 4 and 7 are
  // checked by name.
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

  // A bare name under the preselected Graphic filter is written as BMP and keeps its name without
  // an extension.
  SaveAs(Dir.filePath("plain"));
  EXPECT_TRUE(Saved("plain").startsWith("BM"));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), (QStringList{"plain", "symbol.PNG"}));

  // Cancelling writes nothing.
  SaveAs(QString());
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), (QStringList{"plain", "symbol.PNG"}));
}

TEST_F(SaveTest, ASuccessfulSaveSaysSoBrieflyAndNotInRed) {
  Retype(Find<QPlainTextEdit>("MemoPlainText"), "saved");
  SaveAs(Dir.filePath("note.png"));
  EXPECT_TRUE(ErrorShown());
  EXPECT_EQ(ErrorText(), "Saved as note.png");
  EXPECT_NE(Find<QLabel>("LabelErrorText")->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(Shown(), "saved") << "the symbol stays";
  // Typing one more character hides the saved message.
  QTest::keyClicks(Find<QPlainTextEdit>("MemoPlainText"), "!");
  EXPECT_FALSE(ErrorShown());
}

TEST_F(SaveTest, AFailedSaveTellsWhyAndKeepsTheOldFile) {
  Retype(Find<QPlainTextEdit>("MemoPlainText"), "abc");
  // A file already at one target name, whose bytes must survive the failed replace.
  QFile Old(Dir.filePath("full.bmp"));
  ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
  Old.write("old picture");
  Old.close();
  const struct {
    const char* Name;
    const char* Says;
    bool FileSizeLimit;
  } Cases[] = {
      {"symbol.gif", "no picture type with the extension \"gif\"", false},
      {"full.bmp", "could not be saved as", true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // A file-size limit makes the writes fail the way a full disk does.
    rlimit Limit{};
    // The limits are saved and restored after every case, whether or not it lowered them, so later
    // cases and tests write normally.
    getrlimit(RLIMIT_FSIZE, &Limit);
    const rlimit Before = Limit;
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the test
    // process.
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (Case.FileSizeLimit) {
      // Only the soft limit is lowered, to 100 bytes. The hard limit is left alone, so the restore
      // below may raise it again.
      Limit.rlim_cur = 100;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limit), 0);
    }
    const QString Warning = FailingSave(QDir(Dir.path()).filePath(Case.Name));
    setrlimit(RLIMIT_FSIZE, &Before);
    std::signal(SIGXFSZ, OldHandler);
    EXPECT_TRUE(Warning.startsWith("SaveError: ")) << Warning.toStdString();
    EXPECT_TRUE(Warning.contains(Case.Says)) << Warning.toStdString();
    EXPECT_FALSE(Warning.contains("Could not save")) << "one sentence, in the window's language";
    // Whatever the failure, only the old full.bmp remains, holding its old bytes: no new file is
    // left behind and the old one is not truncated.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"full.bmp"});
    EXPECT_EQ(Saved("full.bmp"), "old picture");
  }
}

// A FIFO that a program reads is written into, not replaced by a file.
TEST_F(SaveTest, SavingOntoAFifoWritesIntoItAndKeepsIt) {
  Retype(Find<QPlainTextEdit>("MemoPlainText"), "into a pipe");
  const QString Fifo = Dir.filePath("pipe.png");
  // A FIFO readable and writable only by the owner, named with a .png extension so that PNG is
  // chosen.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  QProcess Reader; // bounded in time, should nothing ever write
  // timeout runs cat on the FIFO, so a reader is already waiting when the save opens it. cat is
  // ended after 20 s if nothing is written.
  Reader.start(QStringLiteral("timeout"), {"20", "cat", Fifo});
  ASSERT_TRUE(Reader.waitForStarted());
  // FailingSave is used here for its warning capture: an empty result means no SaveError box came.
  EXPECT_EQ(FailingSave(Fifo), QString()) << "no error shown";
  ASSERT_TRUE(Reader.waitForFinished(30000));
  EXPECT_EQ(DecodeQR(QImage::fromData(Reader.readAllStandardOutput()), true), "into a pipe");
  struct stat Info {};
  // lstat, not stat, so the check sees the directory entry itself.
  ASSERT_EQ(::lstat(QFile::encodeName(Fifo).constData(), &Info), 0);
  EXPECT_TRUE(S_ISFIFO(Info.st_mode));
  // Hidden and system entries are listed too, so no side file left by the save goes unseen.
  EXPECT_EQ(QDir(Dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"pipe.png"});
}

TEST_F(SaveTest, ABareNameGetsTheExtensionOfTheChosenType) {
  Retype(Find<QPlainTextEdit>("MemoPlainText"), "typed");
  const struct {
    int Filter; // in the dialog's list
    const char* Written;
  } Cases[] = {{3, "bare.png"}, {7, "bare.svg"}, {0, "bare"}, {8, "bare"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Written);
    AnswerModal([this, Case](QWidget* Modal) {
      auto* Dialog = qobject_cast<QFileDialog*>(Modal);
      ASSERT_NE(Dialog, nullptr);
      Dialog->selectNameFilter(Dialog->nameFilters().value(Case.Filter));
      Dialog->findChild<QLineEdit*>("fileNameEdit")->setText(Dir.filePath("bare"));
      QTest::keyClick(Dialog, Qt::Key_Return);
    });
    QTest::mouseClick(Find<QPushButton>("ButtonQRcodeSave"), Qt::LeftButton);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{Case.Written});
    // SVG output is not decoded. The other files have one pixel per module, so they are scaled to
    // 100×100 before decoding.
    if (!QString(Case.Written).endsWith(".svg")) {
      EXPECT_EQ(DecodeQR(QImage(Dir.filePath(Case.Written)).scaled(100, 100), true), "typed");
    }
    // Removed so that the next case's listing holds only its own file.
    QFile::remove(Dir.filePath(Case.Written));
  }
}

TEST_F(SaveTest, TheNextSaveProposesTheLastNameFolderAndType) {
  Retype(Find<QPlainTextEdit>("MemoPlainText"), "proposed");
  ASSERT_TRUE(QDir(Dir.path()).mkpath("sub"));
  const QString Folder = QDir(Dir.filePath("sub")).absolutePath();
  const struct {
    const char* Why;
    int Filter; // chosen in the dialog's list
    const char* Typed;
    const char* Proposed;
  } Cases[] = {
      {"a name with its extension under Graphic keeps its extension", 0, "saved.png", "saved.png"},
      {"a bare name under PNG gets .png, and PNG stays chosen", 3, "bare", "bare.png"},
      {"a vector picture", 7, "vector.svg", "vector.svg"},
      {"a bare name under All files stays bare", 8, "plain", "plain"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    AnswerModal([&](QWidget* Modal) {
      auto* Dialog = qobject_cast<QFileDialog*>(Modal);
      ASSERT_NE(Dialog, nullptr);
      Dialog->selectNameFilter(Dialog->nameFilters().value(Case.Filter));
      Dialog->findChild<QLineEdit*>("fileNameEdit")->setText(Folder + "/" + Case.Typed);
      QTest::keyClick(Dialog, Qt::Key_Return);
    });
    QTest::mouseClick(Find<QPushButton>("ButtonQRcodeSave"), Qt::LeftButton);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    // The first dialog must have written the file under the proposed name, any added extension
    // included.
    ASSERT_TRUE(QFile::exists(Folder + "/" + Case.Proposed));

    QString Name, InFolder, Filter, Wanted;
    // The second dialog is only inspected and then cancelled, so it saves nothing.
    AnswerModal([&](QWidget* Modal) {
      auto* Dialog = qobject_cast<QFileDialog*>(Modal);
      ASSERT_NE(Dialog, nullptr);
      QTest::qWait(200); // the dialog lists its folder meanwhile
      Name = Dialog->findChild<QLineEdit*>("fileNameEdit")->text();
      InFolder = Dialog->directory().absolutePath();
      Filter = Dialog->selectedNameFilter();
      // The filter at the same index, which the second dialog must have preselected.
      Wanted = Dialog->nameFilters().value(Case.Filter);
      Dialog->reject();
    });
    QTest::mouseClick(Find<QPushButton>("ButtonQRcodeSave"), Qt::LeftButton);
    EXPECT_EQ(Name, Case.Proposed);
    EXPECT_EQ(InFolder, Folder);
    EXPECT_EQ(Filter, Wanted);
  }
}

// Tests point BROWSER at Browser.Script and compare Browser.Recorded() with the addresses expected
// to be opened.
class URLTest : public WindowTest {
protected:
  void TestURL() {
    // Page 1 holds the address fields used below.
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
  // With an empty field the button is disabled and nothing is opened.
  EXPECT_EQ(Browser.Recorded(), QStringList()) << "no address: nothing to open, not http://";
  EXPECT_FALSE(Find<QPushButton>("ButtonOpenURL")->isEnabled());
  QTest::keyClicks(Find<QLineEdit>("EditHTTP"), "example.org");
  ClickTestURL();
  EXPECT_EQ(Browser.Recorded(), QStringList{"http://example.org"});
  Find<QRadioButton>("RadioButtonGooglePlay")->click();
  QTest::keyClicks(Find<QLineEdit>("EditGooglePlay"), "a b");
  ClickTestURL();
  // In the store row the space in the id is percent-encoded inside the market details address.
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
  // BROWSER is empty and PATH holds only Browser.Folder(), so no browser is found.
  TScopedEnv NoBrowser("BROWSER", "");
  TScopedEnv Path("PATH", Browser.Folder().toUtf8());
  QString Reported;
  // Armed before the click, because the report opens modally inside it.
  AnswerModal([&](QWidget* Modal) {
    auto* Box = qobject_cast<QMessageBox*>(Modal);
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->objectName(), "ErrorReport");
    Reported = Box->text();
    // Continue dismisses the report, and the window then keeps running.
    for (QAbstractButton* Button : Box->buttons())
      if (Button->text() == "Continue")
        Button->click();
  });
  ShowPage(1);
  QTest::keyClicks(Find<QLineEdit>("EditHTTP"), "example.org");
  ClickTestURL();
  EXPECT_EQ(Reported, "No web browser found");
  EXPECT_EQ(Shown(), "http://example.org") << "the window goes on as before";
}

} // namespace
