#include "StoredTexts.h"

#include "Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTabWidget>

const TExtraText SaveDialogTitle{"tpixmarkform.savedialogqrcode.title", "save as"};
const TExtraText ErrorReportContinue{"pixmark.errorreport.continue", "Continue"};
const TExtraText ErrorReportQuit{"pixmark.errorreport.quit", "Quit"};
const TExtraText PrintTabTitle{"pixmark.print.tab", "Symbol"};
const TExtraText PrintSizeLabel{"pixmark.print.size", "Size of the symbol:"};
const TExtraText PrintWithText{"pixmark.print.withtext", "Print the text underneath"};
const TExtraText* const AllExtraTexts[6] = {&SaveDialogTitle, &ErrorReportContinue,
                                            &ErrorReportQuit, &PrintTabTitle,
                                            &PrintSizeLabel,  &PrintWithText};

namespace {

QByteArray CaptionKey(const QObject* Object) {
  return "tpixmarkform." + Object->objectName().toLower().toUtf8() + ".caption";
}

} // namespace

QString StoredText(const char* Key, const char* Original) {
  return CurrentCatalogue().Translate(Key, Original);
}

QString StoredText(const TExtraText& Text) {
  return StoredText(Text.Key, Text.Original);
}

void ForEachStoredText(QWidget* Form, const TStoredTextVisitor& Visit) {
  Visit("tpixmarkform.caption", Form->windowTitle(),
        [Form](const QString& Text) { Form->setWindowTitle(Text); });
  for (QLabel* Label : Form->findChildren<QLabel*>())
    if (!Label->text().isEmpty())
      Visit(CaptionKey(Label), Label->text(),
            [Label](const QString& Text) { Label->setText(Text); });
  for (QAbstractButton* Button : Form->findChildren<QAbstractButton*>())
    if (!Button->objectName().isEmpty() && !Button->text().isEmpty())
      Visit(CaptionKey(Button), Button->text(),
            [Button](const QString& Text) { Button->setText(Text); });
  for (QAction* Action : Form->findChildren<QAction*>())
    if (!Action->objectName().isEmpty())
      Visit(CaptionKey(Action), Action->text(),
            [Action](const QString& Text) { Action->setText(Text); });
  for (QTabWidget* Tabs : Form->findChildren<QTabWidget*>())
    for (int I = 0; I < Tabs->count(); ++I)
      Visit(CaptionKey(Tabs->widget(I)), Tabs->tabText(I),
            [Tabs, I](const QString& Text) { Tabs->setTabText(I, Text); });
}

void TranslateStoredTexts(QWidget* Form) {
  if (CurrentCatalogue().IsEmpty())
    return;
  ForEachStoredText(Form, [](const QByteArray& Key, const QString& Original, const auto& Set) {
    Set(StoredText(Key.constData(), Original.toUtf8().constData()));
  });
}
