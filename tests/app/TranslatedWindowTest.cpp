// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "../translation/CatalogueFiles.h"
#include "support/CodePictures.h"
#include "support/ScopedEnv.h"
#include "translation/CatalogueReaders.h"
#include "translation/LoadTranslations.h"
#include "translation/Translation.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <map>

namespace {

// Installs a catalogue before the window is built and removes it after the window is gone.
// A window built now speaks English and turns typing into its symbol.
void ExpectAnEnglishWindowThatWorks() {
  TPixmarkForm Form;
  Form.show();
  EXPECT_EQ(Form.findChild<QComboBox*>("ComboBoxECCLevel")->itemText(0),
            "adjust error correction level automatically");
  auto* Memo = Form.findChild<QPlainTextEdit*>("MemoPlainText");
  Memo->setFocus();
  QTest::keyClick(Memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Memo, "still works");
  QApplication::processEvents();
  EXPECT_EQ(DecodeQR(Form.findChild<QWidget*>("PaintBoxQRcode")->grab().toImage(), false),
            "still works");
}

class TInstalledCatalogue {
protected:
  explicit TInstalledCatalogue(const QString& FileName)
      : Installed(InstallCatalogueFile(FileName)) {}
  ~TInstalledCatalogue() { InstallCatalogue({}); }
  bool Installed;
};

class GermanWindowTest : protected TInstalledCatalogue, public WindowTest {
protected:
  GermanWindowTest() : TInstalledCatalogue(PIXMARK_GERMAN_CATALOGUE) {}
};

TEST_F(GermanWindowTest, TheShippedCatalogueTurnsTheWindowGerman) {
  ASSERT_TRUE(Installed);
  auto* Levels = Find<QComboBox>("ComboBoxECCLevel");
  EXPECT_EQ(Levels->itemText(0), "ECC-Stufe automatisch");
  EXPECT_EQ(Levels->itemText(4), "ECC-Stufe H / 30 % der Codewörter wiederherstellbar");
  EXPECT_EQ(Find<QPushButton>("ButtonQRcodeSave")->text(), "QR-Code speichern");
  EXPECT_EQ(Find<QLabel>("LabelPhoneNumber")->text(), "Telefonnummer:");
  EXPECT_EQ(Find<QTabWidget>("PageControl")->tabText(3), "E-Mail");
  auto* Phone = Find<QLineEdit>("EditPhoneNumber");
  QTest::keyClicks(Phone, "x");
  EXPECT_EQ(ErrorText(),
            "Bitte nur Ziffern als Telefonnummer eingeben! (ein führendes + ist erlaubt)");
  EXPECT_EQ(Find<QLabel>("LabelHTTP")->text(), "http://");

  Find<QTabWidget>("PageControl")->setCurrentIndex(3);
  QTest::keyClicks(Find<QLineEdit>("EditEMailAdressMain"), "ab@cd.ef");
  QTest::keyClicks(Find<QLineEdit>("EditEMailAdressCC"), "x");
  EXPECT_EQ(ErrorText(), "Bitte eine gültige E-Mail-Adresse als Kopie (cc:) eingeben!");
  QTest::keyClick(Find<QLineEdit>("EditEMailAdressCC"), Qt::Key_Backspace);
  QTest::keyClicks(Find<QLineEdit>("EditEMailAdressBCC"), "x");
  EXPECT_EQ(ErrorText(), "Bitte eine gültige E-Mail-Adresse als Blindkopie (bcc:) eingeben!");
}

// The level box shows its current item whole at the stored window size.
TEST_F(GermanWindowTest, WhatAReadCodeLeftOutIsNamedInGerman) {
  QApplication::clipboard()->setImage(
      QRPicture("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nTITLE:Chief Reader\r\nEND:VCARD"));
  QTest::keyClick(Find<QWidget>("ComboBoxECCLevel"), Qt::Key_V, Qt::ControlModifier);
  auto* Note = Find<QLabel>("LabelErrorText");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Note->text().startsWith("Gelesen"); }, 20000))
      << Note->text().toStdString();
  EXPECT_TRUE(Note->text().contains(QStringLiteral("nicht übernommen: vCard-Feld TITLE")))
      << Note->text().toStdString();
}

TEST_F(GermanWindowTest, TheLevelBoxShowsTheAutomaticItemWhole) {
  Form.resize(811, 409);
  QApplication::processEvents();
  auto* Levels = Find<QComboBox>("ComboBoxECCLevel");
  ASSERT_EQ(Levels->currentIndex(), 0);
  QStyleOptionComboBox Option;
  Option.initFrom(Levels);
  Option.editable = Levels->isEditable();
  const QRect Field = Levels->style()->subControlRect(QStyle::CC_ComboBox, &Option,
                                                      QStyle::SC_ComboBoxEditField, Levels);
  EXPECT_GE(Field.width(), Levels->fontMetrics().horizontalAdvance(Levels->currentText()))
      << Levels->currentText().toStdString();
}

