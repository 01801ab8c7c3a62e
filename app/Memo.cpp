// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Memo.h"

#include "app/PasteLimit.h"

#include <QMimeData>
#include <QTextDocumentFragment>

namespace {

// Well above the 7,089 characters of the largest symbol, well below where wrapping at
// word boundaries gets slow.
constexpr qsizetype LongText = 65536;
// A "word" longer than a few lines of the box wraps anywhere: wrapping it at word
// boundaries would cost more than twice as much on every keystroke.
constexpr qsizetype LongWord = 512;

bool HasLongWord(QStringView Text) {
  qsizetype Run = 0;
  for (const QChar C : Text) {
    Run = C.isSpace() ? 0 : Run + 1;
    if (Run > LongWord)
      return true;
  }
  return false;
}

} // namespace

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  // Tab leaves the memo as on other desktop memos; a payload has no use for tabs.
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    ChooseWrapMode(document()->characterCount(), HasLongWord(document()->toRawText()));
  });
}

void TMemo::insertFromMimeData(const QMimeData* Source) {
  if (!Source->hasText() || isReadOnly())
    return QPlainTextEdit::insertFromMimeData(Source);
  const QString Text = Source->text();
  const QTextCursor Cursor = textCursor();
  const qsizetype Present = document()->characterCount() - 1;
  const qsizetype Room =
      MaxFieldBytes - Utf8Size(toPlainText()) + Utf8Size(Cursor.selection().toPlainText());
  const qsizetype Kept = KeptLength(Text, Room);
  // Chosen before the text is laid out; the change signal checks again after.
  ChooseWrapMode(Present + Kept, HasLongWord(QStringView(Text).left(Kept)));
  if (Kept == Text.size())
    return QPlainTextEdit::insertFromMimeData(Source);
  QMimeData Cut;
  Cut.setText(Text.left(Kept));
  QPlainTextEdit::insertFromMimeData(&Cut);
  ShowPasteCut(this, Kept, Text.size());
}

void TMemo::ChooseWrapMode(qsizetype Length, bool LongWordInside) {
  const auto Mode = Length > LongText || LongWordInside ? QTextOption::WrapAnywhere
                                                        : QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (wordWrapMode() != Mode)
    setWordWrapMode(Mode);
}
