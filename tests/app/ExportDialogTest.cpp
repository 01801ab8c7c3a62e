// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "app/ExportDialog.h"
#include "barcode/BarcodeQR.h"
#include "barcode/SymbolStyle.h"
#include "translation/LoadTranslations.h"
#include "translation/Translation.h"

#include "support/FileSizeLimit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <optional>
#include <sys/stat.h>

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
  EXPECT_EQ(Find<QLabel>("LabelErrorText")->text(), "Saved as flyer.png");

  // 29 modules at 590.6 pixels: 20 whole pixels a module, at exactly 300 dpi.
  EXPECT_EQ(Sizes, "580 × 580 pixels, 50.0 mm requested, 49.1 mm written");
  EXPECT_TRUE(Verdict.startsWith("✓")) << Verdict.toStdString();
  EXPECT_TRUE(Preset.endsWith("/qr-code.png")) << Preset.toStdString();
  EXPECT_EQ(Filters, "PNG (*.png)");
  const QImage Picture(Name);
  EXPECT_EQ(Picture.width(), 580);
  EXPECT_EQ(Picture.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(Picture.pixel(80, 80), qRgb(0x10, 0x20, 0x30));
  EXPECT_EQ(DecodeQR(Picture, false), Payload);
  EXPECT_EQ(Picture.dotsPerMeterX(), 11811) << "300 dpi";
  EXPECT_NEAR(Picture.width() / (Picture.dotsPerMeterX() / 1000.0), 49.1, 0.05);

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

TEST_F(ExportDialogTest, CancellingTheFileDialogComesBackToTheDialogAsItWas) {
  const QString Name = Dir.filePath("wide.png");
  int QuietZoneAgain = -1, Runs = 0;
  QString FirstPreset, NextPreset;
  WhenModal<TExportDialog>([&](TExportDialog* Dialog) {
    Type(Dialog->findChild<QSpinBox*>("SpinBoxExportQuietZone"), "7");
    WhenModal<QFileDialog>([&](QFileDialog* Save) {
      FirstPreset = QFileInfo(Save->selectedFiles().value(0)).fileName();
      WhenModal<TExportDialog>([&](TExportDialog* Again) {
        ++Runs;
        QuietZoneAgain = Again->findChild<QSpinBox*>("SpinBoxExportQuietZone")->value();
        WhenModal<QFileDialog>([&](QFileDialog* Second) { SaveAs(Second, Name); });
        Again->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      });
      Save->reject();
    });
    Dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  PressExport();
  EXPECT_EQ(Runs, 1) << "the dialog came back after the cancelled file dialog";
  EXPECT_EQ(QuietZoneAgain, 7) << "as it was";
  EXPECT_EQ(Find<QLabel>("LabelErrorText")->text(), "Saved as wide.png");
  EXPECT_EQ(QImage(Name).width(), (21 + 2 * 7) * 8) << "written with the quiet zone chosen";
  EXPECT_EQ(DecodeQR(QImage(Name), false), Payload);
  EXPECT_EQ(FirstPreset, "qr-code.png");

  // The next export, from the symbol's menu, proposes the file written, in the format chosen
  // now. (The menu, not the shortcut: the offscreen platform gives the window its activation
  // back only some time after the dialogs close.)
  WhenModal<TExportDialog>([&](TExportDialog* Dialog) {
    Dialog->findChild<QComboBox*>("ComboBoxExportFormat")->setCurrentText("SVG");
    WhenModal<QFileDialog>([&](QFileDialog* Save) {
      NextPreset = Save->selectedFiles().value(0);
      WhenModal<TExportDialog>([](TExportDialog* Again) { Again->reject(); });
      Save->reject();
    });
    Dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  Find<QAction>("ActionExportSymbol")->trigger();
  EXPECT_EQ(NextPreset, QFileInfo(Dir.filePath("wide.svg")).absoluteFilePath());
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
  // Then the dialog again, as it was, for another place or another format.
  QString FormatAfter;
  WhenModal<TExportDialog>([&](TExportDialog* Dialog) {
    if (Reason.isEmpty())
      return WhenModal<TExportDialog>([&](TExportDialog* Again) {
        FormatAfter = Again->findChild<QComboBox*>("ComboBoxExportFormat")->currentText();
        Again->reject();
      });
    FormatAfter = Dialog->findChild<QComboBox*>("ComboBoxExportFormat")->currentText();
    Dialog->reject();
  });
  PressExport();
  FullDisk.reset();
  EXPECT_EQ(FormatAfter, "PDF") << "the dialog came back with its choices";
  EXPECT_TRUE(Reason.startsWith("The QR code could not be exported as")) << Reason.toStdString();
  EXPECT_FALSE(Reason.contains("Could not save")) << "one sentence, in the window's language";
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

// The dialog on its own, with the window's symbol.
class ExportDialogAloneTest : public ExportDialogTest {
protected:
  void SetUp() override {
    ExportDialogTest::SetUp();
    TBarcodeQR Barcode;
    Barcode.SetText(Payload);
    Modules = Barcode.GetModules();
  }
  template <typename T> T* In(QDialog& Dialog, const char* Name) {
    T* Child = Dialog.findChild<T*>(Name);
    EXPECT_NE(Child, nullptr) << Name;
    return Child;
  }
  QImage Modules;
};

// The full two-reader verdict on text beyond ASCII; other data names its reader.
TEST_F(ExportDialogAloneTest, TheVerdictPassesTextBeyondAsciiAndNamesTheReaderOfOtherData) {
  const struct {
    std::string Symbol, Payload;
    const char* Begins;
    const char* Why;
  } Rows[] = {
      {"Café", "Café", "✓ A reader gets exactly", "one accented letter"},
      {"WIFI:T:WPA;S:Café;P:geheim123;;", "WIFI:T:WPA;S:Café;P:geheim123;;",
       "✓ A reader gets exactly", "a Wi-Fi network"},
      {"こんにちは", "こんにちは", "✓ A reader gets exactly",
       "Japanese, which zbar's guess takes for Shift-JIS"},
      {"Cafe", "Café", "⚠ A reader gets other data than the symbol's: zxing-cpp, zbar.",
       "a symbol that holds other data"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    TExportDialog Dialog;
    TBarcodeQR Barcode;
    Barcode.SetText(Row.Symbol);
    Dialog.SetSymbol(Barcode.GetModules(), Row.Payload);
    Dialog.show();
    auto* Verdict = In<QLabel>(Dialog, "LabelExportReadBack");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Dialog.FullVerdictShown(); }, 20000));
    EXPECT_TRUE(Verdict->text().startsWith(QString::fromUtf8(Row.Begins)))
        << Verdict->text().toStdString();
  }
}

TEST_F(ExportDialogAloneTest, SwitchingUnitsKeepsThePhysicalSizeAndComesBack) {
  constexpr int Px = 0, Mm = 1, Inch = 2;
  const struct {
    int Start;
    const char* Typed;
    std::vector<std::pair<int, double>> Steps; // unit, the value it shows
    const char* Why;
  } Rows[] = {
      {Px, "8", {{Mm, 61.4}, {Inch, 2.42}, {Px, 8}}, "29 modules at 96 dpi, there and back"},
      {Mm, "61.4", {{Inch, 2.42}, {Mm, 61.4}}, "2.42 in are 61.47 mm: the typed value comes back"},
      {Inch, "2", {{Mm, 50.8}, {Px, 7}, {Inch, 2}}, "7 px a module is 53.7 mm, but 2 in come back"},
      {Mm, "100", {{Px, 13}, {Mm, 100}}, "100 mm on screen"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    TExportDialog Dialog;
    Dialog.SetSymbol(Modules, Payload);
    auto* Unit = In<QComboBox>(Dialog, "ComboBoxExportSizeUnit");
    auto* Size = In<QDoubleSpinBox>(Dialog, "SpinBoxExportSize");
    Unit->setCurrentIndex(Row.Start);
    Type(Size, Row.Typed);
    for (const auto& [To, Shown] : Row.Steps) {
      Unit->setCurrentIndex(To);
      EXPECT_DOUBLE_EQ(Size->value(), Shown) << "unit " << To;
    }
  }
}

TEST_F(ExportDialogAloneTest, TheResolutionShownIsTheOneUsed) {
  TExportDialog Dialog;
  Dialog.SetSymbol(Modules, Payload);
  auto* Unit = In<QComboBox>(Dialog, "ComboBoxExportSizeUnit");
  auto* Format = In<QComboBox>(Dialog, "ComboBoxExportFormat");
  auto* Resolution = In<QSpinBox>(Dialog, "SpinBoxExportResolution");
  auto* Pixels = In<QLabel>(Dialog, "LabelExportPixels");
  Unit->setCurrentIndex(1);
  Type(Resolution, "600");
  const struct {
    const char* Format;
    int Unit;
    int Shown;
    bool Enabled;
    const char* Sizes;
    const char* Why;
  } Rows[] = {
      {"PNG", 0, 96, false, "232 × 232 pixels, 61.4 × 61.4 mm", "pixels per module: screen pixels"},
      {"PNG", 1, 600, true, "1450 × 1450 pixels, 61.4 × 61.4 mm", "a length: the chosen one"},
      {"SVG", 1, 600, false, "61.4 × 61.4 mm", "a vector has no resolution"},
      {"PDF", 0, 96, false, "61.4 × 61.4 mm", "nor pixels"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    Format->setCurrentText(Row.Format);
    Unit->setCurrentIndex(Row.Unit);
    EXPECT_EQ(Resolution->value(), Row.Shown);
    EXPECT_EQ(Resolution->isEnabled(), Row.Enabled);
    EXPECT_EQ(Pixels->text(), QString::fromUtf8(Row.Sizes));
    if (Row.Format == std::string_view("PNG")) {
      const QImage Written = QImage::fromData(ExportFileBytes(Modules, Dialog.Options()));
      EXPECT_EQ(std::lround(Written.dotsPerMeterX() * 0.0254), Row.Shown) << "as the file says";
    }
  }
}

TEST_F(ExportDialogAloneTest, EveryReasonHasItsLineAndNoneIsCut) {
  TExportDialog Dialog;
  Dialog.SetSymbol(Modules, Payload);
  Dialog.show();
  auto* Verdict = In<QLabel>(Dialog, "LabelExportReadBack");
  auto* Preview = In<QLabel>(Dialog, "LabelExportPreview");
  const int Width = Dialog.width();
  Type(In<QDoubleSpinBox>(Dialog, "SpinBoxExportSize"), "1");
  Type(In<QSpinBox>(Dialog, "SpinBoxExportQuietZone"), "2");
  Type(In<QLineEdit>(Dialog, "EditExportDarkColour"), "#777777");
  Type(In<QLineEdit>(Dialog, "EditExportLightColour"), "#888888");
  QApplication::processEvents();
  const QStringList Lines = Verdict->text().split('\n');
  ASSERT_EQ(Lines.size(), 3) << Verdict->text().toStdString();
  EXPECT_TRUE(Lines[0].startsWith("⚠ Fewer than 2 pixels per module")) << Lines[0].toStdString();
  EXPECT_TRUE(Lines[1].startsWith("⚠ Quiet zone too narrow: 2 of the 4 modules"))
      << Lines[1].toStdString();
  EXPECT_TRUE(Lines[2].startsWith("⚠ Too little contrast")) << Lines[2].toStdString();
  EXPECT_GE(Verdict->height(), Verdict->heightForWidth(Verdict->width())) << "not cut";
  EXPECT_TRUE(Dialog.rect().contains(Verdict->geometry())) << "inside the dialog";
  EXPECT_FALSE(Verdict->geometry().intersects(Preview->geometry())) << "not under the preview";

  // Every unit and format, and the dialog stays as wide as it was.
  for (const int Unit : {1, 2, 0, 2}) {
    In<QComboBox>(Dialog, "ComboBoxExportSizeUnit")->setCurrentIndex(Unit);
    In<QComboBox>(Dialog, "ComboBoxExportFormat")->setCurrentIndex(Unit);
    QApplication::processEvents();
    EXPECT_EQ(Dialog.width(), Width) << "unit " << Unit;
  }
}

TEST_F(ExportDialogAloneTest, TheDialogKeepsItsSizeAndPlacesWhileVerdictLinesComeAndGo) {
  TExportDialog Dialog;
  Dialog.SetSymbol(Modules, Payload);
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  const auto Places = [&] {
    QApplication::processEvents();
    QStringList Seen{QStringLiteral("dialog %1x%2").arg(Dialog.width()).arg(Dialog.height())};
    for (const char* Name : {"ComboBoxExportFormat", "SpinBoxExportQuietZone",
                             "EditExportDarkColour", "LabelExportPreview", "LabelExportReadBack"}) {
      const QRect At = In<QWidget>(Dialog, Name)->geometry();
      Seen << QStringLiteral("%1 %2,%3").arg(Name).arg(At.x()).arg(At.y());
    }
    QWidget* Ok = Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    Seen << QStringLiteral("OK %1,%2")
                .arg(Ok->mapTo(&Dialog, QPoint()).x())
                .arg(Ok->mapTo(&Dialog, QPoint()).y());
    return Seen.join(QStringLiteral("; ")).toStdString();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return Dialog.FullVerdictShown(); }, 20000));
  const std::string First = Places();
  auto* Verdict = In<QLabel>(Dialog, "LabelExportReadBack");
  const struct {
    const char* Why;
    const char* Field;
    const char* Typed;
    int Lines;
    bool Checked; // a full verdict follows
  } Steps[] = {
      {"no quiet zone", "SpinBoxExportQuietZone", "0", 1, true},
      {"and too little contrast", "EditExportLightColour", "#222222", 2, true},
      {"and too few pixels a module", "SpinBoxExportSize", "1", 3, true},
      {"two reasons again", "SpinBoxExportSize", "8", 2, true},
      {"one reason again", "EditExportLightColour", "#ffffff", 1, true},
      {"a dark colour that is no colour yet", "EditExportDarkColour", "#12", 1, false},
      {"and written out", "EditExportDarkColour", "#000000", 1, true},
  };
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.Why);
    QWidget* Field = In<QWidget>(Dialog, Step.Field);
    Field->setFocus();
    QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field, QString::fromLatin1(Step.Typed));
    EXPECT_EQ(Verdict->text().count('\n') + 1, Step.Lines) << Verdict->text().toStdString();
    EXPECT_EQ(Places(), First);
    EXPECT_GE(Verdict->height(), Verdict->heightForWidth(Verdict->width())) << "not cut";
    if (!Step.Checked)
      continue;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Dialog.FullVerdictShown(); }, 20000));
    EXPECT_EQ(Places(), First) << "with the full verdict";
  }
}

