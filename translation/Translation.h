// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "translation/PluralForms.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

// The translations of one language: entries found by their key, else by their original
// text. An empty catalogue translates nothing.
class TCatalogue {
public:
  void Add(const std::string& Key, const std::string& Original, const std::string& Translation);
  // An entry with plural forms (msgstr[0], msgstr[1]...): its first form is also what
  // Translate gives. Forms beyond the rule's count are never chosen.
  void AddPlural(const std::string& Key, const std::string& Original,
                 const std::vector<std::string>& Forms);
  void SetPluralRule(const TPluralRule& Rule) { FRule = Rule; }
  bool IsEmpty() const { return FByKey.empty() && FByOriginal.empty(); }
  QString Translate(const char* Key, const char* Original) const;
  // The form for Count: the catalogue's by its rule, else English's (Original for 1,
  // Plural otherwise). A form that the entry lacks falls back to English.
  QString TranslatePlural(const char* Key, const char* Original, const char* Plural,
                          unsigned long long Count) const;

private:
  std::map<std::string, std::string> FByKey, FByOriginal;
  std::map<std::string, std::vector<std::string>> FPluralByKey, FPluralByOriginal;
  TPluralRule FRule;
};

// The catalogue in force; empty until one is installed at start-up.
const TCatalogue& CurrentCatalogue();
void InstallCatalogue(TCatalogue Catalogue);
