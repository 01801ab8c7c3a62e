// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

// A memo's lines exactly as typed: toPlainText() would turn no-break spaces into spaces.
std::vector<std::string> MemoLines(const QPlainTextEdit* Memo);

std::string EditText(const QLineEdit* Edit);