TEST_F(ExportDialogAloneTest, AWrongColourMarksItsFieldAndKeepsThePreview) {
  TExportDialog Dialog;
  Dialog.SetSymbol(Modules, Payload);
  Dialog.show();
  auto* Dark = In<QLineEdit>(Dialog, "EditExportDarkColour");
  auto* Preview = In<QLabel>(Dialog, "LabelExportPreview");
  const QImage Before = Preview->pixmap().toImage();
  Type(Dark, "#12345");
  EXPECT_TRUE(Dark->property("invalid").toBool());
  EXPECT_FALSE(In<QLineEdit>(Dialog, "EditExportLightColour")->property("invalid").toBool());
  const QImage Field = Dark->grab().toImage();
  bool Red = false;
  for (int X = 0; X < Field.width() && !Red; ++X)
    Red = QColor(Field.pixel(X, Field.height() / 2)).red() > 150 &&
          QColor(Field.pixel(X, Field.height() / 2)).green() < 80;
  EXPECT_TRUE(Red) << "a red frame";
  EXPECT_EQ(Preview->pixmap().toImage(), Before) << "the last preview stays";
  EXPECT_EQ(DecodeQR(Preview->pixmap().toImage(), false), Payload);
  EXPECT_TRUE(In<QLabel>(Dialog, "LabelExportReadBack")->text().startsWith("⚠ Write the colours"));
  Type(Dark, "#123456");
  EXPECT_FALSE(Dark->property("invalid").toBool());
}

