// Linked into the test programs that count libqrencode calls; the linker's --wrap sends
// the product's calls here.
#include "support/LibraryCalls.h"

#include <qrencode.h>

#include <gtest/gtest.h>

extern "C" {
QRcode* __real_QRcode_encodeString(const char* String, int Version, QRecLevel Level,
                                   QRencodeMode Hint, int CaseSensitive);
void __real_QRcode_free(QRcode* Code);

QRcode* __wrap_QRcode_encodeString(const char* String, int Version, QRecLevel Level,
                                   QRencodeMode Hint, int CaseSensitive) {
  ++LibraryCalls().Encodes;
  // The product must always ask for the smallest version, 8-bit hint, case kept.
  if (Version != 0 || Hint != QR_MODE_8 || CaseSensitive != 1)
    ADD_FAILURE() << "unexpected libqrencode arguments";
  QRcode* Code = __real_QRcode_encodeString(String, Version, Level, Hint, CaseSensitive);
  if (Code)
    ++LibraryCalls().Live;
  return Code;
}

void __wrap_QRcode_free(QRcode* Code) {
  if (Code)
    --LibraryCalls().Live;
  __real_QRcode_free(Code);
}
}

TLibraryCalls& LibraryCalls() {
  static TLibraryCalls Calls;
  return Calls;
}
