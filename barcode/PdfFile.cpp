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

namespace {

QByteArray Number(double Value) {
  QByteArray Text = QByteArray::number(Value, 'f', 3);
  while (Text.endsWith('0'))
    Text.chop(1);
  if (Text.endsWith('.'))
    Text.chop(1);
  return Text.isEmpty() || Text == "-0" ? QByteArray("0") : Text;
}

} // namespace

QByteArray PdfHiddenText(const QString& Text, double Left, double Bottom, double Width,
                         double Height, const QByteArray& FontName) {
  QByteArray Actual = "FEFF";
  for (const QChar Unit : Text)
    Actual += QByteArray::number(Unit.unicode(), 16).rightJustified(4, '0').toUpper();
  // Render mode 3: neither filled nor stroked. The glyph is one unit wide, the text matrix
  // stretches it over the box.
  return "/Span << /ActualText <" + Actual + "> >> BDC\nBT 3 Tr /" + FontName + " 1 Tf " +
         Number(Width) + " 0 0 " + Number(Height) + ' ' + Number(Left) + ' ' + Number(Bottom) +
         " Tm <01> Tj ET\nEMC\n";
}

QByteArray PdfHiddenFont(int ProcObject) {
  return "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] "
         "/CharProcs << /g " +
         QByteArray::number(ProcObject) +
         " 0 R >> /Encoding << /Type /Encoding /Differences [1 /g] >> /FirstChar 1 /LastChar 1 "
         "/Widths [1] /Resources << >> >>";
}

QByteArray PdfHiddenGlyph() {
  const QByteArray Proc = "1 0 0 0 1 1 d1\n";
  return "<< /Length " + QByteArray::number(Proc.size()) + " >>\nstream\n" + Proc + "endstream";
}