TEST_F(ExportDialogAloneTest, TheChoicesAreKeptWhenAndOnlyWhenAFileWasWritten) {
  const auto Stored = [] {
    TExportDialog Fresh;
    return Fresh.Options().Unit;
  };
  TExportDialog Dialog;
  const auto ChooseMm = [](QDialog* Shown) {
    Shown->findChild<QComboBox*>("ComboBoxExportSizeUnit")->setCurrentIndex(1);
  };

  WhenModal<QDialog>([&](QDialog* Shown) {
    ChooseMm(Shown);
    Shown->reject();
  });
  EXPECT_EQ(Dialog.Run(Modules, Payload), "") << "cancelled";
  EXPECT_EQ(Dialog.Options().Unit, TExportUnit::PixelsPerModule) << "not kept for the session";
  EXPECT_EQ(Stored(), TExportUnit::PixelsPerModule) << "not stored";

  WhenModal<QDialog>([&](QDialog* Shown) {
    ChooseMm(Shown);
    Type(Shown->findChild<QLineEdit*>("EditExportDarkColour"), "#102030");
    WhenModal<QFileDialog>([&](QFileDialog* Save) {
      // Back in the dialog with what was chosen, which is then cancelled.
      WhenModal<TExportDialog>([](TExportDialog* Again) { Again->reject(); });
      Save->reject();
    });
    Shown->accept();
  });
  EXPECT_EQ(Dialog.Run(Modules, Payload), "") << "no file named";
  EXPECT_EQ(Stored(), TExportUnit::PixelsPerModule) << "OK alone stores nothing";
  EXPECT_EQ(Dialog.Options().Unit, TExportUnit::PixelsPerModule) << "nor keeps anything";
  EXPECT_EQ(Dialog.Options().Dark, qRgb(0, 0, 0));

  const QString Name = Dir.filePath("kept.png");
  WhenModal<QDialog>([&](QDialog* Shown) {
    ChooseMm(Shown);
    WhenModal<QFileDialog>([&](QFileDialog* Save) { SaveAs(Save, Name); });
    Shown->accept();
  });
  EXPECT_EQ(Dialog.Run(Modules, Payload), Name) << "the written file";
  EXPECT_EQ(DecodeQR(QImage(Name), false), Payload);
  EXPECT_EQ(Stored(), TExportUnit::Millimetre) << "stored with the file";
  EXPECT_EQ(Dialog.Options().Unit, TExportUnit::Millimetre) << "and kept";
}

} // namespace

