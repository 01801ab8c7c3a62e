#include "ResourceStrings.h"

#include "Translation.h"

QString LoadResString(const TResourceString& Resource) {
  return CurrentCatalogue().Translate(Resource.Key, Resource.Text);
}

namespace Pixmark_Main {
const TResourceString string_onlynumbers{
    "pixmark_main.string_onlynumbers",
    "Please enter only digits as phone number! (prefix + allowed)"};
const TResourceString string_validemail{"pixmark_main.string_validemail",
                                        "Please insert a valid email adress!"};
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

const TResourceString* const AllResourceStrings[7] = {
    &string_onlynumbers, &string_validemail, &string_ecclevel_auto, &string_ecclevel_l,
    &string_ecclevel_m,  &string_ecclevel_q, &string_ecclevel_h};
} // namespace Pixmark_Main
