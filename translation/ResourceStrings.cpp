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

const TResourceString SaveDialogTitle{"tpixmarkform.savedialogqrcode.title", "save as"};
const TResourceString ErrorReportContinue{"pixmark.errorreport.continue", "Continue"};
const TResourceString ErrorReportQuit{"pixmark.errorreport.quit", "Quit"};
const TResourceString PrintTabTitle{"pixmark.print.tab", "Symbol"};
const TResourceString PrintSizeLabel{"pixmark.print.size", "Size of the symbol:"};
const TResourceString PrintWithText{"pixmark.print.withtext", "Print the text underneath"};

const TResourceString ExportDialogTitle{"pixmark.export.title", "Export symbol"};
const TResourceString ExportFormatLabel{"pixmark.export.format", "Format:"};
const TResourceString ExportSizeLabel{"pixmark.export.size", "Size:"};
const TResourceString ExportUnitPixels{"pixmark.export.unit.pixels", "pixels per module"};
const TResourceString ExportUnitMillimetre{"pixmark.export.unit.mm", "mm"};
const TResourceString ExportUnitInch{"pixmark.export.unit.inch", "inch"};
const TResourceString ExportResolutionLabel{"pixmark.export.resolution", "Resolution:"};
const TResourceString ExportQuietZoneLabel{"pixmark.export.quietzone", "Quiet zone (modules):"};
const TResourceString ExportDarkLabel{"pixmark.export.dark", "Dark modules:"};
const TResourceString ExportLightLabel{"pixmark.export.light", "Light modules:"};
const TResourceString ExportChooseColour{"pixmark.export.choosecolour", "Choose…"};
const TResourceString ExportPictureSize{"pixmark.export.picturesize", "%1 × %1 pixels, %2 × %2 mm"};
const TResourceString ExportTooLarge{"pixmark.export.toolarge",
                                     "Larger than %1 × %1 pixels: choose a smaller size."};
const TResourceString ExportBadColour{"pixmark.export.badcolour",
                                      "Write the colours as #rrggbb, for example #000000."};
const TResourceString ExportReadable{"pixmark.export.readable",
                                     "A reader gets exactly the symbol's data."};
const TResourceString ExportOtherData{"pixmark.export.otherdata",
                                      "A reader gets other data than the symbol's."};
const TResourceString ExportInverted{
    "pixmark.export.inverted",
    "Light modules darker than dark ones: most readers expect dark on light."};
const TResourceString ExportLowContrast{"pixmark.export.lowcontrast",
                                        "Too little contrast between dark and light modules."};
const TResourceString ExportNoQuietZone{
    "pixmark.export.noquietzone", "No quiet zone: on a dark page a reader cannot find the symbol."};
const TResourceString ExportTooSmall{"pixmark.export.toosmall",
                                     "Too small to read: choose a larger size or resolution."};
const TResourceString ExportNotFound{"pixmark.export.notfound",
                                     "A reader cannot find the symbol in this picture."};
const TResourceString ExportNoReader{"pixmark.export.noreader",
                                     "The reader for the check could not be loaded."};
const TResourceString ExportFailed{"pixmark.export.failed", "The symbol was not exported."};

const std::vector<const TResourceString*>& AllResourceStrings() {
  static const std::vector<const TResourceString*> All = {
      &string_onlynumbers,  &string_validemail, &string_ecclevel_auto, &string_ecclevel_l,
      &string_ecclevel_m,   &string_ecclevel_q, &string_ecclevel_h,    &SaveDialogTitle,
      &ErrorReportContinue, &ErrorReportQuit,   &PrintTabTitle,        &PrintSizeLabel,
      &PrintWithText,
      // The export dialog.
      &ExportDialogTitle, &ExportFormatLabel, &ExportSizeLabel, &ExportUnitPixels,
      &ExportUnitMillimetre, &ExportUnitInch, &ExportResolutionLabel, &ExportQuietZoneLabel,
      &ExportDarkLabel, &ExportLightLabel, &ExportChooseColour, &ExportPictureSize,
      &ExportTooLarge, &ExportBadColour, &ExportReadable, &ExportOtherData, &ExportInverted,
      &ExportLowContrast, &ExportNoQuietZone, &ExportTooSmall, &ExportNotFound, &ExportNoReader,
      &ExportFailed};
  return All;
}
} // namespace Pixmark_Main
