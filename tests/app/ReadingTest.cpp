// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading codes back into the real window: a picture file, the clipboard, a drop; each
// page filled is proven by the symbol it then shows.
#include "WindowFixture.h"

#include "app/WidgetValues.h"
#include "barcode/BarcodeQR.h"
#include "barcode/ExportPicture.h"
#include "content/Kinds.h"
#include "support/CodePictures.h"
#include "support/ForeignCodes.h"

#include <QAction>
#include <QBuffer>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

class ReadingTest : public WindowTest {
protected:
  QTemporaryDir Folder;

  // Writes Picture into Folder under Name and returns the full path. A failed save is only a
  // non-fatal failure tagged with Name, and the path is returned anyway.
  QString Save(const char* Name, const QImage& Picture) {
    const QString Path = Folder.filePath(QString::fromLatin1(Name));
    EXPECT_TRUE(Picture.save(Path)) << Name;
    return Path;
  }
  // The reading object is looked up by object name on each call. Its Finished signal is what Await
  // and the tests spy on.
  QObject* Reading() { return Form.findChild<QObject*>(QStringLiteral("SymbolReading")); }
  // Runs Start and waits until the reading's outcome is shown.
  void Await(const std::function<void()>& Start) {
    // The spy exists before Start runs, so a Finished emitted synchronously inside Start is still
    // counted.
    QSignalSpy Done(Reading(), SIGNAL(Finished()));
    Start();
    // count() > 0 covers a reading that finished during Start; otherwise wait() runs the event
    // loop for up to 20 s. Being an ASSERT in a void helper, a failure returns from Await only and
    // skips Settle.
    ASSERT_TRUE(Done.count() > 0 || Done.wait(20000)) << "the reading never finished";
    Settle();
  }
  // Reads a picture file the way a file manager drag does: a MIME payload holding nothing but the
  // file's URL, dropped on the window.
  void FReadFile(const QString& Path) {
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Path)});
    Drop(&Data);
  }
  // The status label, where the window writes both the "Read: ..." summary of a reading and its
  // complaints.
  QString Note() { return Find<QLabel>("LabelErrorText")->text(); }
  // Sends a drag-enter and then a drop straight to the window with sendEvent, so both are handled
  // before Drop returns. Data stays owned by the caller.
  void Drop(QMimeData* Data) {
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, Data, Qt::LeftButton, {});
    QApplication::sendEvent(&Form, &Enter);
    // A window that refuses the enter event would never get a drop from a real drag, so the helper
    // stops here instead of sending one.
    ASSERT_TRUE(Enter.isAccepted()) << "the window takes the drag";
    QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, Data, Qt::LeftButton, {});
    QApplication::sendEvent(&Form, &Drop);
  }
};

// Ctrl+O opens a modal file dialog inside the keyClick in Await. The timer is queued first, so it
// fires in that nested event loop and fills the dialog in.
TEST_F(ReadingTest, CtrlOReadsAPictureFileIntoItsPage) {
  const std::string Payload = "WIFI:T:WPA;S:Café;P:s3cret-42;;";
  const QString Path = Save("wifi.png", QRPicture(Payload));
  QString Title;
  // 200 ms gives the dialog time to become the active modal widget. If none is up by then, Title
  // stays empty and the title check below fails.
  QTimer::singleShot(200, [&] {
    if (auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      Title = Dialog->windowTitle();
      // Typed and confirmed as a user does.
      Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Path);
      QTest::keyClick(Dialog, Qt::Key_Return);
    }
  });
  Await(
      [&] { QTest::keyClick(Find<QWidget>("ButtonQRcodeSave"), Qt::Key_O, Qt::ControlModifier); });
  // The save button's own dialog is titled "save as" (see SaveTest). This title shows the shortcut
  // reached the reading and not the save.
  EXPECT_EQ(Title, QStringLiteral("Read code from picture"));
  EXPECT_EQ(ShownKind(), "wifi");
  EXPECT_EQ(PageField("wifi", "ssid"), "Café");
  EXPECT_EQ(PageField("wifi", "password"), "s3cret-42");
  EXPECT_EQ(Note(), QStringLiteral("Read: Wi-Fi network Café"));
  // The fields, turned back into a code, must give the payload byte for byte, the non-ASCII
  // network name included.
  EXPECT_EQ(Shown(), Payload) << "the page makes the code that was read";

  // A password the page refuses keeps the red line that says why.
  Await([&] { FReadFile(Save("short.png", QRPicture("WIFI:T:WPA;S:Home;P:short;;"))); });
  EXPECT_EQ(PageField("wifi", "password"), "short");
  EXPECT_TRUE(ErrorShown());
  // The page's own complaint replaces the "Read:" summary, so the note must not start with it.
  EXPECT_FALSE(Note().startsWith(QStringLiteral("Read:"))) << Note().toStdString();
}

