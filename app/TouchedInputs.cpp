// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TouchedInputs.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

void TTouchedInputs::Mark(const QWidget* Input) {
  if (std::find(FInputs.begin(), FInputs.end(), Input) == FInputs.end())
    FInputs.push_back(Input);
}

bool TTouchedInputs::Has(const QWidget* Sheet, const char* Key) const {
  return std::any_of(FInputs.begin(), FInputs.end(), [Sheet, Key](const QWidget* Input) {
    return Sheet->isAncestorOf(Input) && Input->property("field").toString() == QLatin1String(Key);
  });
}
