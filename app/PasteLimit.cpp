// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PasteLimit.h"

#include "app/WindowTexts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolTip>

namespace {

// Takes the standard paste keys of a line edit, so that the paste is cut where
// KeptLength says; other ways in meet the edit's maximum length and the check on change.
class TLineEditPaste : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    auto* Edit = qobject_cast<QLineEdit*>(Watched);
    if (!Edit || Event->type() != QEvent::KeyPress || Edit->isReadOnly() ||
        !static_cast<QKeyEvent*>(Event)->matches(QKeySequence::Paste))
      return false;
    const QString Text = QApplication::clipboard()->text();
    const qsizetype Room = MaxFieldBytes - Utf8Size(Edit->text()) + Utf8Size(Edit->selectedText());
    const qsizetype Kept = KeptLength(Text, Room);
    Edit->insert(Text.left(Kept));
    if (Kept < Text.size())
      ShowPasteCut(Edit, Kept, Text.size());
    return true;
  }
};

// Text that reached the edit some other way (a drop, the context menu, typing) and is
// more than a paste may bring: cut where a paste would have been.
void CheckLength(QLineEdit* Edit) {
  const QString Text = Edit->text();
  const qsizetype Kept = KeptLength(Text, MaxFieldBytes);
  if (Kept == Text.size())
    return;
  Edit->setText(Text.left(Kept));
  ShowPasteCut(Edit, Kept, Text.size());
}

} // namespace

namespace {

// The character at I and its length in units and in UTF-8 bytes; a lone surrogate counts
// as the three bytes of its replacement.
struct TCharacter {
  char32_t Code;
  qsizetype Units, Bytes;
};
TCharacter CharacterAt(QStringView Text, qsizetype I) {
  if (Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate())
    return {QChar::surrogateToUcs4(Text[I], Text[I + 1]), 2, 4};
  const char32_t Code = Text[I].unicode();
  return {Code, 1, Code < 0x80 ? 1 : Code < 0x800 ? 2 : 3};
}

} // namespace

qsizetype Utf8Size(QStringView Text) {
  qsizetype Bytes = 0;
  for (qsizetype I = 0; I < Text.size();) {
    const TCharacter C = CharacterAt(Text, I);
    Bytes += C.Bytes;
    I += C.Units;
  }
  return Bytes;
}

qsizetype KeptLength(QStringView Text, qsizetype Room) {
  int Marks = 0;
  for (qsizetype I = 0; I < Text.size();) {
    const TCharacter C = CharacterAt(Text, I);
    Marks = QChar::isMark(C.Code) ? Marks + 1 : 0;
    Room -= C.Bytes;
    if (Room < 0 || Marks > MaxMarksInARow)
      return I;
    I += C.Units;
  }
  return Text.size();
}

void ShowPasteCut(QWidget* Field, qsizetype Kept, qsizetype Offered) {
  const QString Notice = LoadResString(Pixmark_Main::string_pastecut)
                             .arg(QLocale().toString(Kept), QLocale().toString(Offered));
  QToolTip::showText(Field->mapToGlobal(QPoint(0, Field->height())), Notice, Field);
}

void LimitFieldLengths(QWidget* Form) {
  auto* Paste = new TLineEditPaste(Form);
  for (QLineEdit* Edit : Form->findChildren<QLineEdit*>()) {
    // A date or number field's own line edit is no text field: its length is its own.
    if (qobject_cast<QAbstractSpinBox*>(Edit->parentWidget()))
      continue;
    Edit->setMaxLength(int(MaxFieldLength));
    Edit->installEventFilter(Paste);
    QObject::connect(Edit, &QLineEdit::textChanged, Edit, [Edit] { CheckLength(Edit); });
    QObject::connect(Edit, &QLineEdit::inputRejected, Edit, [Edit] {
      const QString Notice =
          LoadResString(Pixmark_Main::string_fieldfull).arg(QLocale().toString(MaxFieldLength));
      QToolTip::showText(Edit->mapToGlobal(QPoint(0, Edit->height())), Notice, Edit);
    });
  }
}
