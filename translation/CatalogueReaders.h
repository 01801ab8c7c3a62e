// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "translation/Translation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The translation catalogue readers. Each returns nullopt for a catalogue that cannot be
// used whole: missing, unreadable, truncated, malformed, too large (below), or with text
// not valid in its charset. Fuzzy, obsolete and untranslated entries are left out; an
// entry's key is its msgctxt, else (PO only) its first "#:" reference. A plural entry
// keeps its forms, and the header's Plural-Forms rule (TPluralRule) chooses among them.
//
// A catalogue is refused before anything of its size is allocated when the file is over
// MaxCatalogueBytes, when its texts (keys, originals and translations, counted as often
// as entries name them) add up to more than MaxCatalogueBytes or MaxTextsPerCatalogueByte
// times the file's size, or when a translation is longer than MaxTranslationBytes or
// MaxTranslationRatio times its original. So reading costs time and memory in proportion
// to the file, and no caption grows large enough to stall the window.
constexpr std::size_t MaxCatalogueBytes = 16u << 20;
constexpr std::size_t MaxTextsPerCatalogueByte = 4;
constexpr std::size_t MaxTranslationBytes = 4096;
constexpr std::size_t MaxTranslationRatio = 64;
// Plural forms read of one entry (msgstr[0]...); the rest are left out.
constexpr int MaxPluralForms = 6;

// A PO catalogue file, read whole into memory and parsed with libgettextpo; a syntax
// error anywhere rejects it. A leading UTF-8 byte-order mark is skipped.
std::optional<TCatalogue> ReadPoCatalogue(const std::string& FileName);
// The same for a PO catalogue already in memory.
std::optional<TCatalogue> ReadPoCatalogueText(std::string_view Data);

// An MO catalogue already in memory. Every offset and length is checked against its size.
std::optional<TCatalogue> ReadMoCatalogue(std::string_view Data);
std::optional<TCatalogue> ReadMoCatalogueFile(const std::string& FileName);

// Text in Charset converted to UTF-8; nullopt when the charset is unknown or the text is
// not valid in it (for UTF-8 itself: overlong forms, surrogates and stray bytes are not).
// An empty charset, or gettext's "CHARSET" placeholder, means UTF-8.
std::optional<std::string> ToUtf8(const std::string& Text, const std::string& Charset);

// The charset named by a catalogue header's Content-Type field; empty when none is named.
std::string HeaderCharset(const std::string& Header);
