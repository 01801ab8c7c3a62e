// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into the test programs that count libqrencode calls; the linker's --wrap sends
// the product's calls here.
#include "support/LibraryCalls.h"

#include <qrencode.h>

#include <gtest/gtest.h>

extern "C" {
QRcode* __real_QRcode_encodeString(const char* String, int Version, QRecLevel Level,
                                   QRencodeMode Hint, int CaseSensitive);
void __real_QRcode_free(QRcode* Code);
QRcode* __real_QRcode_encodeInput(QRinput* Input);
QRinput* __real_QRinput_new2(int Version, QRecLevel Level);
void __real_QRinput_free(QRinput* Input);
int __real_QRinput_appendECIheader(QRinput* Input, unsigned int ECI);
unsigned char* __real_QRinput_getByteStream(QRinput* Input);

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

QRcode* __wrap_QRcode_encodeInput(QRinput* Input) {
  ++LibraryCalls().Encodes;
  ++LibraryCalls().InputEncodes;
  QRcode* Code = __real_QRcode_encodeInput(Input);
  if (Code)
    ++LibraryCalls().Live;
  return Code;
}

QRinput* __wrap_QRinput_new2(int Version, QRecLevel Level) {
  if (Version != 0)
    ADD_FAILURE() << "the product must ask for the smallest version";
  QRinput* Input = __real_QRinput_new2(Version, Level);
  if (Input)
    ++LibraryCalls().LiveInputs;
  return Input;
}

void __wrap_QRinput_free(QRinput* Input) {
  if (Input)
    --LibraryCalls().LiveInputs;
  __real_QRinput_free(Input);
}

int __wrap_QRinput_appendECIheader(QRinput* Input, unsigned int ECI) {
  ++LibraryCalls().ECIHeaders;
  LibraryCalls().LastECI = ECI;
  return __real_QRinput_appendECIheader(Input, ECI);
}

unsigned char* __wrap_QRinput_getByteStream(QRinput* Input) {
  ++LibraryCalls().Probes;
  return __real_QRinput_getByteStream(Input);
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
