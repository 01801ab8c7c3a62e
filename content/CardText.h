// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// The text of vCard and iCalendar payloads: how values are escaped and written line by
// line, and the phone numbers they carry. All run in time linear in their input.

// What a rejected phone number is stored as, so a payload always composes.
inline constexpr char PhoneSubstitute[] = "000";

// A text value as vCard and iCalendar readers take it back: "\" "," ";" become "\\" "\,"
// "\;", and every line break (CR LF, CR or LF) becomes "\n".
std::string EscapeCardText(const std::string& Value);

// Lines as one escaped text value, joined with "\n"; empty when every line is empty.
std::string EscapeCardLines(const std::vector<std::string>& Lines);

// Appends the content line Name + Value + CR LF to Card; nothing for an empty Value.
// Value is written as given (escape it first).
void AddLine(std::string& Card, const char* Name, const std::string& Value);

// A number that a phone can dial: ASCII digits, at most one "+" and only as the first
// character, the visual separators space - . ( ), and "/" directly between two digits
// ("030/1234567"); at least one digit. On a match Target becomes Value unchanged,
// otherwise PhoneSubstitute.
bool CheckPhoneNumber(std::string& Target, const std::string& Value);

// Number as a dialler takes it: without its visual separators and "/", and without the
// trunk prefix "(0)" that follows a leading "+" and country code ("+49 (0)30 123" gives
// "+4930123": the "0" belongs to the national form only).
std::string DialString(const std::string& Number);
