// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PdfFile.h"

QByteArray PdfFile(const std::vector<QByteArray>& Objects) {
  // The comment's bytes above 127 tell file transfers that the file is binary.
  QByteArray Pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  QByteArray Table;
  int Number = 0;
  for (const QByteArray& Object : Objects) {
    Table += QByteArray::number(Pdf.size()).rightJustified(10, '0') + " 00000 n \n";
    Pdf += QByteArray::number(++Number) + " 0 obj\n" + Object + "\nendobj\n";
  }
  const QByteArray Start = QByteArray::number(Pdf.size());
  return Pdf + "xref\n0 " + QByteArray::number(Number + 1) + "\n0000000000 65535 f \n" + Table +
         "trailer\n<< /Size " + QByteArray::number(Number + 1) +
         " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" + Start + "\n%%EOF\n";
}
