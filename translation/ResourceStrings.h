// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "translation/ResourceString.h"

#include <QString>

// The text's current value: the loaded catalogue's translation, else the built-in text.
// Read it at every use, never cache it. Empty for no text.
QString LoadResString(const TResourceString& Resource);
// The form for Count of a text with a plural, by the catalogue's plural rule.
QString LoadResPlural(const TResourceString& Resource, unsigned long long Count);