// The styled choices: the preview shows them at once, the full two-reader verdict follows
// from its thread, a logo too large is refused with what fits, and the file written is the
// styled picture, at level H for a logo.
TEST_F(ExportDialogAloneTest, StylesShowAtOnceAndTheFullVerdictFollows) {
  const QString Logo = Dir.filePath("logo.svg");
  {
    QFile File(Logo);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
               R"(<circle cx="5" cy="5" r="5" fill="#c62828"/></svg>)");
  }
  TExportDialog Dialog;
  Dialog.SetContext(eBarcodeQR_ECCLevel_Auto, QStringLiteral("pixmark.example.org"));
  Dialog.SetSymbol(Modules, Payload);
  Dialog.show();
  auto* Verdict = In<QLabel>(Dialog, "LabelExportReadBack");
  auto* Preview = In<QLabel>(Dialog, "LabelExportPreview");
  In<QComboBox>(Dialog, "ComboBoxExportModules")->setCurrentIndex(1);
  In<QComboBox>(Dialog, "ComboBoxExportFinders")->setCurrentIndex(2);
  In<QCheckBox>(Dialog, "CheckBoxExportCaption")->setChecked(true);
  Type(In<QLineEdit>(Dialog, "EditExportFrameText"), "Scan me");
  Type(In<QSpinBox>(Dialog, "SpinBoxExportLogoSize"), "15"); // a short payload: a small symbol
  Type(In<QLineEdit>(Dialog, "EditExportLogo"), Logo);
  EXPECT_EQ(DecodeQR(Preview->pixmap().toImage(), false), Payload) << "the styled preview";
  EXPECT_TRUE(QTest::qWaitFor([&] { return Dialog.FullVerdictShown(); }, 20000));
  EXPECT_TRUE(Verdict->text().startsWith("✓")) << Verdict->text().toStdString();
  EXPECT_EQ(SymbolLevel(Dialog.StyledModules()), eBarcodeQR_ECCLevel_H) << "a logo raises it";
  EXPECT_EQ(Dialog.Options().Style.Caption, "pixmark.example.org") << "the kind's caption";
  const int Shorter = ExportRaster(Dialog.StyledModules(), Dialog.Options()).height();
  Type(In<QDoubleSpinBox>(Dialog, "SpinBoxExportTextSize"), "20");
  EXPECT_EQ(Dialog.Options().Style.CaptionPoints, 20);
  EXPECT_GT(ExportRaster(Dialog.StyledModules(), Dialog.Options()).height(), Shorter)
      << "a larger caption and frame text take more of the picture";
  EXPECT_EQ(DecodeQR(Preview->pixmap().toImage(), false), Payload);

  Type(In<QSpinBox>(Dialog, "SpinBoxExportLogoSize"), "40");
  EXPECT_TRUE(Verdict->text().contains("at most")) << Verdict->text().toStdString();
  EXPECT_FALSE(Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
  Type(In<QSpinBox>(Dialog, "SpinBoxExportLogoSize"), "15");
  In<QCheckBox>(Dialog, "CheckBoxExportTransparent")->setChecked(true);
  EXPECT_TRUE(Verdict->text().startsWith("✓")) << "PNG holds transparency";
  In<QComboBox>(Dialog, "ComboBoxExportFormat")->setCurrentIndex(ExportFormatFor("jpg"));
  EXPECT_TRUE(Verdict->text().startsWith("⚠")) << "JPEG does not";
}

// A logo chosen in the dialog is read as on the command line: a FIFO (which used to block
// the window in open) and a sparse gigabyte are refused by what they are, at once.
TEST_F(ExportDialogAloneTest, HostileLogoFilesAreRefusedByTheirKind) {
  const QString Fifo = Dir.filePath("pipe.png"), Sparse = Dir.filePath("sparse.png");
  ASSERT_EQ(mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  {
    QFile File(Sparse);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly) && File.resize(qint64(1) << 30));
  }
  const struct {
    QString Logo;
    const char* Said;
  } Rows[] = {{Fifo, "is a FIFO"}, {Sparse, "larger than 16 MB"}, {"/dev/zero", "is a device"}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Said);
    TExportDialog Dialog;
    Dialog.SetSymbol(Modules, Payload);
    Dialog.show();
    Type(In<QLineEdit>(Dialog, "EditExportLogo"), Row.Logo);
    const QString Verdict = In<QLabel>(Dialog, "LabelExportReadBack")->text();
    EXPECT_TRUE(Verdict.contains(Row.Said)) << Verdict.toStdString();
    EXPECT_FALSE(Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
  }
}

