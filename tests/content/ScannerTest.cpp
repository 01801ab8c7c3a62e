#include "barcode/BarcodeQR.h"
#include "content/CodeContent.h"

#include "support/Decode.h"

#include <QImage>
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

} // namespace
