// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "app/SymbolPrint.h"
#include "barcode/BarcodeQR.h"
#include "barcode/SymbolPicture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QImage RenderSvg(const QByteArray& Svg, int Side) {
  QSvgRenderer Renderer(Svg);
  QImage Image(Side, Side, QImage::Format_RGB32);
  Image.fill(Qt::red);
  QPainter Painter(&Image);
  Renderer.render(&Painter);
  return Image;
}

class ExportTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Retype(Find<QPlainTextEdit>("MemoPlainText"), "Pixmark export");
  }
  // Presses a window shortcut with the focus outside the text fields.
  void Shortcut(QKeySequence::StandardKey Key) {
    QWidget* Button = Find<QWidget>("ButtonQRcodeSave");
    Button->setFocus();
    const QKeyCombination Combination = QKeySequence(Key)[0];
    QTest::keyClick(Button, Combination.key(), Combination.keyboardModifiers());
  }
};

TEST_F(ExportTest, CopyPutsAScannablePictureAndSvgOnTheClipboard) {
  QApplication::clipboard()->setText("before");
  Shortcut(QKeySequence::Copy);
  const QMimeData* Data = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(Data->hasImage());
  const QImage Picture = qvariant_cast<QImage>(Data->imageData());
  EXPECT_EQ(Picture.width(), (21 + 8) * 8) << "8 pixels per module, 4-module quiet zone";
  EXPECT_EQ(Picture.pixel(31, 31) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Picture.pixel(32, 32) & 0xFFFFFF, 0u);
  EXPECT_EQ(DecodeQR(Picture, false), "Pixmark export");
  EXPECT_EQ(DecodeQR(QImage::fromData(Data->data("image/png")), false), "Pixmark export");
  EXPECT_EQ(DecodeQR(RenderSvg(Data->data("image/svg+xml"), 290), false), "Pixmark export");
}

