// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ReadUndo.h"

#include "app/WidgetValues.h"
#include "app/WindowTexts.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

using namespace Pixmark_Main;

namespace {

// Whether a text field holds typing of its own that its Ctrl+Z would take back. A read
// leaves none: putting in text clears a field's history.
bool HasOwnUndo(const QObject* Field) {
  if (const auto* Edit = qobject_cast<const QLineEdit*>(Field))
    return Edit->isUndoAvailable();
  if (const auto* Memo = qobject_cast<const QPlainTextEdit*>(Field))
    return Memo->document()->isUndoAvailable();
  return true;
}

} // namespace

bool TReadUndo::TValues::operator==(const TValues& Other) const {
  return Fields == Other.Fields && Rows == Other.Rows;
}

TReadUndo::TReadUndo(QWidget* Window, QTabWidget* Pages, TPageMarks Marks,
                     std::function<void(const QString&)> Note)
    : QObject(Window), FWindow(Window), FPages(Pages), FMarks(std::move(Marks)),
      FNote(std::move(Note)), FUndo(new QAction(Window)), FButton(new QPushButton(Window)) {
  setObjectName(QStringLiteral("ReadUndo"));
  // No text, so that it is no stored caption and in no menu: Ctrl+Z says what it does.
  FUndo->setObjectName(QStringLiteral("ActionUndoRead"));
  FUndo->setShortcut(QKeySequence::Undo);
  FUndo->setShortcutContext(Qt::WindowShortcut);
  FUndo->setEnabled(false);
  connect(FUndo, &QAction::triggered, this, &TReadUndo::Undo);
  Window->addAction(FUndo);
  // Under the note line, in one row with the read's "Open as text"; its text is set at
  // every use (it is no stored caption).
  FButton->setObjectName(QStringLiteral("ButtonUndoRead"));
  FButton->hide();
  connect(FButton, &QPushButton::clicked, this, &TReadUndo::Undo);
  if (auto* Line = Window->findChild<QLabel*>(QStringLiteral("LabelErrorText")))
    if (auto* Layout = qobject_cast<QBoxLayout*>(Line->parentWidget()->layout())) {
      auto* Row = new QHBoxLayout;
      Row->addWidget(FButton);
      if (auto* AsText = Window->findChild<QPushButton*>(QStringLiteral("ButtonOpenAsText"))) {
        Layout->removeWidget(AsText);
        Row->addWidget(AsText);
      }
      Row->addStretch();
      Layout->insertLayout(Layout->indexOf(Line) + 1, Row);
    }
}

TReadUndo::~TReadUndo() {
  Unwatch();
}

TReadUndo::TValues TReadUndo::ValuesOf(QWidget* Sheet) {
  TValues Values;
  if (!Sheet)
    return Values;
  for (QWidget* Widget : Sheet->findChildren<QWidget*>()) {
    if (!Widget->property("field").toString().isEmpty())
      Values.Fields.emplace_back(Widget, WidgetValue(Widget));
    else if (auto* Row = qobject_cast<QRadioButton*>(Widget))
      Values.Rows.emplace_back(Row, Row->isChecked());
  }
  // Flags and choices first: an all-day tick changes what the times show.
  std::stable_partition(Values.Fields.begin(), Values.Fields.end(), [](const auto& Field) {
    return qobject_cast<QCheckBox*>(Field.first) || qobject_cast<QComboBox*>(Field.first);
  });
  return Values;
}

// Again while one field moves another: an event's new start takes its end along.
void TReadUndo::Restore(const TValues& Values) {
  for (int Pass = 0; Pass < 3; ++Pass) {
    bool Changed = false;
    for (const auto& [Widget, Value] : Values.Fields)
      if (Widget && WidgetValue(Widget) != Value) {
        SetWidgetValue(Widget, Value);
        Changed = true;
      }
    // A row is chosen by checking it; the others follow.
    for (const auto& [Row, Checked] : Values.Rows)
      if (auto* Button = qobject_cast<QRadioButton*>(Row.data());
          Button && Checked && !Button->isChecked()) {
        Button->setChecked(true);
        Changed = true;
      }
    if (!Changed)
      return;
  }
}

