// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMetaObject>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;

// Reading and writing the input widgets of the pages as the kinds' field values
// (content/Kinds.h): UTF-8 text exactly as typed.

// A memo's lines exactly as typed: toPlainText() would turn no-break spaces into spaces.
std::vector<std::string> MemoLines(const QPlainTextEdit* Memo);

std::string EditText(const QLineEdit* Edit);
// A checked single-line field as the kinds check it: without the spaces around it that a
// paste brings (TrimmedSpace of content/CodeContent.h).
std::string CheckedEditText(const QLineEdit* Edit);

// The field value that Widget holds: a line edit's text, a memo's lines joined by "\n", a
// combo box's current item data (the choice's value), a check box's "true" or "false", a
// date-time edit's "YYYY-MM-DDTHH:MM:SS". Empty for any other widget.
std::string WidgetValue(const QWidget* Widget);

// Puts Value into Widget, the inverse of WidgetValue; a choice the combo box does not
// list and a date-time it cannot read leave it as it is.
void SetWidgetValue(QWidget* Widget, const std::string& Value);

// Calls Changed whenever the user (or the program) changes Widget's value.
QMetaObject::Connection ConnectWidgetChange(QWidget* Widget, QObject* Context,
                                            const std::function<void()>& Changed);
