// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/CatalogueReaders.h"

#include "translation/Utf8Text.h"

#include <strings.h>

namespace {

bool IsUtf8Name(const std::string& Charset) {
  const char* Name = Charset.c_str();
  return Charset.empty() || strcasecmp(Name, "utf-8") == 0 || strcasecmp(Name, "utf8") == 0 ||
         strcasecmp(Name, "charset") == 0;
}

} // namespace

std::string HeaderCharset(const std::string& Header) {
  const std::size_t At = Header.find("charset=");
  if (At == std::string::npos)
    return {};
  const std::size_t Start = At + 8;
  const std::size_t End = Header.find_first_of(" \t\r\n;", Start);
  return Header.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
}

std::optional<std::string> ToUtf8(const std::string& Text, const std::string& Charset) {
  if (IsUtf8Name(Charset))
    return IsUtf8(Text) ? std::optional<std::string>(Text) : std::nullopt;
  return IconvToUtf8(Text, Charset);
}