// A logo without a chosen size takes what the symbol carries, however short the text; a
// size the user types is refused when the symbol cannot carry it.
TEST_F(ExportDialogAloneTest, ALogoWithoutASizeFitsShortTexts) {
  const QString Logo = Dir.filePath("logo.svg");
  {
    QFile File(Logo);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
               R"(<rect width="10" height="10" fill="#ffd600"/></svg>)");
  }
  TBarcodeQR Short;
  Short.SetText("Hi");
  TExportDialog Dialog;
  Dialog.SetContext(eBarcodeQR_ECCLevel_Auto, QString());
  Dialog.SetSymbol(Short.GetModules(), "Hi");
  Dialog.show();
  auto* Verdict = In<QLabel>(Dialog, "LabelExportReadBack");
  auto* Ok = Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  auto* Size = In<QSpinBox>(Dialog, "SpinBoxExportLogoSize");
  EXPECT_EQ(Size->value(), Size->minimum()) << "no size chosen at first";
  EXPECT_TRUE(Size->text().contains("As large as fits")) << Size->text().toStdString();
  Type(In<QLineEdit>(Dialog, "EditExportLogo"), Logo);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Dialog.FullVerdictShown(); }, 20000));
  EXPECT_TRUE(Verdict->text().startsWith("✓")) << Verdict->text().toStdString();
  EXPECT_TRUE(Ok->isEnabled());
  EXPECT_EQ(DecodeQR(ExportRaster(Dialog.StyledModules(), Dialog.Options()), false), "Hi")
      << "the picture as written";

  Type(Size, "20");
  EXPECT_TRUE(Verdict->text().contains("at most")) << Verdict->text().toStdString();
  EXPECT_FALSE(Ok->isEnabled());
}

