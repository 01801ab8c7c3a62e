#pragma once

#include <QString>

#include <vector>

// A translatable text of the program: its catalogue key and its built-in English text.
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
extern const TResourceString string_validemail_cc;
extern const TResourceString string_validemail_bcc;
extern const TResourceString string_ecclevel_auto;
extern const TResourceString string_ecclevel_l;
extern const TResourceString string_ecclevel_m;
extern const TResourceString string_ecclevel_q;
extern const TResourceString string_ecclevel_h;

// The texts that are not captions of the built window: the save dialog's title, the
// error report's buttons and the print options.
extern const TResourceString SaveDialogTitle;
extern const TResourceString ErrorReportContinue;
extern const TResourceString ErrorReportQuit;
extern const TResourceString PrintTabTitle;
extern const TResourceString PrintSizeLabel;
extern const TResourceString PrintWithText;
// What the window says about the symbol and its saving.
extern const TResourceString SymbolTooLong;
extern const TResourceString SaveFailed;
extern const TResourceString SaveUnknownType;
extern const TResourceString SavedAs;

// Every text above, in the order of their declaration: what the translators' template
// lists before the window's captions.
const std::vector<const TResourceString*>& AllResourceStrings();
} // namespace Pixmark_Main
