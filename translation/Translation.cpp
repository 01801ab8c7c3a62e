// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/Translation.h"

#include <optional>

namespace {

TCatalogue& Installed() {
  static TCatalogue Catalogue;
  return Catalogue;
}

} // namespace

void TCatalogue::Add(const std::string& Key, const std::string& Original,
                     const std::string& Translation) {
  if (Translation.empty())
    return;
  if (!Key.empty())
    FByKey[Key] = Translation;
  if (!Original.empty())
    FByOriginal[Original] = Translation;
}

QString TCatalogue::Translate(const char* Key, const char* Original) const {
  if (auto It = FByKey.find(Key); It != FByKey.end())
    return QString::fromStdString(It->second);
  if (auto It = FByOriginal.find(Original); It != FByOriginal.end())
    return QString::fromStdString(It->second);
  return QString::fromUtf8(Original);
}

void TCatalogue::AddPlural(const std::string& Key, const std::string& Original,
                           const std::vector<std::string>& Forms) {
  if (Forms.empty() || Forms.front().empty())
    return;
  Add(Key, Original, Forms.front());
  if (!Key.empty())
    FPluralByKey[Key] = Forms;
  if (!Original.empty())
    FPluralByOriginal[Original] = Forms;
}

QString TCatalogue::TranslatePlural(const char* Key, const char* Original, const char* Plural,
                                    unsigned long long Count) const {
  const auto Chosen = [&](const std::vector<std::string>& Forms) {
    const std::size_t Index = std::size_t(FRule.FormFor(Count));
    return Index < Forms.size() && !Forms[Index].empty()
               ? std::optional<QString>(QString::fromStdString(Forms[Index]))
               : std::nullopt;
  };
  if (auto It = FPluralByKey.find(Key); It != FPluralByKey.end())
    if (const auto Form = Chosen(It->second))
      return *Form;
  if (auto It = FPluralByOriginal.find(Original); It != FPluralByOriginal.end())
    if (const auto Form = Chosen(It->second))
      return *Form;
  return QString::fromUtf8(Count == 1 || !Plural ? Original : Plural);
}

const TCatalogue& CurrentCatalogue() {
  return Installed();
}

void InstallCatalogue(TCatalogue Catalogue) {
  Installed() = std::move(Catalogue);
}
