#include "WindowFixture.h"

#include "../translation/CatalogueFiles.h"
#include "translation/LoadTranslations.h"
#include "translation/Translation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <map>

namespace {

// Installs a catalogue before the window is built and removes it after the window is gone.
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
  EXPECT_EQ(Levels->itemText(0), "Fehlerkorrektur automatisch wählen");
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

  TPixmarkForm Form;
  Form.show();
  auto* Levels = Form.findChild<QComboBox*>("ComboBoxECCLevel");
  EXPECT_EQ(Levels->itemText(0), "adjust error correction level automatically");
  auto* Memo = Form.findChild<QPlainTextEdit*>("MemoPlainText");
  Memo->setFocus();
  QTest::keyClick(Memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Memo, "still works");
  QApplication::processEvents();
  EXPECT_EQ(DecodeQR(Form.findChild<QWidget*>("PaintBoxQRcode")->grab().toImage(), false),
            "still works");
}

INSTANTIATE_TEST_SUITE_P(Catalogues, BrokenCatalogueTest,
                         ::testing::Values("truncated MO", "offset past the end",
                                           "PO syntax error"));

} // namespace
