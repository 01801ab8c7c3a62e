// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/BarcodeQR.h"
#include "barcode/SymbolPicture.h"
#include "content/CodeContent.h"

#include "support/Decode.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::string Scanned(const std::string& Payload) {
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("symbol.png");
  Barcode.SaveToFile(Name.toStdString());
  return DecodeQR(QImage(Name), true).value_or("<nothing>");
}

TEST(Scanner, ReadsTheMailSMSAndURLPayloadsBackByteForByte) {
  TMailContent Mail;
  Mail.SetAddress("Grüße@example.org");
  Mail.SetSubject("Q&A #1 100%");
  Mail.SetCC("a@b.example, c@d.example");
  Mail.SetLines({"Zeile 1", "ça va? C++ = ok"});
  TSMSContent SMS;
  SMS.SetPhoneNumber("+4930123456");
  SMS.SetLines({"Hallo: €5", "bis später"});
  TURLContent Pasted, Spaced;
  Pasted.SetPrefix("http://");
  Pasted.SetText("https://example.com/a?b=c");
  Spaced.SetPrefix("http://");
  Spaced.SetText("bücher.example/a b|c");
  EXPECT_EQ(Scanned(Pasted.GetCode()), "https://example.com/a?b=c");
  EXPECT_EQ(Scanned(Spaced.GetCode()), "http://bücher.example/a%20b%7Cc");
  for (const std::string& Payload : {Mail.GetCode(), SMS.GetCode()})
    EXPECT_EQ(Scanned(Payload), Payload);
}

// What zbarimg prints for the payload's symbol, read as text the way zbar-based apps show
// it (no -Sbinary).
std::string ZbarRead(const std::string& Payload) {
  TBarcodeQR Barcode;
  Barcode.SetText(Payload);
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("symbol.png");
  if (!SymbolPicture(Barcode.GetModules(), 4).save(Name))
    return "<not written>";
  QProcess Zbar;
  Zbar.start(PIXMARK_ZBARIMG, {"--raw", "-q", Name});
  if (!Zbar.waitForFinished(30000))
    return "<no answer>";
  QByteArray Out = Zbar.readAllStandardOutput();
  if (Out.endsWith('\n'))
    Out.chop(1);
  return Out.toStdString();
}

TEST(Scanner, ReadsNonASCIIAsUTF8AndNULBytesAsTheyAre) {
  const struct {
    std::string Payload;
    const char* Why;
  } Cases[] = {
      {"Grüße aus Köln", "read as Shift-JIS without a charset"},
      {"Müller", "read as Big5 or Shift-JIS without a charset"},
      {"mailto:ab@cd.ef?subject=Grüße&body=Köln", "a composed payload"},
      {"plain ASCII 123", "no header needed"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(ZbarRead(Case.Payload), Case.Payload);
    EXPECT_EQ(Scanned(Case.Payload), Case.Payload);
  }
  TMailContent Mail;
  Mail.SetAddress("ab@cd.ef");
  Mail.SetSubject(std::string("a\0b", 3));
  Mail.SetLines({"body"});
  for (const std::string& Payload :
       {std::string("abc\0def", 7), Mail.GetCode(), std::string("Köln\0", 6)}) {
    SCOPED_TRACE(Payload.size());
    EXPECT_EQ(Scanned(Payload), Payload) << "every byte, the NUL and what follows it";
  }
}

} // namespace