void TReadUndo::PageBuilt(QWidget* Sheet) {
  FFirst[Sheet] = ValuesOf(Sheet);
}

void TReadUndo::BeforeRead(QWidget* Sheet, bool Continues) {
  Unwatch();
  if (!Continues || FSteps.empty()) {
    FSteps.clear();
    FShown = FPages->currentWidget();
  }
  // A page not built yet holds nothing to put back.
  if (FFirst.count(Sheet))
    FSteps.push_back(
        {Sheet, ValuesOf(Sheet), FMarks.Get ? FMarks.Get(Sheet) : std::vector<bool>()});
}

void TReadUndo::AfterRead() {
  bool Replaced = false;
  for (const TStep& Step : FSteps) {
    const auto First = FFirst.find(Step.Sheet);
    Replaced = Replaced || (First != FFirst.end() && !(Step.Before == First->second) &&
                            !(Step.Before == ValuesOf(Step.Sheet)));
  }
  Watch();
  FOffered = Replaced;
  FUndo->setEnabled(Replaced);
  FButton->setText(LoadResString(ReadUndoButton));
  FButton->setVisible(Replaced);
}

bool TReadUndo::Undo() {
  if (!FOffered)
    return false;
  const std::vector<TStep> Steps = FSteps;
  const QPointer<QWidget> Shown = FShown;
  Forget();
  for (auto Step = Steps.rbegin(); Step != Steps.rend(); ++Step) {
    if (!Step->Sheet)
      continue;
    Restore(Step->Before);
    // Putting the values back counted as typing; the page's own marks say what was.
    if (FMarks.Put)
      FMarks.Put(Step->Sheet, Step->Marks);
  }
  if (Shown)
    FPages->setCurrentWidget(Shown);
  // A page that shows no symbol says why in the note line already.
  const auto* Box = FWindow->findChild<QWidget*>(QStringLiteral("PaintBoxQRcode"));
  if (Box && !Box->isHidden())
    FNote(LoadResString(ReadUndone));
  return true;
}

// The read stands until one of its pages changes or another page is chosen.
void TReadUndo::Watch() {
  for (const TStep& Step : FSteps) {
    const TValues Values = ValuesOf(Step.Sheet);
    for (const auto& Field : Values.Fields)
      FWatch.push_back(ConnectWidgetChange(Field.first, this, [this] { Forget(); }));
    for (const auto& Row : Values.Rows)
      FWatch.push_back(connect(qobject_cast<QRadioButton*>(Row.first.data()),
                               &QRadioButton::toggled, this, [this] { Forget(); }));
  }
  FWatch.push_back(connect(FPages, &QTabWidget::currentChanged, this, [this] { Forget(); }));
  for (QWidget* Field : FWindow->findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(Field) || qobject_cast<QPlainTextEdit*>(Field)) {
      Field->installEventFilter(this);
      FFiltered.emplace_back(Field);
    }
}

void TReadUndo::Unwatch() {
  for (const auto& Connection : FWatch)
    disconnect(Connection);
  FWatch.clear();
  for (const QPointer<QWidget>& Field : FFiltered)
    if (Field)
      Field->removeEventFilter(this);
  FFiltered.clear();
}

void TReadUndo::Forget() {
  Unwatch();
  FSteps.clear();
  FOffered = false;
  FUndo->setEnabled(false);
  FButton->hide();
}

// Ctrl+Z in a text field that has nothing of its own to undo goes to the window's undo:
// after a read, the field that had the focus is most often the one it replaced.
bool TReadUndo::eventFilter(QObject* Watched, QEvent* Event) {
  if (FOffered && Event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(Event)->matches(QKeySequence::Undo) && !HasOwnUndo(Watched)) {
    Event->ignore();
    return true;
  }
  return QObject::eventFilter(Watched, Event);
}