TEST_F(ExportTest, CtrlCInATextFieldStillCopiesItsText) {
  auto* Memo = Find<QPlainTextEdit>("MemoPlainText");
  Memo->setFocus();
  QTest::keyClick(Memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(Memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "Pixmark export");
  EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(ExportTest, NothingIsCopiedWithoutASymbol) {
  Retype(Find<QPlainTextEdit>("MemoPlainText"), "");
  QApplication::clipboard()->setText("before");
  Shortcut(QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_F(ExportTest, SaveCopyAndPrintDoNothingWhileTheRedLineShows) {
  Find<QTabWidget>("PageControl")->setCurrentIndex(2);
  QTest::keyClicks(Find<QWidget>("EditPhoneNumber"), "0170 FLOWERS");
  ASSERT_TRUE(ErrorShown());
  QApplication::clipboard()->setText("before");
  Shortcut(QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  for (const auto Key : {QKeySequence::Save, QKeySequence::Print}) {
    SCOPED_TRACE(QKeySequence(Key).toString().toStdString());
    QWidget* Opened = nullptr;
    QTimer::singleShot(50, [&] {
      if ((Opened = QApplication::activeModalWidget()))
        Opened->close();
    });
    Shortcut(Key);
    QTest::qWait(100);
    EXPECT_EQ(Opened, nullptr) << "no dialog for a symbol that is not shown";
  }
  QTest::mouseClick(Find<QWidget>("ButtonQRcodeSave"), Qt::LeftButton);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ExportTest, ThePaintBoxMenuOffersTheSymbolActions) {
  QStringList Texts;
  for (QAction* Action : Find<QWidget>("PaintBoxQRcode")->actions())
    Texts << Action->text() + " " + Action->shortcut().toString();
  EXPECT_EQ(Texts, (QStringList{"Copy symbol Ctrl+C", "Copy as command Ctrl+Shift+C",
                                "Save symbol… Ctrl+S", "Print symbol… Ctrl+P",
                                "Export symbol… Ctrl+Shift+S", "Read code… Ctrl+O",
                                "Read code on screen Ctrl+Shift+O",
                                "Read code with camera… Ctrl+Alt+O", "Quit Ctrl+Q"}));
  EXPECT_EQ(Find<QWidget>("PaintBoxQRcode")->contextMenuPolicy(), Qt::ActionsContextMenu);
}

TEST_F(ExportTest, CtrlQQuits) {
  QTest::keyClick(Find<QWidget>("ButtonQRcodeSave"), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(Form.isVisible());
}

TEST_F(ExportTest, CtrlSOpensTheSaveDialog) {
  QString Title;
  QTimer::singleShot(50, [&] {
    if (auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      Title = Dialog->windowTitle();
      Dialog->reject();
    }
  });
  Shortcut(QKeySequence::Save);
  EXPECT_EQ(Title, "save as");
}

TEST_F(ExportTest, CtrlPOpensThePrintDialogWithTheSymbolOptions) {
  QStringList Tabs;
  QTimer::singleShot(50, [&] {
    if (auto* Dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      for (QWidget* Tab : Dialog->findChildren<QWidget*>("PrintSize"))
        Tabs << Tab->objectName();
      Dialog->reject();
    }
  });
  Shortcut(QKeySequence::Print);
  EXPECT_EQ(Tabs, QStringList{"PrintSize"});
}

// The offscreen platform ends every drag at once, so what a drag carries is checked on
// the data it is given; the drag itself must start and end cleanly.
TEST_F(ExportTest, TheDraggedSymbolCarriesThePictureAndAFile) {
  QWidget* Box = Find<QWidget>("PaintBoxQRcode");
  QTest::mousePress(Box, Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseMove(Box, QPoint(90, 90));
  QTest::mouseRelease(Box, Qt::LeftButton, {}, QPoint(90, 90));
  EXPECT_EQ(Shown(), "Pixmark export");

  const QImage Modules = [] {
    TBarcodeQR Barcode;
    Barcode.SetText("Pixmark export");
    return Barcode.GetModules();
  }();
  QTemporaryDir Dir;
  const QString File = Dir.filePath("qr-code.png");
  std::unique_ptr<QMimeData> Data(SymbolMimeData(Modules, File));
  ASSERT_TRUE(Data);
  ASSERT_EQ(Data->urls().size(), 1);
  EXPECT_EQ(Data->urls().first().toLocalFile(), File);
  EXPECT_EQ(DecodeQR(QImage(File), false), "Pixmark export");
  EXPECT_EQ(DecodeQR(qvariant_cast<QImage>(Data->imageData()), false), "Pixmark export");
  EXPECT_EQ(SymbolMimeData(Modules, Dir.filePath("missing/qr-code.png")), nullptr);
  EXPECT_EQ(SymbolMimeData(QImage()), nullptr);
}

TEST(PrintSymbol, APdfPageDecodesAndTheSymbolHasTheChosenSize) {
  TBarcodeQR Barcode;
  Barcode.SetText("https://pixmark.example.org\r\nsecond line");
  const QImage Modules = Barcode.GetModules();
  QTemporaryDir Dir;
  for (const double SizeCm : {5.0, 12.5}) {
    SCOPED_TRACE(SizeCm);
    const QString Pdf = Dir.filePath("page.pdf");
    {
      QPrinter Printer(QPrinter::HighResolution);
      Printer.setOutputFormat(QPrinter::PdfFormat);
      Printer.setOutputFileName(Pdf);
      Printer.setPageSize(QPageSize(QPageSize::A4));
      QPainter Painter(&Printer);
      const int Dpi = Printer.resolution();
      const TPrintPage Page{&Painter, Printer.pageLayout().fullRectPixels(Dpi),
                            Printer.pageLayout().paintRectPixels(Dpi), Dpi};
      PrintSymbol(Page, Modules, QString::fromStdString(Barcode.Text()), {SizeCm, true});
    }
    constexpr int Dpi = 150;
    QProcess Raster;
    Raster.start(PIXMARK_PDFTOPPM,
                 {"-r", QString::number(Dpi), "-png", "-singlefile", Pdf, Dir.filePath("page")});
    ASSERT_TRUE(Raster.waitForFinished(30000));
    const QImage Page(Dir.filePath("page.png"));
    ASSERT_FALSE(Page.isNull());
    // The symbol's extent along the row through the middle of its top finder patterns.
    int Top = -1;
    for (int Y = 0; Y < Page.height() && Top < 0; ++Y)
      for (int X = 0; X < Page.width(); ++X)
        if (qGray(Page.pixel(X, Y)) < 128) {
          Top = Y;
          break;
        }
    ASSERT_GE(Top, 0);
    const int Row = Top + int(SizeCm / 2.54 * Dpi / Modules.width() * 3.5);
    int Left = Page.width(), Right = -1;
    for (int X = 0; X < Page.width(); ++X)
      if (qGray(Page.pixel(X, Row)) < 128) {
        Left = std::min(Left, X);
        Right = X;
      }
    const double WidthMm = (Right - Left + 1) * 25.4 / Dpi;
    EXPECT_NEAR(WidthMm, SizeCm * 10, 1.0);
    EXPECT_NEAR((Left + Right) / 2.0, Page.width() / 2.0, Dpi / 25.4) << "centred";
    EXPECT_EQ(DecodeQR(Page, false), Barcode.Text());
  }
}

} // namespace