TEST_F(GermanWindowTest, TheSaveDialogListsGermanFileTypes) {
  QStringList Filters;
  QTimer::singleShot(50, [&] {
    if (auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      Filters = Dialog->nameFilters();
      Dialog->reject();
    }
  });
  QTest::mouseClick(Find<QPushButton>("ButtonQRcodeSave"), Qt::LeftButton);
  ASSERT_EQ(Filters.size(), 9);
  EXPECT_TRUE(Filters.first().startsWith("Grafik (*.bmp *.xpm *.png"))
      << Filters.first().toStdString();
  EXPECT_EQ(Filters[3], "PNG-Bild (*.png)");
  EXPECT_EQ(Filters[7], "SVG-Vektorgrafik (*.svg)");
  EXPECT_EQ(Filters.last(), "Alle Dateien (*.*)");
}

// The save button and the paint box's menu call the symbol by one name.
TEST_F(GermanWindowTest, TheButtonAndTheMenuNameTheSymbolAlike) {
  const QString Button = Find<QPushButton>("ButtonQRcodeSave")->text();
  ASSERT_TRUE(Button.startsWith("QR-Code ")) << Button.toStdString();
  for (QAction* Action : Find<QWidget>("PaintBoxQRcode")->actions()) {
    if (Action->objectName() == "ActionQuit")
      continue;
    EXPECT_TRUE(Action->text().startsWith("QR-Code ")) << Action->text().toStdString();
  }
}

// A broken catalogue of each kind is refused whole; the window keeps its English texts.
class BrokenCatalogueTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenCatalogueTest, LeavesTheBuiltInTextsAndAWorkingWindow) {
  QTemporaryDir Dir;
  const QByteArray Mo = MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                {"adjust error correction level automatically", "kaputt"}});
  QByteArray PastTheEnd = Mo;
  PastTheEnd[28 + 8 + 7] = char(0x7F);
  const std::map<std::string, std::pair<const char*, QByteArray>> Files = {
      {"truncated MO", {"pixmark.mo", Mo.left(Mo.size() - 5)}},
      {"offset past the end", {"pixmark.mo", PastTheEnd}},
      {"PO syntax error",
       {"pixmark.po", QByteArray(PoHeader) +
                          "msgid \"adjust error correction level automatically\"\n"
                          "msgstr \"kaputt\n"}},
  };
  const auto& [Name, Data] = Files.at(GetParam());
  WriteFile(Dir.filePath(Name), Data);
  EXPECT_FALSE(InstallCatalogueFile(Dir.filePath(Name)));

  ExpectAnEnglishWindowThatWorks();
}

INSTANTIATE_TEST_SUITE_P(Catalogues, BrokenCatalogueTest,
                         ::testing::Values("truncated MO", "offset past the end",
                                           "PO syntax error"));

} // namespace

