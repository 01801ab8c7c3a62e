// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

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
// What a text field kept of a paste that it cut ("%1 of %2"), and the note of a full field.
extern const TResourceString string_pastecut;
extern const TResourceString string_fieldfull;

// The checks and lists of the Wi-Fi, contact, call, location and event pages.
extern const TResourceString string_wifi_ssid;
extern const TResourceString string_wifi_wpa;
extern const TResourceString string_wifi_wep;
extern const TResourceString string_wifi_security_wpa;
extern const TResourceString string_wifi_security_wpa3;
extern const TResourceString string_wifi_security_wep;
extern const TResourceString string_wifi_security_none;
extern const TResourceString string_contact_name;
extern const TResourceString string_contact_phone;
extern const TResourceString string_contact_email;
extern const TResourceString string_call_number;
extern const TResourceString string_latitude;
extern const TResourceString string_longitude;
extern const TResourceString string_event_end;

// The export dialog: its captions, the units, the picture's size and the read-back
// check's verdicts (the dialog puts the mark in front).
extern const TResourceString ExportDialogTitle;
extern const TResourceString ExportFormatLabel;
extern const TResourceString ExportSizeLabel;
extern const TResourceString ExportUnitPixels;
extern const TResourceString ExportUnitMillimetre;
extern const TResourceString ExportUnitInch;
extern const TResourceString ExportResolutionLabel;
extern const TResourceString ExportQuietZoneLabel;
extern const TResourceString ExportDarkLabel;
extern const TResourceString ExportLightLabel;
extern const TResourceString ExportChooseColour;
extern const TResourceString ExportPictureSize;
extern const TResourceString ExportTooLarge;
extern const TResourceString ExportBadColour;
extern const TResourceString ExportReadable;
extern const TResourceString ExportOtherData;
extern const TResourceString ExportInverted;
extern const TResourceString ExportLowContrast;
extern const TResourceString ExportNoQuietZone;
extern const TResourceString ExportTooSmall;
extern const TResourceString ExportNotFound;
extern const TResourceString ExportNoReader;
extern const TResourceString ExportFailed;

// What the window says about the symbol and its saving.
extern const TResourceString SymbolTooLong;
extern const TResourceString SaveFailed;
extern const TResourceString SaveUnknownType;
extern const TResourceString SavedAs;

// The save dialog's file types: the English texts are those of PictureFormats().
extern const TResourceString FileTypeGraphic;
extern const TResourceString FileTypeBitmaps;
extern const TResourceString FileTypePixmap;
extern const TResourceString FileTypePng;
extern const TResourceString FileTypePnm;
extern const TResourceString FileTypeJpeg;
extern const TResourceString FileTypeTiff;
extern const TResourceString FileTypeSvg;
extern const TResourceString FileTypeAll;

// Every text above, in the order of their declaration: what the translators' template
// lists before the window's captions.
const std::vector<const TResourceString*>& AllResourceStrings();
} // namespace Pixmark_Main
