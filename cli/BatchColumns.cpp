// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/BatchColumns.h"

#include "cli/FrontEnd.h"

std::string ColumnKey(const std::string& Name) {
  std::string Key;
  for (const char C : Name)
    if (C >= 'A' && C <= 'Z')
      Key += char(C - 'A' + 'a');
    else if (C != ' ' && C != '-' && C != '_')
      Key += C;
  return Key;
}

const TFieldDescription* FieldOfColumn(const TKindDescription& Kind, const std::string& Name) {
  const std::string Key = ColumnKey(Name);
  for (const TFieldDescription& Field : Kind.Fields)
    if (ColumnKey(Field.Key) == Key)
      return &Field;
  for (const TFieldDescription& Field : Kind.Fields)
    for (const char* Other : Field.OtherNames)
      if (ColumnKey(Other) == Key)
        return &Field;
  return nullptr;
}

TColumnFields ColumnFields(const TKindDescription& Kind, const std::vector<std::string>& Columns,
                           int KindColumn) {
  TColumnFields Result;
  for (std::size_t C = 0; C < Columns.size(); ++C) {
    const TFieldDescription* Field =
        int(C) == KindColumn ? nullptr : FieldOfColumn(Kind, Columns[C]);
    for (std::size_t Before = 0; Field && Before < C && Result.Problem.isEmpty(); ++Before)
      if (Result.ByColumn[Before] == Field)
        Result.Problem =
            Tr(CliText::ColumnsOneField)
                .arg(QString::fromStdString(Columns[Before]), QString::fromStdString(Columns[C]),
                     QString::fromLatin1(Field->Key), QString::fromLatin1(Kind.Id));
    Result.ByColumn.push_back(Field);
  }
  return Result;
}
