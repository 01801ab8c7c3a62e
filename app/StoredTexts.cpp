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

// Labels, buttons and actions alike: every named one with a text.
template <typename T> void VisitCaptions(QWidget* Form, const TStoredTextVisitor& Visit) {
  for (T* Object : Form->findChildren<T*>())
    if (!Object->objectName().isEmpty() && !Object->text().isEmpty())
      Visit(CaptionKey(Object), Object->text(),
            [Object](const QString& Text) { Object->setText(Text); });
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
  VisitCaptions<QLabel>(Form, Visit);
  VisitCaptions<QAbstractButton>(Form, Visit);
  VisitCaptions<QAction>(Form, Visit);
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
