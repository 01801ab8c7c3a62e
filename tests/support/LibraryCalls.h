#pragma once

// How often the product called libqrencode, counted by the linker's --wrap.
struct TLibraryCalls {
  int Encodes = 0; // calls of QRcode_encodeString
  int Live = 0;    // symbols returned and not yet freed
};

TLibraryCalls& LibraryCalls();
