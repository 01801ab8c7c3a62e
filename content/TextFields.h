// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// Pieces that the newer payload kinds share. All run in time linear in their input.

// A text value as vCard and iCalendar readers take it back: "\" "," ";" become "\\" "\,"
// "\;", and every line break (CR LF, CR or LF) becomes "\n".
std::string EscapeCardText(const std::string& Value);

// Lines as one escaped text value, joined with "\n"; empty when every line is empty.
std::string EscapeCardLines(const std::vector<std::string>& Lines);

// A number that a phone can dial: ASCII digits, at most one "+" and only as the first
// character, and the visual separators space - . ( ); at least one digit. On a match
// Target becomes Value unchanged, otherwise the substitute "000".
bool CheckPhoneNumber(std::string& Target, const std::string& Value);

// Number without its visual separators, as a dialler takes it.
std::string DialString(const std::string& Number);
