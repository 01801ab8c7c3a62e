// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/Translation.h"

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

const TCatalogue& CurrentCatalogue() {
  return Installed();
}

void InstallCatalogue(TCatalogue Catalogue) {
  Installed() = std::move(Catalogue);
}
