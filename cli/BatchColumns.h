// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/Kinds.h"

#include <QString>

#include <string>
#include <vector>

// Which field of a kind each column of a batch's header names. Names are compared as
// people write them in sheets: "E-Mail", "first name" and "SSID" name email, first-name
// and ssid.

// Name as columns are compared: ASCII letters in lower case, without spaces, "-" and "_".
std::string ColumnKey(const std::string& Name);

// The field of Kind that a column called Name holds: the field whose key it is, else the
// first whose other names (TFieldDescription::OtherNames) hold it; null for none.
const TFieldDescription* FieldOfColumn(const TKindDescription& Kind, const std::string& Name);

// Columns' fields in one kind.
struct TColumnFields {
  std::vector<const TFieldDescription*> ByColumn; // null: no field of the kind
  // Two columns that name one field ("url" and "link" both the address): which, for a
  // message; empty when none do. Neither quietly wins.
  QString Problem;
};

// Columns' fields in Kind; the column at KindColumn (-1 for none) is no field.
TColumnFields ColumnFields(const TKindDescription& Kind, const std::vector<std::string>& Columns,
                           int KindColumn);
