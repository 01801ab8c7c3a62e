// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <map>
#include <string>

// The translations of one language: entries found by their key, else by their original
// text. An empty catalogue translates nothing.
class TCatalogue {
public:
  void Add(const std::string& Key, const std::string& Original, const std::string& Translation);
  bool IsEmpty() const { return FByKey.empty() && FByOriginal.empty(); }
  QString Translate(const char* Key, const char* Original) const;

private:
  std::map<std::string, std::string> FByKey, FByOriginal;
};

// The catalogue in force; empty until one is installed at start-up.
const TCatalogue& CurrentCatalogue();
void InstallCatalogue(TCatalogue Catalogue);
