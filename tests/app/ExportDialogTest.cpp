// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "app/ExportDialog.h"
#include "barcode/BarcodeQR.h"
#include "translation/LoadTranslations.h"
#include "translation/Translation.h"

#include "support/FileSizeLimit.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <optional>

namespace {

const std::string Payload = "Pixmark export";

QByteArray ReadAll(const QString& Name) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Replaces a field's text by typing, as a user would.
void Type(QWidget* Field, const QString& Text) {
  Field->setFocus();
  QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Field, Text);
}

class ExportDialogTest : public WindowTest {
protected:
  void SetUp() override {
    // The choices are kept in the settings: in a folder of the test's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
    WindowTest::SetUp();
    Retype(Find<QPlainTextEdit>("MemoPlainText"), QString::fromStdString(Payload));
  }
  void TearDown() override {
    for (QTimer* Timer : Timers)
      delete Timer;
  }

  // Calls Answer with the next modal window of type T, once it is up.
  template <typename T> void WhenModal(std::function<void(T*)> Answer) {
    auto* Timer = new QTimer;
    Timers << Timer;
    QObject::connect(Timer, &QTimer::timeout, [Timer, Answer] {
      if (auto* Window = qobject_cast<T*>(QApplication::activeModalWidget())) {
        Timer->stop();
        Answer(Window);
      }
    });
    Timer->start(20);
  }

