// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/ResourceStrings.h"

#include "translation/Translation.h"

QString LoadResString(const TResourceString& Resource) {
  if (!Resource.Text)
    return {};
  return CurrentCatalogue().Translate(Resource.Key ? Resource.Key : "", Resource.Text);
}

QString LoadResPlural(const TResourceString& Resource, unsigned long long Count) {
  return CurrentCatalogue().TranslatePlural(Resource.Key, Resource.Text, Resource.Plural, Count);
}
