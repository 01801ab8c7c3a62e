// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/Kinds.h"

#include <string>

// Word quoted for a POSIX shell so that the shell hands the command exactly these bytes:
// left bare when it holds only letters, digits and "@%+=:,./_-" (and is not empty),
// otherwise in single quotes, each "'" written as '\''. A NUL byte cannot reach a
// program through its arguments; see MakeCommandLine.
std::string ShellQuote(const std::string& Word);

// The "pixmark make ..." line, quoted for a POSIX shell, that makes the symbol of Kind
// with Values at Level, exactly as the window shows it: the kind, its main field as the
// positional argument (as "--KEY VALUE" when it is empty or starts with "-"), every
// other non-empty field as "--KEY VALUE" in field order (a flag as "--KEY" when true,
// left out when false), and "--level L" for a fixed Level 'L', 'M', 'Q' or 'H' (any
// other, such as '\0' for the automatic choice, gives none). Keys that are no field
// of Kind are left out. A main field that holds a NUL byte comes through standard input
// instead: "printf '...\000...\n' | pixmark make KIND - ..." (the trailing line break is
// the one that standard input loses); NUL bytes in other fields are dropped.
std::string MakeCommandLine(const TKindDescription& Kind, const TFieldValues& Values, char Level);
