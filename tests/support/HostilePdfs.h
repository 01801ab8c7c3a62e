// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <vector>

// PDFs that the PDF engine cannot finish, for the tests of reading them.

// A PDF 1.4 file of Objects, numbered from 1, the first the catalogue.
inline QByteArray PdfOf(const std::vector<QByteArray>& Objects) {
  QByteArray Out = "%PDF-1.4\n";
  QByteArray Table;
  for (std::size_t I = 0; I < Objects.size(); ++I) {
    Table += QByteArray::number(Out.size()).rightJustified(10, '0') + " 00000 n \n";
    Out += QByteArray::number(qulonglong(I + 1)) + " 0 obj\n" + Objects[I] + "\nendobj\n";
  }
  const QByteArray Start = QByteArray::number(Out.size());
  const QByteArray Size = QByteArray::number(qulonglong(Objects.size() + 1));
  return Out + "xref\n0 " + Size + "\n0000000000 65535 f \n" + Table + "trailer\n<< /Size " + Size +
         " /Root 1 0 R >>\nstartxref\n" + Start + "\n%%EOF\n";
}

// A page tree whose root is its own kid: the check before drawing refuses it.
inline QByteArray PdfPageTreeLoop() {
  return PdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

// The same loop inside an object stream, with the cross-reference stream that it needs:
// the check cannot see it, so the engine runs until it is stopped after its time.
inline QByteArray PdfPageTreeLoopInObjectStream() {
  const QByteArray Objects = "1 0 2 34 << /Type /Catalog /Pages 2 0 R >> "
                             "<< /Type /Pages /Kids [2 0 R] /Count 1 >> ";
  QByteArray File = "%PDF-1.5\n";
  const int Stream = int(File.size());
  File += "3 0 obj\n<< /Type /ObjStm /N 2 /First 9 /Length " + QByteArray::number(Objects.size()) +
          " >>\nstream\n" + Objects + "\nendstream\nendobj\n";
  const int Table = int(File.size());
  // Entries of 1 + 4 + 2 bytes: the free head, the two objects in the stream, the stream,
  // the table.
  const auto Entry = [](char Type, int Field, int Index) {
    const char Bytes[] = {Type,        char(Field >> 24), char(Field >> 16), char(Field >> 8),
                          char(Field), char(Index >> 8),  char(Index)};
    return QByteArray(Bytes, sizeof Bytes);
  };
  const QByteArray Entries = Entry(0, 0, 0xFFFF) + Entry(2, 3, 0) + Entry(2, 3, 1) +
                             Entry(1, Stream, 0) + Entry(1, Table, 0);
  return File + "4 0 obj\n<< /Type /XRef /Size 5 /W [1 4 2] /Root 1 0 R /Length " +
         QByteArray::number(Entries.size()) + " >>\nstream\n" + Entries +
         "\nendstream\nendobj\nstartxref\n" + QByteArray::number(Table) + "\n%%EOF\n";
}