TEST_F(ReadingTest, OneCodeOpensItsKindsPage) {
  // Kind and Key name the page and field that are checked. Value is that field's expected text,
  // and Note only has to appear somewhere in the status text.
  struct TCase {
    const char* Why;
    QImage Picture;
    const char* Kind;
    const char* Key;
    std::string Value;
    QString Note; // a part of the note
  };
  // The second case checks the note for the host's ASCII-compatible form while the field keeps the
  // bytes as read. The store case leaves just the id in the store field. A Code128 with a tel:
  // payload still opens as text.
  const TCase Cases[] = {
      {"a web address with its scheme, as it stands", QRPicture("https://example.org/a?b=1"), "url",
       "address", "https://example.org/a?b=1",
       QStringLiteral("Read: Website or app https://example.org/a?b=1")},
      {"a host that mixes scripts shows as punycode; the page keeps it as read",
       QRPicture("https://\xD0\xB0pple.com/login"), "url", "address",
       "https://\xD0\xB0pple.com/login", QStringLiteral("https://xn--pple-43d.com/login")},
      {"the store's address goes to the store row", QRPicture("market://details?id=org.example"),
       "url", "store", "org.example", QStringLiteral("Read:")},
      {"another symbology opens as text, even when it looks like a kind",
       WrittenPicture("Code128", "tel:+4930123", 300, 100), "text", "text", "tel:+4930123",
       QStringLiteral("Read: ")},
      {"an EAN", WrittenPicture("EAN-13", "9780201379624", 300, 120), "text", "text",
       "9780201379624", QStringLiteral("9780201379624")},
      {"bytes that are no UTF-8 read as ISO-8859-1, as zxing-cpp's guess takes them",
       WrittenPicture("QRCode", "A\xff", 200, 200, true), "text", "text", "Aÿ",
       QStringLiteral("Aÿ")},
  };
  // Every case reuses code.png and the same window, so each reading must replace the page and note
  // left by the one before.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const QString Path = Save("code.png", Case.Picture);
    // Data lives only inside the lambda. Drop delivers both events synchronously before the lambda
    // returns.
    Await([&] {
      QMimeData Data;
      Data.setUrls({QUrl::fromLocalFile(Path)});
      Drop(&Data);
    });
    EXPECT_EQ(ShownKind(), Case.Kind);
    EXPECT_EQ(PageField(Case.Kind, Case.Key), Case.Value);
    EXPECT_TRUE(Note().contains(Case.Note)) << Note().toStdString();
    // The open-as-text button stays hidden while the page holds every part of the code; the
    // clipboard test shows a case where it appears.
    EXPECT_FALSE(Find<QPushButton>("ButtonOpenAsText")->isVisible()) << "the page holds it all";
  }
}