  // Ctrl+Shift+S with the focus outside the text fields.
  void PressExport() {
    QWidget* Button = Find<QWidget>("ButtonQRcodeSave");
    Button->setFocus();
    QTest::keyClick(Button, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  }

  // Chooses a size in mm at a resolution, by typing.
  static void ChooseMillimetres(QDialog* Dialog, const QString& Mm, const QString& Dpi) {
    Dialog->findChild<QComboBox*>("ComboBoxExportSizeUnit")->setCurrentIndex(1);
    Type(Dialog->findChild<QDoubleSpinBox*>("SpinBoxExportSize"), Mm);
    Type(Dialog->findChild<QSpinBox*>("SpinBoxExportResolution"), Dpi);
  }

  // Names the file in the save dialog and accepts it; Qt's own question about replacing
  // a file is not ours to test.
  static void SaveAs(QFileDialog* Dialog, const QString& Name) {
    Dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // Typed and confirmed as a user does: selectFile() races the dialog's own folder
    // listing, which may put its preset name back before the dialog is accepted.
    Dialog->findChild<QLineEdit*>("fileNameEdit")->setText(Name);
    QTest::keyClick(Dialog, Qt::Key_Return);
  }

  QTemporaryDir Settings, Dir;
  QList<QPointer<QTimer>> Timers;
};

TEST_F(ExportDialogTest, ExportsThePictureAsChosenAndKeepsTheChoices) {
  const QString Name = Dir.filePath("flyer.png");
  QString Sizes, Verdict, Preset, Filters;
  WhenModal<QDialog>([&](QDialog* Dialog) {
    EXPECT_EQ(Dialog->objectName(), "ExportDialog");
    ChooseMillimetres(Dialog, "50", "300");
    Type(Dialog->findChild<QLineEdit*>("EditExportDarkColour"), "#102030");
    Sizes = Dialog->findChild<QLabel*>("LabelExportPixels")->text();
    Verdict = Dialog->findChild<QLabel*>("LabelExportReadBack")->text();
    const QPixmap Preview = Dialog->findChild<QLabel*>("LabelExportPreview")->pixmap();
    EXPECT_EQ(DecodeQR(Preview.toImage(), false), Payload) << "the preview shows the symbol";
    WhenModal<QFileDialog>([&](QFileDialog* Save) {
      Preset = Save->selectedFiles().value(0);
      Filters = Save->nameFilters().join(';');
      SaveAs(Save, Name);
    });
    Dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  PressExport();

  // 29 modules at 590.6 pixels: 20 whole pixels a module.
  EXPECT_EQ(Sizes, "580 × 580 pixels, 50.0 × 50.0 mm");
  EXPECT_TRUE(Verdict.startsWith("✓")) << Verdict.toStdString();
  EXPECT_TRUE(Preset.endsWith("/qr-code.png")) << Preset.toStdString();
  EXPECT_EQ(Filters, "PNG (*.png)");
  const QImage Picture(Name);
  EXPECT_EQ(Picture.width(), 580);
  EXPECT_EQ(Picture.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(Picture.pixel(80, 80), qRgb(0x10, 0x20, 0x30));
  EXPECT_EQ(DecodeQR(Picture, false), Payload);
  EXPECT_NEAR(Picture.width() / (Picture.dotsPerMeterX() / 1000.0), 50.0, 0.2);

  // The next run starts with the same choices.
  TExportDialog Next;
  const TExportOptions Kept = Next.Options();
  EXPECT_EQ(Kept.Unit, TExportUnit::Millimetre);
  EXPECT_DOUBLE_EQ(Kept.Size, 50);
  EXPECT_EQ(Kept.Resolution, 300);
  EXPECT_EQ(Kept.Dark, qRgb(0x10, 0x20, 0x30));
}

TEST_F(ExportDialogTest, TheVerdictFollowsEveryChange) {
  TExportDialog Dialog;
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  Dialog.SetSymbol(Barcode.GetModules(), Payload);
  Dialog.show();
  auto* Verdict = Dialog.findChild<QLabel*>("LabelExportReadBack");
  auto* Export = Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  auto* Dark = Dialog.findChild<QLineEdit*>("EditExportDarkColour");
  auto* Light = Dialog.findChild<QLineEdit*>("EditExportLightColour");
  auto* QuietZone = Dialog.findChild<QSpinBox*>("SpinBoxExportQuietZone");
  const struct {
    const char *Dark, *Light, *QuietZone, *Begins;
    bool CanExport;
    const char* Why;
  } Rows[] = {
      {"#000000", "#ffffff", "4", "✓ A reader gets exactly", true, "the defaults"},
      {"#0b3d91", "#fff4d6", "4", "✓", true, "navy on cream"},
      {"#ffffff", "#000000", "4", "⚠ Light modules darker", true, "swapped"},
      {"#777777", "#888888", "4", "⚠ Too little contrast", true, "two greys"},
      {"#000000", "#ffffff", "0", "⚠ No quiet zone", true, "no margin"},
      {"#00000", "#ffffff", "4", "⚠ Write the colours as #rrggbb", false, "five digits"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    Type(Dark, Row.Dark);
    Type(Light, Row.Light);
    Type(QuietZone, Row.QuietZone);
    EXPECT_TRUE(Verdict->text().startsWith(QString::fromUtf8(Row.Begins)))
        << Verdict->text().toStdString();
    EXPECT_EQ(Export->isEnabled(), Row.CanExport);
  }
  Type(Dark, "#000000");
  Dialog.findChild<QComboBox*>("ComboBoxExportFormat")->setCurrentText("BMP");
  Type(Dialog.findChild<QDoubleSpinBox*>("SpinBoxExportSize"), "50");
  EXPECT_EQ(Dialog.findChild<QLabel*>("LabelExportPixels")->text(),
            "1450 × 1450 pixels, 383.6 × 383.6 mm")
      << "96 pixels to the inch without a chosen length";
  Dialog.findChild<QComboBox*>("ComboBoxExportSizeUnit")->setCurrentIndex(1);
  EXPECT_NEAR(Dialog.Options().Size, 383.6, 0.05) << "a new unit keeps the width";
}

TEST_F(ExportDialogTest, TheColourButtonOpensQtsColourDialog) {
  TExportDialog Dialog;
  Dialog.show();
  WhenModal<QColorDialog>([](QColorDialog* Colours) {
    EXPECT_EQ(Colours->currentColor(), QColor(Qt::white)) << "starts from the field";
    Colours->setCurrentColor(QColor(0xfe, 0xdc, 0xba));
    Colours->accept();
  });
  Dialog.findChild<QPushButton*>("ButtonExportLightColour")->click();
  EXPECT_EQ(Dialog.findChild<QLineEdit*>("EditExportLightColour")->text(), "#fedcba");
  WhenModal<QColorDialog>([](QColorDialog* Colours) { Colours->reject(); });
  Dialog.findChild<QPushButton*>("ButtonExportLightColour")->click();
  EXPECT_EQ(Dialog.findChild<QLineEdit*>("EditExportLightColour")->text(), "#fedcba")
      << "cancelled: unchanged";
}

TEST_F(ExportDialogTest, AFailedExportSaysWhyAndKeepsTheOldFile) {
  const QString Name = Dir.filePath("old.pdf");
  {
    QFile Old(Name);
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("old picture");
  }
  std::optional<TScopedFileSizeLimit> FullDisk;
  QString Reason;
  WhenModal<QDialog>([&](QDialog* Dialog) {
    Dialog->findChild<QComboBox*>("ComboBoxExportFormat")->setCurrentText("PDF");
    WhenModal<QFileDialog>([&](QFileDialog* Save) {
      WhenModal<QMessageBox>([&](QMessageBox* Box) {
        FullDisk.reset();
        Reason = Box->text() + " " + Box->informativeText();
        Box->accept();
      });
      FullDisk.emplace(100);
      SaveAs(Save, Name);
    });
    Dialog->accept();
  });
  PressExport();
  FullDisk.reset();
  EXPECT_TRUE(Reason.startsWith("The symbol was not exported. Could not save"))
      << Reason.toStdString();
  EXPECT_TRUE(Reason.contains("old.pdf")) << Reason.toStdString();
  EXPECT_EQ(ReadAll(Name), "old picture");
}

TEST_F(ExportDialogTest, NothingToExportWhileTheErrorLineShows) {
  ShowPage(2);
  Retype(Find<QLineEdit>("EditPhoneNumber"), "12a");
  ASSERT_TRUE(ErrorShown());
  bool Opened = false;
  WhenModal<QDialog>([&](QDialog* Dialog) {
    Opened = true;
    Dialog->reject();
  });
  PressExport();
  EXPECT_FALSE(Opened);
}

TEST_F(ExportDialogTest, SpeaksTheCataloguesLanguage) {
  ASSERT_TRUE(InstallCatalogueFile(PIXMARK_GERMAN_CATALOGUE));
  TExportDialog Dialog;
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  Dialog.SetSymbol(Barcode.GetModules(), Payload);
  InstallCatalogue({});
  EXPECT_EQ(Dialog.windowTitle(), "QR-Code exportieren");
  EXPECT_EQ(Dialog.findChild<QComboBox*>("ComboBoxExportSizeUnit")->itemText(0), "Pixel je Modul");
  EXPECT_EQ(Dialog.findChild<QLabel*>("LabelExportReadBack")->text(),
            "✓ Ein Lesegerät erhält genau die Daten des QR-Codes.");
  EXPECT_EQ(Dialog.findChild<QLabel*>("LabelExportPixels")->text(),
            "232 × 232 Pixel, 61.4 × 61.4 mm");
}

} // namespace
