// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QWidget;

// The current value of one stored window text, by its catalogue key.
QString StoredText(const char* Key, const char* Original);

// Every stored caption of the window (title, labels, buttons, radio buttons, tab pages,
// the actions of its menu), or of a page built into it later, with its catalogue key,
// "tpixmarkform.caption" or "tpixmarkform.<object name in lower case>.caption", its text
// as built, and a way to replace it.
using TStoredTextVisitor = std::function<void(const QByteArray& Key, const QString& Original,
                                              const std::function<void(const QString&)>& Set)>;
void ForEachStoredText(QWidget* Form, const TStoredTextVisitor& Visit);

// Replaces the stored captions of the window, or of a page built into it later, by the
// loaded catalogue's translations, and makes every label there show its text as plain
// text. Changes no input text, so no change signal fires.
void TranslateStoredTexts(QWidget* Form);
