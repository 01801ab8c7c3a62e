// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FieldText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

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
