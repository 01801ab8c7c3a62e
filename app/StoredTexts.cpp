// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/StoredTexts.h"

#include "translation/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTabWidget>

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

void ForEachStoredText(QWidget* Form, const TStoredTextVisitor& Visit) {
  // A page built into the window later has no title of its own.
  if (Form->isWindow())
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
  // A translation is text, never markup: no label may load a picture or restyle itself
  // from a catalogue, now or when a message is shown later.
  for (QLabel* Label : Form->findChildren<QLabel*>())
    Label->setTextFormat(Qt::PlainText);
  if (CurrentCatalogue().IsEmpty())
    return;
  ForEachStoredText(Form, [](const QByteArray& Key, const QString& Original, const auto& Set) {
    Set(StoredText(Key.constData(), Original.toUtf8().constData()));
  });
}
