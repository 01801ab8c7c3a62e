// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

class QWidget;

// What a text field keeps of pasted text. No symbol holds more than 7,089 bytes and every
// byte of a field's UTF-8 is a byte of its payload, so a field of MaxFieldBytes never
// loses a symbol. Past that, or inside a pile of combining marks on one letter, Qt's text
// layout costs grow to seconds a keystroke; a paste is cut there, never silently.
// Counted in bytes, not characters: text of marks or emoji costs Qt the most per character
// and takes two to four bytes each.
constexpr qsizetype MaxFieldBytes = 8192;
// A line edit's own limit, in UTF-16 units, for every way in; never less than the above.
constexpr qsizetype MaxFieldLength = MaxFieldBytes;
// Unicode's stream-safe text format allows no more marks in a row than this.
constexpr int MaxMarksInARow = 30;

// The length of Text in UTF-8 bytes.
qsizetype Utf8Size(QStringView Text);

// How many units of Text a field with Room bytes left keeps: whole characters up to Room
// bytes of UTF-8, and nothing from the (MaxMarksInARow + 1)-th mark in a row on.
qsizetype KeptLength(QStringView Text, qsizetype Room);

// Tells the user, at Field, that only Kept of Offered pasted units were taken.
void ShowPasteCut(QWidget* Field, qsizetype Kept, qsizetype Offered);

// Makes every text field of Form (its line edits, not those inside date and number
// fields) keep what KeptLength allows, whatever way text arrives
// (paste, drop, middle click, typing), with a notice at the field when it cuts. Call
// once, after the form is built.
void LimitFieldLengths(QWidget* Form);
