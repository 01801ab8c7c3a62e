#pragma once

#include <QString>

// A translatable text of the window: its catalogue key and its built-in English text.
struct TResourceString {
  const char* Key;
  const char* Text;
};

// The text's current value: the loaded catalogue's translation, else the built-in text.
// Read it at every use, never cache it.
QString LoadResString(const TResourceString& Resource);

namespace Pixmark_Main {
extern const TResourceString string_onlynumbers;
extern const TResourceString string_validemail;
extern const TResourceString string_ecclevel_auto;
extern const TResourceString string_ecclevel_l;
extern const TResourceString string_ecclevel_m;
extern const TResourceString string_ecclevel_q;
extern const TResourceString string_ecclevel_h;

// All seven, in the order of their declaration.
extern const TResourceString* const AllResourceStrings[7];
} // namespace Pixmark_Main
