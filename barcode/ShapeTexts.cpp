// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SymbolStyle.h"

namespace {

// The export dialog's captions; "square" and "rounded" name a module and a finder alike.
const TResourceString Square{"pixmark.export.shape.square", "square"};
const TResourceString Dots{"pixmark.export.shape.dots", "dots"};
const TResourceString Rounded{"pixmark.export.shape.rounded", "rounded"};
const TResourceString Circle{"pixmark.export.shape.circle", "circle"};

} // namespace

const std::vector<TListEntry<TModuleShape>>& ModuleShapes() {
  static const std::vector<TListEntry<TModuleShape>> List = {
      {TModuleShape::Square, "square", &Square},
      {TModuleShape::Dots, "dots", &Dots},
      {TModuleShape::Rounded, "rounded", &Rounded},
  };
  return List;
}

const std::vector<TListEntry<TFinderShape>>& FinderShapes() {
  static const std::vector<TListEntry<TFinderShape>> List = {
      {TFinderShape::Square, "square", &Square},
      {TFinderShape::Rounded, "rounded", &Rounded},
      {TFinderShape::Circle, "circle", &Circle},
  };
  return List;
}

const std::vector<const TResourceString*>& AllShapeTexts() {
  static const std::vector<const TResourceString*> All = TextsOf(ModuleShapes(), FinderShapes());
  return All;
}
