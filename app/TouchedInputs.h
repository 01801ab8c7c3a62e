// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

class QWidget;

// The inputs of the first four pages that were changed since the window opened (by the
// user or by a read), so that an untouched empty required field gets its quiet hint
// rather than the red line. The later pages keep this in their bound fields.
class TTouchedInputs {
public:
  void Mark(const QWidget* Input);
  // Whether an input inside Sheet whose "field" property is Key was marked.
  bool Has(const QWidget* Sheet, const char* Key) const;

private:
  std::vector<const QWidget*> FInputs;
};
