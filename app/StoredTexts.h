#pragma once

#include <QString>

class QWidget;

// The current value of one stored window text, by its catalogue key.
QString StoredText(const char* Key, const char* Original);

// Replaces the window's stored captions (title, labels, buttons, radio buttons, tab
// pages) by the loaded catalogue's translations, found by the keys
// "tpixmarkform.caption" and "tpixmarkform.<object name in lower case>.caption".
// Changes no input text, so no change signal fires.
void TranslateStoredTexts(QWidget* Form);