// Codes from other generators, in other character sets, open with their text as phones
// show it, on their kind's page.
TEST_F(ReadingTest, OtherCharacterSetsOpenWithTheirText) {
  // Each entry from ForeignCodes carries its own Why, Picture and expected Text. One file name
  // serves them all.
  for (const TForeignCode& Code : ForeignCodes()) {
    SCOPED_TRACE(Code.Why);
    // A null picture means the generator wrote nothing, so the loop stops instead of dropping an
    // empty file.
    ASSERT_FALSE(Code.Picture.isNull()) << "the generator wrote no picture";
    const QString Path = Save("foreign.png", Code.Picture);
    Await([&] { FReadFile(Path); });
    // Entries that open as Wi-Fi are told apart by the kind the window picked. Every one of them
    // is expected to name the network "Gäste".
    if (ShownKind() == "wifi") {
      EXPECT_EQ(PageField("wifi", "ssid"), "Gäste");
      EXPECT_EQ(Note(), QStringLiteral("Read: Wi-Fi network Gäste"));
      continue;
    }
    // Any other entry must open as plain text holding exactly Code.Text, and the note must quote
    // it.
    EXPECT_EQ(ShownKind(), "text");
    EXPECT_EQ(PageField("text", "text"), Code.Text);
    EXPECT_TRUE(Note().contains(QString::fromStdString(Code.Text))) << Note().toStdString();
  }
}

// Direction controls in a read text are shown written out, never as they act; an
// address that holds them lands so in its field, and the note flags it.
TEST_F(ReadingTest, DirectionControlsAreShownWrittenOut) {
  // Field is what the page's field must hold. Flagged says whether the note must contain the
  // phrase "direction controls".
  const struct {
    const char* Why;
    std::string Payload;
    const char* Kind;
    const char* Key;
    std::string Field; // what the page's field holds
    QString Note;      // a part of the note
    bool Flagged;
  } Cases[] = {
      {"a right-to-left override that makes cod.exe read as exe.doc",
       "https://example.org/\u202Ecod.exe", "url", "address", "https://example.org/<U+202E>cod.exe",
       QStringLiteral("Read: Website or app https://example.org/<U+202E>cod.exe."), true},
      {"isolates and an embedding", "https://bank.example/\u2067login\u2069/\u202Ax\u202C", "url",
       "address", "https://bank.example/<U+2067>login<U+2069>/<U+202A>x<U+202C>",
       QStringLiteral("<U+2067>login<U+2069>/<U+202A>x<U+202C>"), true},
      {"a contact's web address",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nURL:https://example.org/\u202Efdp.exe\r\n"
       "END:VCARD",
       "contact", "url", "https://example.org/<U+202E>fdp.exe",
       QStringLiteral("Read: Contact Jane Doe."), true},
      {"a text keeps its controls in its field, the note shows them", "Hello \u202Edlrow", "text",
       "text", "Hello \u202Edlrow", QStringLiteral("Read: Text Hello <U+202E>dlrow"), false},
      {"marks in a network's name", "WIFI:S:Caf\u200F\u200E\u061C;T:nopass;;", "wifi", "ssid",
       "Caf\u200F\u200E\u061C", QStringLiteral("Read: Wi-Fi network Caf<U+200F><U+200E><U+061C>"),
       false},
  };
  // In the cases, addresses (a url page or a contact's URL) get each control written as <U+hex> in
  // the field and are flagged. A text or a network name keeps the raw characters in its field;
  // only the note writes them out, unflagged.
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const QString Path = Save("bidi.png", QRPicture(Case.Payload));
    Await([&] { FReadFile(Path); });
    EXPECT_EQ(ShownKind(), Case.Kind);
    EXPECT_EQ(PageField(Case.Kind, Case.Key), Case.Field);
    EXPECT_TRUE(Note().contains(Case.Note)) << Note().toStdString();
    // Flagged must match both ways: the phrase must be present for addresses and absent for text
    // and network names.
    EXPECT_EQ(Note().contains(QStringLiteral("direction controls")), Case.Flagged)
        << Note().toStdString();
    // Only U+202E is probed, and it occurs in three of the five payloads.
    EXPECT_FALSE(Note().contains(QChar(0x202E))) << "no control acts in the note";
  }

  // The list of codes found shows them written out too.
  const QString Two =
      Save("two.png", Page(900, 450,
                           {{QRPicture("https://example.org/\u202Ecod.exe", 5), {200, 220}, 0},
                            {QRPicture("tel:+4930123", 5), {650, 220}, 0}}));
  // Two codes on one page make the window offer a list instead of opening either one.
  Await([&] { FReadFile(Two); });
  auto* List = Form.findChild<QListWidget*>(QStringLiteral("ListWidgetReadResults"));
  ASSERT_TRUE(List && List->isVisible());
  EXPECT_EQ(List->item(0)->text(),
            QStringLiteral("Website or app: https://example.org/<U+202E>cod.exe (QRCode)"));
  // Closes the list's window, so it is not left open after the test.
  List->parentWidget()->close();
}

