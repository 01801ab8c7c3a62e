#include "app/Memo.h"

#include "app/PasteLimit.h"

#include <QMimeData>

namespace {

// Well above the 7,089 characters of the largest symbol, well below where wrapping at
// word boundaries gets slow.
constexpr qsizetype LongText = 65536;

} // namespace

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  connect(this, &QPlainTextEdit::textChanged, this,
          [this] { ChooseWrapMode(document()->characterCount()); });
}

void TMemo::insertFromMimeData(const QMimeData* Source) {
  if (!Source->hasText() || isReadOnly())
    return QPlainTextEdit::insertFromMimeData(Source);
  const QString Text = Source->text();
  const QTextCursor Cursor = textCursor();
  const qsizetype Present = document()->characterCount() - 1;
  const qsizetype Room =
      MaxFieldLength - Present + (Cursor.selectionEnd() - Cursor.selectionStart());
  const qsizetype Kept = KeptLength(Text, Room);
  ChooseWrapMode(Present + Kept);
  if (Kept == Text.size())
    return QPlainTextEdit::insertFromMimeData(Source);
  QMimeData Cut;
  Cut.setText(Text.left(Kept));
  QPlainTextEdit::insertFromMimeData(&Cut);
  ShowPasteCut(this, Kept, Text.size());
}

void TMemo::ChooseWrapMode(qsizetype Length) {
  const auto Mode =
      Length > LongText ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (wordWrapMode() != Mode)
    setWordWrapMode(Mode);
}
