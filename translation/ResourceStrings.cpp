// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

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
const TResourceString string_pastecut{"pixmark_main.string_pastecut",
                                      "Kept only the first %1 of %2 pasted characters."};
const TResourceString string_fieldfull{"pixmark_main.string_fieldfull",
                                       "This field holds at most %1 characters."};

const TResourceString string_wifi_ssid{"pixmark_main.string_wifi_ssid",
                                       "Please enter the name of the network!"};
const TResourceString string_wifi_wpa{
    "pixmark_main.string_wifi_wpa",
    "A WPA password has 8 to 63 characters or 64 hexadecimal digits!"};
const TResourceString string_wifi_wep{
    "pixmark_main.string_wifi_wep",
    "A WEP key has 5 or 13 characters or 10 or 26 hexadecimal digits!"};
const TResourceString string_wifi_security_wpa{"pixmark_main.string_wifi_security_wpa",
                                               "WPA/WPA2/WPA3"};
const TResourceString string_wifi_security_wpa3{"pixmark_main.string_wifi_security_wpa3",
                                                "WPA3 only"};
const TResourceString string_wifi_security_wep{"pixmark_main.string_wifi_security_wep", "WEP"};
const TResourceString string_wifi_security_none{"pixmark_main.string_wifi_security_none", "none"};
const TResourceString string_contact_name{
    "pixmark_main.string_contact_name",
    "Please enter a first name, a last name or an organisation!"};
const TResourceString string_contact_phone{
    "pixmark_main.string_contact_phone",
    "Please enter the phone number with digits only (a leading + and spaces - . ( ) allowed)!"};
const TResourceString string_contact_email{"pixmark_main.string_contact_email",
                                           "Please enter a valid e-mail address for the contact!"};
const TResourceString string_call_number{
    "pixmark_main.string_call_number",
    "Please enter the number to call with digits only (a leading + and spaces - . ( ) allowed)!"};
const TResourceString string_latitude{
    "pixmark_main.string_latitude",
    "Please enter the latitude in degrees from -90 to 90, such as 52.5163!"};
const TResourceString string_longitude{
    "pixmark_main.string_longitude",
    "Please enter the longitude in degrees from -180 to 180, such as 13.3777!"};
const TResourceString string_event_end{"pixmark_main.string_event_end",
                                       "The event cannot end before it starts!"};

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

const TResourceString SymbolTooLong{
    "pixmark.symbol.toolong",
    "The text is too long for a QR code: %1 bytes, of which at most %2 fit at level %3."};
const TResourceString SaveFailed{"pixmark.save.failed",
                                 "The QR code could not be saved as \"%1\"."};
const TResourceString SaveUnknownType{
    "pixmark.save.unknowntype",
    "Pixmark writes no picture type with the extension \"%1\". Choose one of the listed types."};
const TResourceString SavedAs{"pixmark.save.done", "Saved as %1"};

const TResourceString FileTypeGraphic{"pixmark.save.type.graphic", "Graphic"};
const TResourceString FileTypeBitmaps{"pixmark.save.type.bmp", "Bitmaps"};
const TResourceString FileTypePixmap{"pixmark.save.type.xpm", "Pixmap"};
const TResourceString FileTypePng{"pixmark.save.type.png", "Portable Network Graphic"};
const TResourceString FileTypePnm{"pixmark.save.type.pnm", "Portable PixMap"};
const TResourceString FileTypeJpeg{"pixmark.save.type.jpeg", "Joint Picture Expert Group"};
const TResourceString FileTypeTiff{"pixmark.save.type.tiff", "Tagged Image File Format"};
const TResourceString FileTypeSvg{"pixmark.save.type.svg", "Scalable Vector Graphics"};
const TResourceString FileTypeAll{"pixmark.save.type.all", "All files"};

const std::vector<const TResourceString*>& AllResourceStrings() {
  static const std::vector<const TResourceString*> All = {
      &string_onlynumbers, &string_validemail, &string_validemail_cc, &string_validemail_bcc,
      &string_ecclevel_auto, &string_ecclevel_l, &string_ecclevel_m, &string_ecclevel_q,
      &string_ecclevel_h, &SaveDialogTitle, &ErrorReportContinue, &ErrorReportQuit, &PrintTabTitle,
      &PrintSizeLabel, &PrintWithText,
      // The Wi-Fi, contact, call, location and event pages.
      &string_wifi_ssid, &string_wifi_wpa, &string_wifi_wep, &string_wifi_security_wpa,
      &string_wifi_security_wpa3, &string_wifi_security_wep, &string_wifi_security_none,
      &string_contact_name, &string_contact_phone, &string_contact_email, &string_call_number,
      &string_latitude, &string_longitude, &string_event_end,
      // Pastes beyond what a field keeps.
      &string_pastecut, &string_fieldfull,
      // The export dialog.
      &ExportDialogTitle, &ExportFormatLabel, &ExportSizeLabel, &ExportUnitPixels,
      &ExportUnitMillimetre, &ExportUnitInch, &ExportResolutionLabel, &ExportQuietZoneLabel,
      &ExportDarkLabel, &ExportLightLabel, &ExportChooseColour, &ExportPictureSize, &ExportTooLarge,
      &ExportBadColour, &ExportReadable, &ExportOtherData, &ExportInverted, &ExportLowContrast,
      &ExportNoQuietZone, &ExportTooSmall, &ExportNotFound, &ExportNoReader, &ExportFailed,
      // What the window says when no symbol holds the text, and after a save.
      &SymbolTooLong, &SaveFailed, &SaveUnknownType, &SavedAs,
      // The save dialog's file types.
      &FileTypeGraphic, &FileTypeBitmaps, &FileTypePixmap, &FileTypePng, &FileTypePnm,
      &FileTypeJpeg, &FileTypeTiff, &FileTypeSvg, &FileTypeAll};
  return All;
}
} // namespace Pixmark_Main