namespace {

// A catalogue in the program's own folder, found and read by the real start-up for a
// language code of its own; gone again, with the English texts, at the end.
class TStartupCatalogue {
public:
  TStartupCatalogue(const char* Code, const char* Extension, const QByteArray& Data)
      : FName(QCoreApplication::applicationDirPath() + "/" +
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + "." + Code +
              "." + Extension),
        FLang("LANG", Code) {
    WriteFile(FName, Data);
    LoadTranslations(*QCoreApplication::instance());
  }
  ~TStartupCatalogue() {
    QFile::remove(FName);
    InstallCatalogue({});
    QLocale::setDefault(QLocale::system());
  }

private:
  QString FName;
  TScopedEnv FLang;
};

QByteArray PoEntry(const char* Key, const char* Original, const QByteArray& Translation) {
  return QByteArray("#: ") + Key + "\nmsgid \"" + Original + "\"\nmsgstr \"" + Translation +
         "\"\n\n";
}

const char* const AutoLevel = "adjust error correction level automatically";

// "--lang de" on a system of another language: the print size is written the German way.
TEST(GermanAtStartup, ThePrintTabShowsTheSizeWithADecimalComma) {
  QFile German(PIXMARK_GERMAN_CATALOGUE);
  ASSERT_TRUE(German.open(QIODevice::ReadOnly));
  QLocale::setDefault(QLocale::c());
  TStartupCatalogue Catalogue("de", "po", German.readAll());
  ASSERT_FALSE(CurrentCatalogue().IsEmpty());
  TPixmarkForm Form;
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  QString Size;
  QTimer::singleShot(50, [&] {
    if (auto* Dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      if (auto* Box = Dialog->findChild<QDoubleSpinBox*>("PrintSize"))
        Size = Box->text();
      Dialog->reject();
    }
  });
  QWidget* Button = Form.findChild<QWidget*>("ButtonQRcodeSave");
  Button->setFocus();
  QTest::keyClick(Button, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(Size, "5,0 cm");
}

// "--lang de" as a German user starts Pixmark: dates the German way with the whole year,
// the places and the network named as German speakers name them.
TEST(GermanAtStartup, DatesAndPlacesReadAsInGerman) {
  QFile German(PIXMARK_GERMAN_CATALOGUE);
  ASSERT_TRUE(German.open(QIODevice::ReadOnly));
  QLocale::setDefault(QLocale::c());
  TStartupCatalogue Catalogue("de", "po", German.readAll());
  TPixmarkForm Form;
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  ASSERT_TRUE(QTest::qWaitFor([&Form] { return Form.PagesComplete(); }));
  auto* Start = Form.findChild<QDateTimeEdit*>("DateTimeEditEventStart");
  Start->setDateTime(QDateTime(QDate(2026, 7, 1), QTime(15, 0)));
  EXPECT_EQ(Start->text(), "01.07.2026 15:00");
  const auto Text = [&Form](const char* Name) {
    return Form.findChild<QLabel*>(Name)->text().toStdString();
  };
  EXPECT_EQ(Text("LabelLatitude"), "Breitengrad:");
  EXPECT_EQ(Text("LabelLongitude"), "Längengrad:");
  auto* Tabs = Form.findChild<QTabWidget*>("PageControl");
  EXPECT_NE(Tabs->tabText(7).toStdString() + ":", Text("LabelEventLocation"))
      << "the Location tab and the event's place are not one word";
  EXPECT_EQ(Form.findChild<QCheckBox*>("CheckBoxWiFiHidden")->text(), "verstecktes Netzwerk");
  Tabs->setCurrentIndex(4);
  EXPECT_EQ(Text("LabelErrorText"), "Netzwerknamen eingeben");
}

TEST(HostileCatalogueAtStartup, IsIgnoredAndTheWindowKeepsItsEnglishTexts) {
  const QByteArray Po = QByteArray(PoHeader) + PoEntry("x", AutoLevel, "kaputt");
  const struct {
    const char* Why;
    const char* Code;
    const char* Extension;
    QByteArray Data;
  } Cases[] = {
      {"10,000 entries name one 1 MB string", "xa", "mo", SharedStringMo(10000, 1 << 20)},
      {"a PO file over 16 MiB", "xb", "po",
       Po + "#" + QByteArray(qsizetype(MaxCatalogueBytes), ' ') + "\n"},
      {"a 1 MB translation of one caption", "xc", "mo",
       MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"},
               {AutoLevel, std::string(1 << 20, 'k')}})},
      {"invalid UTF-8 in an MO translation", "xd", "mo",
       MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {AutoLevel, "kap\xFFutt"}})},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QElapsedTimer Clock;
    Clock.start();
    TStartupCatalogue Catalogue(Case.Code, Case.Extension, Case.Data);
    EXPECT_TRUE(CurrentCatalogue().IsEmpty());
    ExpectAnEnglishWindowThatWorks();
    EXPECT_LT(Clock.elapsed(), 10000) << "milliseconds from start-up to a working window";
  }
}

TEST(HostileCatalogueAtStartup, MarkupInATranslationIsShownAsText) {
  const QByteArray Picture = "<b>https://</b><img src='/tmp/x.png'>";
  const QByteArray Warning = "<font color=green>fine</font>";
  TStartupCatalogue Catalogue(
      "xe", "po",
      QByteArray(PoHeader) + PoEntry("tpixmarkform.labelhttp.caption", "http://", Picture) +
          PoEntry("pixmark_main.string_onlynumbers",
                  "Please enter only digits as phone number! (prefix + allowed)", Warning));
  ASSERT_FALSE(CurrentCatalogue().IsEmpty());
  TPixmarkForm Form;
  Form.show();
  auto* Label = Form.findChild<QLabel*>("LabelHTTP");
  EXPECT_EQ(Label->text(), Picture);
  EXPECT_EQ(Label->textFormat(), Qt::PlainText);
  auto* Phone = Form.findChild<QLineEdit*>("EditPhoneNumber");
  Form.findChild<QTabWidget*>("PageControl")->setCurrentIndex(2);
  Phone->setFocus();
  QTest::keyClicks(Phone, "x");
  auto* Error = Form.findChild<QLabel*>("LabelErrorText");
  EXPECT_EQ(Error->text(), Warning);
  EXPECT_EQ(Error->textFormat(), Qt::PlainText);
  for (const QLabel* Any : Form.findChildren<QLabel*>()) {
    SCOPED_TRACE(Any->objectName().toStdString());
    EXPECT_EQ(Any->textFormat(), Qt::PlainText);
  }
}

} // namespace
