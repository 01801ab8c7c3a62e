#include "app/PasteLimit.h"

#include "translation/ResourceStrings.h"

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
    const qsizetype Room = MaxFieldLength - Edit->text().size() + Edit->selectedText().size();
    const qsizetype Kept = KeptLength(Text, Room);
    Edit->insert(Text.left(Kept));
    if (Kept < Text.size())
      ShowPasteCut(Edit, Kept, Text.size());
    return true;
  }
};

// Text that reached the edit some other way (a drop, the context menu) with a pile of
// marks in it: cut where a paste would have been.
void CheckMarks(QLineEdit* Edit) {
  const QString Text = Edit->text();
  const qsizetype Kept = KeptLength(Text, MaxFieldLength);
  if (Kept == Text.size())
    return;
  Edit->setText(Text.left(Kept));
  ShowPasteCut(Edit, Kept, Text.size());
}

} // namespace

qsizetype KeptLength(QStringView Text, qsizetype Room) {
  qsizetype Kept = std::clamp<qsizetype>(Room, 0, Text.size());
  if (Kept > 0 && Kept < Text.size() && Text[Kept - 1].isHighSurrogate() &&
      Text[Kept].isLowSurrogate())
    --Kept;
  int Marks = 0;
  for (qsizetype I = 0; I < Kept;) {
    char32_t Code = Text[I].unicode();
    qsizetype Units = 1;
    if (Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate()) {
      Code = QChar::surrogateToUcs4(Text[I], Text[I + 1]);
      Units = 2;
    }
    Marks = QChar::isMark(Code) ? Marks + 1 : 0;
    if (Marks > MaxMarksInARow)
      return I;
    I += Units;
  }
  return Kept;
}

void ShowPasteCut(QWidget* Field, qsizetype Kept, qsizetype Offered) {
  const QString Notice = LoadResString(Pixmark_Main::string_pastecut)
                             .arg(QLocale().toString(Kept), QLocale().toString(Offered));
  QToolTip::showText(Field->mapToGlobal(QPoint(0, Field->height())), Notice, Field);
}

void LimitFieldLengths(QWidget* Form) {
  auto* Paste = new TLineEditPaste(Form);
  for (QLineEdit* Edit : Form->findChildren<QLineEdit*>()) {
    Edit->setMaxLength(int(MaxFieldLength));
    Edit->installEventFilter(Paste);
    QObject::connect(Edit, &QLineEdit::textChanged, Edit, [Edit] { CheckMarks(Edit); });
    QObject::connect(Edit, &QLineEdit::inputRejected, Edit, [Edit] {
      const QString Notice =
          LoadResString(Pixmark_Main::string_fieldfull).arg(QLocale().toString(MaxFieldLength));
      QToolTip::showText(Edit->mapToGlobal(QPoint(0, Edit->height())), Notice, Edit);
    });
  }
}