// A caption too long for the picture at 4 pt, even on three lines, is refused with the width
// that would hold it; at that width it is written, its text in the PDF.
TEST_F(ExportDialogAloneTest, ACaptionTooLongSaysTheWidthThatHoldsIt) {
  TExportDialog Dialog;
  Dialog.SetSymbol(Modules, Payload);
  Dialog.show();
  auto* Verdict = In<QLabel>(Dialog, "LabelExportReadBack");
  auto* Ok = Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  In<QComboBox>(Dialog, "ComboBoxExportFormat")->setCurrentIndex(ExportFormatFor("pdf"));
  In<QComboBox>(Dialog, "ComboBoxExportSizeUnit")->setCurrentIndex(1);
  Type(In<QDoubleSpinBox>(Dialog, "SpinBoxExportSize"), "15");
  In<QCheckBox>(Dialog, "CheckBoxExportCaption")->setChecked(true);
  const QString Caption = "TABLE TWELVE BY THE WINDOW ASK FOR THE DAILY SPECIAL MENU NO";
  Type(In<QLineEdit>(Dialog, "EditExportCaption"), Caption);
  const QRegularExpressionMatch Needed =
      QRegularExpression("at least ([0-9.]+) mm wide").match(Verdict->text());
  ASSERT_TRUE(Needed.hasMatch()) << Verdict->text().toStdString();
  EXPECT_FALSE(Ok->isEnabled());

  Type(In<QDoubleSpinBox>(Dialog, "SpinBoxExportSize"), Needed.captured(1));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Dialog.FullVerdictShown(); }, 20000));
  EXPECT_TRUE(Verdict->text().startsWith("✓")) << Verdict->text().toStdString();
  EXPECT_TRUE(Ok->isEnabled());
  const QString Name = Dir.filePath("caption.pdf");
  WriteExportFile(Dialog.StyledModules(), Dialog.Options(), Name);
  QProcess Text;
  Text.start(QStringLiteral(PIXMARK_PDFTOTEXT), {Name, "-"});
  ASSERT_TRUE(Text.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(Text.readAllStandardOutput()).simplified(), Caption);
}

