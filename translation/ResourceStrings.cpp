#include "translation/ResourceStrings.h"

#include "translation/Translation.h"

QString LoadResString(const TResourceString& Resource) {
  return CurrentCatalogue().Translate(Resource.Key, Resource.Text);
}

namespace Pixmark_Main {
const TResourceString string_onlynumbers{
    "pixmark_main.string_onlynumbers",
    "Please enter only digits as phone number! (prefix + allowed)"};
const TResourceString string_validemail{"pixmark_main.string_validemail",
                                        "Please insert a valid email address!"};
const TResourceString string_validemail_cc{"pixmark_main.string_validemail_cc",
                                           "Please insert a valid email address as cc:!"};
const TResourceString string_validemail_bcc{"pixmark_main.string_validemail_bcc",
                                            "Please insert a valid email address as bcc:!"};
const TResourceString string_ecclevel_auto{"pixmark_main.string_ecclevel_auto",
                                           "adjust error correction level automatically"};
const TResourceString string_ecclevel_l{"pixmark_main.string_ecclevel_l",
                                        "ECC-level L / 7% of codewords can be restored"};
const TResourceString string_ecclevel_m{"pixmark_main.string_ecclevel_m",
                                        "ECC-level M / 15% of codewords can be restored"};
const TResourceString string_ecclevel_q{"pixmark_main.string_ecclevel_q",
                                        "ECC-level Q / 25% of codewords can be restored"};
const TResourceString string_ecclevel_h{"pixmark_main.string_ecclevel_h",
                                        "ECC-level H / 30% of codewords can be restored"};

const TResourceString SaveDialogTitle{"tpixmarkform.savedialogqrcode.title", "save as"};
const TResourceString ErrorReportContinue{"pixmark.errorreport.continue", "Continue"};
const TResourceString ErrorReportQuit{"pixmark.errorreport.quit", "Quit"};
const TResourceString PrintTabTitle{"pixmark.print.tab", "Symbol"};
const TResourceString PrintSizeLabel{"pixmark.print.size", "Size of the symbol:"};
const TResourceString PrintWithText{"pixmark.print.withtext", "Print the text underneath"};
const TResourceString SymbolTooLong{
    "pixmark.symbol.toolong",
    "The text is too long for a QR code: %1 bytes, of which at most %2 fit at level %3."};
const TResourceString SaveFailed{"pixmark.save.failed",
                                 "The QR code could not be saved as \"%1\"."};
const TResourceString SaveUnknownType{
    "pixmark.save.unknowntype",
    "Pixmark writes no picture type with the extension \"%1\". Choose one of the listed types."};
const TResourceString SavedAs{"pixmark.save.done", "Saved as %1"};

const std::vector<const TResourceString*>& AllResourceStrings() {
  static const std::vector<const TResourceString*> All = {&string_onlynumbers,
                                                          &string_validemail,
                                                          &string_validemail_cc,
                                                          &string_validemail_bcc,
                                                          &string_ecclevel_auto,
                                                          &string_ecclevel_l,
                                                          &string_ecclevel_m,
                                                          &string_ecclevel_q,
                                                          &string_ecclevel_h,
                                                          &SaveDialogTitle,
                                                          &ErrorReportContinue,
                                                          &ErrorReportQuit,
                                                          &PrintTabTitle,
                                                          &PrintSizeLabel,
                                                          &PrintWithText,
                                                          &SymbolTooLong,
                                                          &SaveFailed,
                                                          &SaveUnknownType,
                                                          &SavedAs};
  return All;
}
} // namespace Pixmark_Main
