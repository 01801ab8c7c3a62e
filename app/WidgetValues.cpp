// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WidgetValues.h"

#include "content/CodeContent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

const QString DateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

} // namespace

std::vector<std::string> MemoLines(const QPlainTextEdit* Memo) {
  std::vector<std::string> Lines;
  QString Text = Memo->document()->toRawText();
  Text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  Text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  for (const QString& Line : Text.split(QLatin1Char('\n')))
    Lines.push_back(Line.toStdString());
  return Lines;
}

std::string EditText(const QLineEdit* Edit) {
  return Edit->text().toStdString();
}

std::string CheckedEditText(const QLineEdit* Edit) {
  return TrimmedSpace(EditText(Edit));
}

std::string WidgetValue(const QWidget* Widget) {
  if (const auto* Edit = qobject_cast<const QLineEdit*>(Widget))
    return EditText(Edit);
  if (const auto* Memo = qobject_cast<const QPlainTextEdit*>(Widget)) {
    const std::vector<std::string> Lines = MemoLines(Memo);
    std::string Joined;
    for (std::size_t I = 0; I < Lines.size(); ++I)
      Joined += (I > 0 ? "\n" : "") + Lines[I];
    return Joined;
  }
  if (const auto* Combo = qobject_cast<const QComboBox*>(Widget))
    return Combo->currentData().toString().toStdString();
  if (const auto* Check = qobject_cast<const QCheckBox*>(Widget))
    return Check->isChecked() ? "true" : "false";
  if (const auto* DateTime = qobject_cast<const QDateTimeEdit*>(Widget))
    return DateTime->dateTime().toString(DateTimeFormat).toStdString();
  return {};
}

void SetWidgetValue(QWidget* Widget, const std::string& Value) {
  const QString Text = QString::fromStdString(Value);
  if (auto* Edit = qobject_cast<QLineEdit*>(Widget)) {
    Edit->setText(Text);
  } else if (auto* Memo = qobject_cast<QPlainTextEdit*>(Widget)) {
    Memo->setPlainText(Text);
  } else if (auto* Combo = qobject_cast<QComboBox*>(Widget)) {
    const int Index = Combo->findData(Text);
    if (Index >= 0)
      Combo->setCurrentIndex(Index);
  } else if (auto* Check = qobject_cast<QCheckBox*>(Widget)) {
    Check->setChecked(Text == QLatin1String("true"));
  } else if (auto* DateTime = qobject_cast<QDateTimeEdit*>(Widget)) {
    // A time the field cannot hold is not clamped into it (the reader has noted it).
    const QDateTime Read = QDateTime::fromString(Text, DateTimeFormat);
    if (Read.isValid() && Read >= DateTime->minimumDateTime() &&
        Read <= DateTime->maximumDateTime())
      DateTime->setDateTime(Read);
  }
}

QMetaObject::Connection ConnectWidgetChange(QWidget* Widget, QObject* Context,
                                            const std::function<void()>& Changed) {
  if (auto* Edit = qobject_cast<QLineEdit*>(Widget))
    return QObject::connect(Edit, &QLineEdit::textChanged, Context, Changed);
  if (auto* Memo = qobject_cast<QPlainTextEdit*>(Widget))
    return QObject::connect(Memo, &QPlainTextEdit::textChanged, Context, Changed);
  if (auto* Combo = qobject_cast<QComboBox*>(Widget))
    return QObject::connect(Combo, &QComboBox::currentIndexChanged, Context, Changed);
  if (auto* Check = qobject_cast<QCheckBox*>(Widget))
    return QObject::connect(Check, &QCheckBox::toggled, Context, Changed);
  if (auto* DateTime = qobject_cast<QDateTimeEdit*>(Widget))
    return QObject::connect(DateTime, &QDateTimeEdit::dateTimeChanged, Context, Changed);
  return {};
}
