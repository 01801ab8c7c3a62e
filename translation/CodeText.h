// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>

// A code's bytes (or any UTF-8 from outside) as text for the window and the command line:
// invalid UTF-8 becomes U+FFFD, a byte order mark stays.
QString CodeText(const std::string& Bytes);