// Tab walks the controls as they read, top to bottom, then OK and Cancel (the unit right
// after the format, before the size it applies to).
TEST_F(ExportDialogAloneTest, TabWalksTheControlsInReadingOrder) {
  TExportDialog Dialog;
  Dialog.SetSymbol(Modules, Payload);
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  QStringList Walked;
  QWidget* Start = In<QWidget>(Dialog, "ComboBoxExportFormat");
  QWidget* Control = Start;
  do {
    if ((Control->focusPolicy() & Qt::TabFocus) && !Control->focusProxy() &&
        Control->isVisibleTo(&Dialog)) {
      const auto* Button = qobject_cast<QPushButton*>(Control);
      Walked << (Button && Button->objectName().isEmpty() ? Button->text() : Control->objectName());
    }
    Control = Control->nextInFocusChain();
  } while (Control != Start && Walked.size() < 100);
  const QStringList Expected = {"ComboBoxExportFormat",
                                "ComboBoxExportSizeUnit",
                                "SpinBoxExportSize",
                                "SpinBoxExportResolution",
                                "SpinBoxExportQuietZone",
                                "EditExportDarkColour",
                                "ButtonExportDarkColour",
                                "EditExportLightColour",
                                "ButtonExportLightColour",
                                "EditExportLogo",
                                "ButtonExportLogo",
                                "SpinBoxExportLogoSize",
                                "ComboBoxExportModules",
                                "ComboBoxExportFinders",
                                "CheckBoxExportCaption",
                                "EditExportCaption",
                                "EditExportFrameText",
                                "SpinBoxExportTextSize",
                                "CheckBoxExportTransparent",
                                "OK",
                                "Cancel"};
  EXPECT_EQ(Walked, Expected);
}