// The PDF comes from the program's own export path: a QR code of a tel: payload, 30 mm wide.
TEST_F(ReadingTest, APdfDroppedOnTheWindowIsReadFromItsFirstPage) {
  TBarcodeQR Barcode;
  Barcode.SetText("tel:+4930123");
  TExportOptions Options;
  Options.Format = ExportFormatFor(QStringLiteral("pdf"));
  Options.Unit = TExportUnit::Millimetre;
  Options.Size = 30;
  const QString Path = Folder.filePath(QStringLiteral("flyer.pdf"));
  WriteExportFile(Barcode.GetModules(), Options, Path);
  Await([&] { FReadFile(Path); });
  // A tel: payload opens the call page, and regenerating it gives the same string.
  EXPECT_EQ(ShownKind(), "call");
  EXPECT_EQ(Shown(), "tel:+4930123");
}

TEST_F(ReadingTest, CtrlVOutsideATextFieldReadsTheClipboardsPicture) {
  // The picture's own bytes, as browsers and screenshot tools put it there.
  const std::string Card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nTITLE:Chief Reader\r\n"
                           "TEL:+4930123\r\nEND:VCARD";
  // The clipboard takes ownership of the QMimeData it is given, so Data is created with new and
  // never deleted here.
  auto* Data = new QMimeData;
  // The clipboard holds only image/png bytes, with no image or text form.
  Data->setData(QStringLiteral("image/png"), PngBytes(QRPicture(Card)));
  QApplication::clipboard()->setMimeData(Data);
  // Ctrl+V goes to the error-correction combo box, which is not a text field, so the window reads
  // the clipboard's picture.
  Await(
      [&] { QTest::keyClick(Find<QWidget>("ComboBoxECCLevel"), Qt::Key_V, Qt::ControlModifier); });
  EXPECT_EQ(ShownKind(), "contact");
  EXPECT_EQ(PageField("contact", "last-name"), "Doe");
  // The contact page has no field for the TITLE line, so the note lists it as not kept and the
  // open-as-text button appears.
  EXPECT_TRUE(Note().startsWith(QStringLiteral("Read: Contact Jane Doe. Not kept on this page: ")))
      << Note().toStdString();
  EXPECT_TRUE(Note().contains(QStringLiteral("TITLE"))) << Note().toStdString();
  auto* AsText = Find<QPushButton>("ButtonOpenAsText");
  ASSERT_TRUE(AsText->isVisible());
  EXPECT_EQ(AsText->text(), QStringLiteral("Open as text"));
  // Open as text moves the whole payload to the text page, including the line the contact page
  // left out.
  QTest::mouseClick(AsText, Qt::LeftButton);
  Settle();
  EXPECT_EQ(ShownKind(), "text");
  EXPECT_EQ(Shown(), Card) << "the exact text, TITLE and all";

  // In a text field Ctrl+V is the field's own paste: the picture is not read.
  QSignalSpy Done(Reading(), SIGNAL(Finished()));
  QApplication::clipboard()->setText(QStringLiteral("typed"));
  Paste(0, "MemoPlainText", QStringLiteral("pasted text"));
  // 500 ms with no Finished shows that the paste started no reading.
  EXPECT_FALSE(Done.wait(500));
  EXPECT_EQ(Shown(), "pasted text");
}

