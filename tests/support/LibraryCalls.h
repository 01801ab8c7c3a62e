// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How often the product called libqrencode, counted by the linker's --wrap.
struct TLibraryCalls {
  int Encodes = 0;      // calls of QRcode_encodeString and QRcode_encodeInput
  int InputEncodes = 0; // of these, calls of QRcode_encodeInput
  int Probes = 0;       // QRinput_getByteStream calls: a symbol's size learnt, nothing encoded
  int ECIHeaders = 0;   // QRinput_appendECIheader calls, with their designator
  unsigned int LastECI = 0;
  int Live = 0;       // symbols returned and not yet freed
  int LiveInputs = 0; // inputs made and not yet freed
};

TLibraryCalls& LibraryCalls();
