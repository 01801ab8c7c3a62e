// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/ReadHelpers.h"

#include <functional>
#include <string>
#include <vector>

// The content lines of vCard (2.1, 3.0, 4.0) and iCalendar texts, read back: the inverse
// of AddLine and EscapeCardText (content/CardText.h). Linear in the text's size.

struct TContentLine {
  std::string Name; // upper case, without its group ("item1.")
  // Names upper case, values without their quotes; a bare vCard 2.1 parameter
  // ("QUOTED-PRINTABLE", "CELL") has an empty name and itself as the value.
  std::vector<TNameValue> Parameters;
  // After the first ":" outside quotes: quoted-printable decoded, converted from its
  // CHARSET to UTF-8 (kept as it is when the conversion fails), escapes not yet undone.
  std::string Value;

  // The first value of parameter Name, empty when there is none.
  std::string Parameter(const char* Name) const;
  // Whether some parameter (bare, or named Name, a list split at ",") is Value, any case.
  bool Has(const char* Name, const char* Value) const;
};

// Calls Visit with each content line of Text, in order (the line is reused: copy what
// you keep). Lines end at CR LF, LF or CR; a line that starts with a space or tab
// continues the one before, as does the next line after a quoted-printable "=" at the
// end. Lines without a ":" are left out.
void ForEachContentLine(const std::string& Text,
                        const std::function<void(const TContentLine&)>& Visit);

// A text value with its escapes undone: "\n" and "\N" a line feed, "\\" "\," "\;" "\:"
// the character; a backslash before anything else stays, with what follows.
std::string CardUnescaped(const std::string& Value);
// Value split at every Separator that no backslash escapes, each part unescaped.
std::vector<std::string> CardComponents(const std::string& Value, char Separator);
