// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PdfWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRegularExpression>

#include <zlib.h>

namespace {

// The offsets that the cross-reference table gives for objects 1, 2, ...; the offset that
// startxref gives in Start.
std::vector<qint64> TableOffsets(const QByteArray& Pdf, qint64& Start) {
  std::vector<qint64> Offsets;
  const QRegularExpression Trailer("startxref\n(\\d+)\n%%EOF\n$");
  const auto Found = Trailer.match(QString::fromLatin1(Pdf));
  Start = Found.hasMatch() ? Found.captured(1).toLongLong() : -1;
  if (Start < 0)
    return Offsets;
  const QList<QByteArray> Lines = Pdf.mid(Start).split('\n');
  // "xref", "0 N", the free entry, then one line an object.
  const int Count = Lines.value(1).split(' ').value(1).toInt();
  for (int I = 1; I < Count; ++I)
    Offsets.push_back(Lines.value(2 + I).left(10).toLongLong());
  return Offsets;
}

QByteArray Inflated(const QByteArray& Deflated, qsizetype Size) {
  QByteArray Out(Size, '\0');
  uLongf Length = uLongf(Size);
  if (uncompress(reinterpret_cast<Bytef*>(Out.data()), &Length,
                 reinterpret_cast<const Bytef*>(Deflated.constData()),
                 uLong(Deflated.size())) != Z_OK)
    return "(damaged)";
  Out.truncate(qsizetype(Length));
  return Out;
}

} // namespace

TEST(PdfWriterTest, TheCrossReferenceTablePointsAtEveryObject) {
  const struct {
    bool ToDevice;
    const char* Why;
  } Cases[] = {{true, "streamed to a device, as label sheets are"},
               {false, "into bytes, as a picture is"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QByteArray Pdf;
    QBuffer Device(&Pdf);
    Device.open(QIODevice::WriteOnly);
    QByteArray Bytes;
    TPdfWriter Writer = Case.ToDevice ? TPdfWriter(Device) : TPdfWriter(Bytes);
    const int Catalog = Writer.NewObject(), Pages = Writer.NewObject();
    Writer.WriteObject(Catalog, "<< /Type /Catalog /Pages 2 0 R >>");
    const int Info = Writer.WriteObject("<< /Title (\xC3\xA9 obj) >>"); // "obj" inside a body
    const int Stream = Writer.WriteObject(PdfStream(PdfDeflate("q Q\n", 1)));
    Writer.WriteObject(Pages,
                       "<< /Type /Pages /Kids [] /Count 0 >>"); // numbered first, written last
    Writer.Finish(Catalog, Info);
    if (!Case.ToDevice)
      Pdf = Bytes;

    EXPECT_TRUE(Pdf.startsWith("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    qint64 Start = 0;
    const std::vector<qint64> Offsets = TableOffsets(Pdf, Start);
    EXPECT_TRUE(Pdf.mid(Start).startsWith("xref\n0 5\n0000000000 65535 f \n"));
    ASSERT_EQ(Offsets.size(), 4u);
    for (int Number = 1; Number <= 4; ++Number)
      EXPECT_TRUE(Pdf.mid(Offsets[std::size_t(Number - 1)])
                      .startsWith(QByteArray::number(Number) + " 0 obj\n"))
          << "object " << Number;
    EXPECT_EQ(Stream, 4);
    EXPECT_TRUE(Pdf.contains("trailer\n<< /Size 5 /Root 1 0 R /Info 3 0 R >>"));
  }
}

TEST(PdfWriterTest, AFlateStreamInflatesBackToItsData) {
  QByteArray Large;
  for (int I = 0; I < 20000; ++I)
    Large += QByteArray::number(I * 7919 % 1000) + " 1 re\n";
  const struct {
    QByteArray Data;
    int Level;
    const char* Why;
  } Cases[] = {{"", -1, "nothing"},
               {"0 0 1 1 re f\n", -1, "one page's content at the default level"},
               {Large, 1, "a sheet's page at zlib's quickest level"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const QByteArray Deflated = PdfDeflate(Case.Data, Case.Level);
    const QByteArray Object = PdfStream(Deflated, {}, " /Filter /FlateDecode");
    EXPECT_TRUE(Object.startsWith("<< /Length " + QByteArray::number(Deflated.size()) +
                                  " /Filter /FlateDecode >>\nstream\n"));
    EXPECT_TRUE(Object.endsWith("\nendstream"));
    const qsizetype At = Object.indexOf("stream\n") + 7;
    EXPECT_EQ(Inflated(Object.mid(At, Deflated.size()), Case.Data.size() + 1), Case.Data);
  }
}

TEST(PdfWriterTest, TextIsWrittenAsUtf16Units) {
  EXPECT_EQ(PdfUtf16(QStringLiteral("Aé€")), "004100E920AC");
  EXPECT_EQ(PdfUtf16(QString::fromUtf8("\xF0\x9F\x98\x80")), "D83DDE00"); // a surrogate pair
}