TEST_F(ReadingTest, SeveralCodesGiveAListToChooseFrom) {
  // A 900×700 page with two QR codes on about the same height and a Code128 below them.
  const QString Path = Save(
      "three.png", Page(900, 700,
                        {{QRPicture("tel:+4930123", 5), {650, 190}, 0},
                         {QRPicture("geo:52.52,13.405", 5), {200, 200}, 0},
                         {WrittenPicture("Code128", "code number 1", 300, 90), {420, 560}, 0}}));
  Await([&] {
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Path)});
    Drop(&Data);
  });
  auto* List = Form.findChild<QListWidget*>(QStringLiteral("ListWidgetReadResults"));
  ASSERT_NE(List, nullptr);
  ASSERT_TRUE(List->isVisible());
  // The expected order puts the left QR code first, even though the right one sits 10 pixels
  // higher. The Code128 comes last.
  QStringList Rows;
  for (int I = 0; I < List->count(); ++I)
    Rows << List->item(I)->text();
  // The kind apart from the caption, which may begin with a word that reads as a kind's.
  EXPECT_EQ(Rows, (QStringList{QStringLiteral("Location: 52.52, 13.405 (QRCode)"),
                               QStringLiteral("Phone call: +4930123 (QRCode)"),
                               QStringLiteral("Text: code number 1 (Code128)")}));

  // Copy all joins the payloads, not the captions, in list order with a blank line between them.
  QTest::mouseClick(Form.findChild<QPushButton*>(QStringLiteral("ButtonReadResultsCopyAll")),
                    Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("geo:52.52,13.405\n\ntel:+4930123\n\ncode number 1"));

  // Row 1 is the phone call. Return on it closes the list and opens that code's page.
  List->setCurrentRow(1);
  QTest::keyClick(List, Qt::Key_Return);
  Settle();
  EXPECT_FALSE(List->isVisible());
  EXPECT_EQ(ShownKind(), "call");
  EXPECT_EQ(Shown(), "tel:+4930123");
}

TEST_F(ReadingTest, NothingToReadIsSaidWithThePicturesSize) {
  struct TCase {
    const char* Why;
    QByteArray Bytes;
    QString Note;
  };
  // The second case is a PGM header declaring 12000 × 9000 followed by just 64 bytes. 12000 × 9000
  // = 108,000,000 pixels is over the 100-megapixel limit, so the size is refused from the header
  // alone. The third case is the first 300 bytes of a PNG.
  const TCase Cases[] = {
      {"no code", PngBytes(Page(320, 200, {})),
       QStringLiteral("No code found in this picture of 320 × 200 pixels.")},
      {"a few bytes that claim 108 megapixels, refused before decoding",
       "P5\n12000 9000\n255\n" + QByteArray(64, '\xff'),
       QStringLiteral("This picture has 12,000 × 9,000 pixels: pictures over 100 megapixels are "
                      "not read.")},
      {"a truncated picture", PngBytes(QRPicture("cut")).left(300),
       QStringLiteral("This file cannot be read as a picture: ")},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QMimeData Data;
    // The bytes go under an unregistered image type with no URL. Drop asserts the enter event is
    // accepted, so the window must take even this type.
    Data.setData(QStringLiteral("image/x-anything"), Case.Bytes);
    Await([&] { Drop(&Data); });
    EXPECT_TRUE(Note().startsWith(Case.Note)) << Note().toStdString();
    // Every failure stays on view in the status label, not only in its text.
    EXPECT_TRUE(Find<QLabel>("LabelErrorText")->isVisible());
  }
}

TEST_F(ReadingTest, DecodingRunsOffTheWindowsThread) {
  // A 1920 × 1080 page with a small code far from the corner gives the decoder a large picture to
  // search.
  const QString Path =
      Save("screen.png", Page(1920, 1080, {{QRPicture("late", 3), {1500, 800}, 0}}));
  QSignalSpy Done(Reading(), SIGNAL(Finished()));
  QMimeData Data;
  Data.setUrls({QUrl::fromLocalFile(Path)});
  Drop(&Data);
  // A count of zero right after Drop shows that the result arrives later through the event loop,
  // not inside the drop handler.
  EXPECT_EQ(Done.count(), 0) << "the drop returns before the picture is read";
  ASSERT_TRUE(Done.wait(20000));
  Settle();
  EXPECT_EQ(Shown(), "late");
}

} // namespace
