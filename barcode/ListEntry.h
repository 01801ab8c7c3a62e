// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "translation/ResourceStrings.h"

#include <QString>

#include <optional>
#include <vector>

// One value of a list that the user sees: the name that scripts, settings and options use,
// which never changes, and its text in English under its catalogue key. Each list is one
// table in the order of its enum, with a row for every value; the window and the command
// line both say its texts, each through its own catalogue.
template <typename TValue> struct TListEntry {
  TValue Value;
  const char* Name;
  const TResourceString* Text;
};

// Value's row in List (the first row when it has none, which the tables' test rules out).
template <typename TValue>
const TListEntry<TValue>& EntryOf(const std::vector<TListEntry<TValue>>& List, TValue Value) {
  for (const TListEntry<TValue>& Entry : List)
    if (Entry.Value == Value)
      return Entry;
  return List.front();
}

// The value that List names Name, in any case; nothing for a name it does not hold.
template <typename TValue>
std::optional<TValue> ValueNamed(const std::vector<TListEntry<TValue>>& List, const QString& Name) {
  for (const TListEntry<TValue>& Entry : List)
    if (Name.compare(QLatin1String(Entry.Name), Qt::CaseInsensitive) == 0)
      return Entry.Value;
  return std::nullopt;
}

// Each text of Lists once, in their order: rows of several lists may share a text.
template <typename... TLists> std::vector<const TResourceString*> TextsOf(const TLists&... Lists) {
  std::vector<const TResourceString*> Texts;
  const auto Add = [&Texts](const TResourceString* Text) {
    for (const TResourceString* Known : Texts)
      if (Known == Text)
        return;
    Texts.push_back(Text);
  };
  (..., [&] {
    for (const auto& Entry : Lists)
      Add(Entry.Text);
  }());
  return Texts;
}
