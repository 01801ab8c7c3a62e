#pragma once

#include "translation/Translation.h"

#include <optional>
#include <string>
#include <string_view>

// The translation catalogue readers. Each returns nullopt for a catalogue that cannot be
// used whole: missing, unreadable, truncated, malformed, or in a charset that cannot be
// converted to UTF-8. Fuzzy, obsolete and untranslated entries are left out; an entry's
// key is its msgctxt, else (PO only) its first "#:" reference.

// A PO catalogue, read with libgettextpo; a syntax error anywhere rejects the file.
std::optional<TCatalogue> ReadPoCatalogue(const std::string& FileName);

// An MO catalogue already in memory. Every offset and length is checked against its size.
std::optional<TCatalogue> ReadMoCatalogue(std::string_view Data);
std::optional<TCatalogue> ReadMoCatalogueFile(const std::string& FileName);

// Text in Charset converted to UTF-8; nullopt when the charset is unknown or the text is
// not valid in it. An empty charset, or gettext's "CHARSET" placeholder, means UTF-8.
std::optional<std::string> ToUtf8(const std::string& Text, const std::string& Charset);

// The charset named by a catalogue header's Content-Type field; empty when none is named.
std::string HeaderCharset(const std::string& Header);
