#include "StoredTexts.h"

#include "Translation.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>

namespace {

QString Translated(const QString& ObjectName, const QString& Original) {
  const QByteArray Key = "tpixmarkform." + ObjectName.toLower().toUtf8() + ".caption";
  const QByteArray Text = Original.toUtf8();
  return CurrentCatalogue().Translate(Key.constData(), Text.constData());
}

} // namespace

QString StoredText(const char* Key, const char* Original) {
  return CurrentCatalogue().Translate(Key, Original);
}

void TranslateStoredTexts(QWidget* Form) {
  if (CurrentCatalogue().IsEmpty())
    return;
  Form->setWindowTitle(
      StoredText("tpixmarkform.caption", Form->windowTitle().toUtf8().constData()));
  for (QLabel* Label : Form->findChildren<QLabel*>())
    if (!Label->text().isEmpty())
      Label->setText(Translated(Label->objectName(), Label->text()));
  for (QAbstractButton* Button : Form->findChildren<QAbstractButton*>())
    if (!Button->objectName().isEmpty())
      Button->setText(Translated(Button->objectName(), Button->text()));
  for (QTabWidget* Tabs : Form->findChildren<QTabWidget*>())
    for (int I = 0; I < Tabs->count(); ++I)
      Tabs->setTabText(I, Translated(Tabs->widget(I)->objectName(), Tabs->tabText(I)));
}
