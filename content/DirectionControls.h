// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>

// The characters that turn round how the text around them is shown: the marks U+200E,
// U+200F and U+061C, the embeddings and overrides U+202A to U+202E and the isolates
// U+2066 to U+2069. A read text that holds them can show "cod.exe" as "exe.doc", so
// wherever one is shown to people (the window, a terminal) they are written out.

bool IsDirectionControl(char32_t Character);
// The length in bytes of the direction control that starts at At in Utf8, the control in
// Character; 0 when none does.
std::size_t DirectionControlAt(const std::string& Utf8, std::size_t At, char32_t& Character);
// How a direction control is written out: "<U+202E>".
std::string DirectionControlName(char32_t Character);
