#include "app/Memo.h"

#include <QMimeData>

namespace {

// Well above the 7,089 characters of the largest symbol, well below where wrapping at
// word boundaries gets slow.
constexpr qsizetype LongText = 65536;

} // namespace

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  // Tab leaves the memo as on other desktop memos; a payload has no use for tabs.
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this,
          [this] { ChooseWrapMode(document()->characterCount()); });
}

void TMemo::insertFromMimeData(const QMimeData* Source) {
  if (Source->hasText())
    ChooseWrapMode(document()->characterCount() + Source->text().size());
  QPlainTextEdit::insertFromMimeData(Source);
}

void TMemo::ChooseWrapMode(qsizetype Length) {
  const auto Mode =
      Length > LongText ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (wordWrapMode() != Mode)
    setWordWrapMode(Mode);
}
