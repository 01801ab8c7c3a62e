#pragma once

#include <QStringView>

class QWidget;

// What a text field keeps of pasted text. No symbol holds more than 7,089 bytes and every
// UTF-16 unit is at least one byte of the payload, so a field of MaxFieldLength units never
// loses a symbol. Past that, or inside a pile of combining marks on one letter, Qt's text
// layout costs grow to seconds a keystroke; a paste is cut there, never silently.
constexpr qsizetype MaxFieldLength = 8192;
// Unicode's stream-safe text format allows no more marks in a row than this.
constexpr int MaxMarksInARow = 30;

// How much of Text a field with Room units left keeps: at most Room units, never half of
// a surrogate pair, and nothing from the (MaxMarksInARow + 1)-th mark in a row on.
qsizetype KeptLength(QStringView Text, qsizetype Room);

// Tells the user, at Field, that only Kept of Offered pasted units were taken.
void ShowPasteCut(QWidget* Field, qsizetype Kept, qsizetype Offered);

// Makes every line edit of Form keep at most MaxFieldLength units, whatever way text
// arrives (paste, drop, middle click, typing), and cut pastes as KeptLength says, with a
// notice at the field. Call once, after the form is built.
void LimitFieldLengths(QWidget* Form);
