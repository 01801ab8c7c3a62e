// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A translatable text of the program: its catalogue key and its built-in English text,
// and for a text about a count its English plural ("%1 codes" beside "%1 code"). The
// window's texts are listed in app/WindowTexts.def, the command line's in
// cli/CommandTexts.def, the fields' in content/Kinds.cpp.
struct TResourceString {
  const char* Key;
  const char* Text;
  const char* Plural = nullptr;
};

// The text's current value: the loaded catalogue's translation, else the built-in text.
// Read it at every use, never cache it.
QString LoadResString(const TResourceString& Resource);
// The form for Count of a text with a plural, by the catalogue's plural rule.
QString LoadResPlural(const TResourceString& Resource, unsigned long long Count);
