// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages after EMail: Wi-Fi, contact, call, location and event. Each control's change
// reaches its own handler; checked fields are handed over by the page rule's checks.
#include "app/Pixmark_Main.h"

#include "app/FieldText.h"
#include "content/CallContent.h"
#include "content/ContactContent.h"
#include "content/EventContent.h"
#include "content/GeoContent.h"
#include "content/WiFiContent.h"
#include "translation/ResourceStrings.h"
#include "ui_Pixmark_Main.h"

#include <QDateTime>

using namespace Pixmark_Main;

namespace {

TLocalDateTime LocalDateTime(const QDateTimeEdit* Edit) {
  const QDateTime Shown = Edit->dateTime();
  const QDate Date = Shown.date();
  const QTime Time = Shown.time();
  return {Date.year(), Date.month(), Date.day(), Time.hour(), Time.minute(), Time.second()};
}

} // namespace

void TPixmarkForm::CreateActionContents() {
  const std::pair<const TResourceString*, TWiFiSecurity> Securities[] = {
      {&string_wifi_security_wpa, TWiFiSecurity::WPA},
      {&string_wifi_security_wpa3, TWiFiSecurity::WPA3},
      {&string_wifi_security_wep, TWiFiSecurity::WEP},
      {&string_wifi_security_none, TWiFiSecurity::None}};
  for (const auto& [Text, Security] : Securities)
    ui->ComboBoxWiFiSecurity->addItem(LoadResString(*Text), int(Security));
  ui->ComboBoxWiFiSecurity->setCurrentIndex(0);

  // The next full hour, for an hour: what people most often plan.
  const QDateTime Now = QDateTime::currentDateTime();
  const QDateTime Start(Now.date(), QTime(Now.time().hour(), 0));
  ui->DateTimeEditEventStart->setDateTime(Start.addSecs(3600));
  ui->DateTimeEditEventEnd->setDateTime(Start.addSecs(2 * 3600));

  FWiFiContent = std::make_unique<TWiFiContent>();
  FWiFiContent->SetSecurity(TWiFiSecurity::WPA);
  FContactContent = std::make_unique<TContactContent>();
  FCallContent = std::make_unique<TCallContent>();
  FGeoContent = std::make_unique<TGeoContent>();
  FEventContent = std::make_unique<TEventContent>();
  FEventContent->SetStart(LocalDateTime(ui->DateTimeEditEventStart));
  FEventContent->SetEnd(LocalDateTime(ui->DateTimeEditEventEnd));
}

void TPixmarkForm::CreateActionPages() {
  const auto Security = [this] {
    return static_cast<TWiFiSecurity>(ui->ComboBoxWiFiSecurity->currentData().toInt());
  };
  const auto PasswordPasses = [this] {
    return FWiFiContent->SetPassword(EditText(ui->EditWiFiPassword));
  };
  FPages.push_back(
      {ui->TabSheetWiFi,
       FWiFiContent.get(),
       {{[this] { return FWiFiContent->SetSSID(EditText(ui->EditWiFiSSID)); }, &string_wifi_ssid},
        {[=] { return Security() == TWiFiSecurity::WEP || PasswordPasses(); }, &string_wifi_wpa},
        {[=] { return Security() != TWiFiSecurity::WEP || PasswordPasses(); }, &string_wifi_wep}}});
  FPages.push_back({ui->TabSheetContact,
                    FContactContent.get(),
                    {{[this] { return FContactContent->HasName(); }, &string_contact_name},
                     {[this] { return FContactContent->SetPhone(EditText(ui->EditContactPhone)); },
                      &string_contact_phone},
                     {[this] { return FContactContent->SetEMail(EditText(ui->EditContactEMail)); },
                      &string_contact_email}}});
  FPages.push_back({ui->TabSheetCall,
                    FCallContent.get(),
                    {{[this] { return FCallContent->SetNumber(EditText(ui->EditCallNumber)); },
                      &string_call_number}}});
  FPages.push_back(
      {ui->TabSheetLocation,
       FGeoContent.get(),
       {{[this] { return FGeoContent->SetLatitude(EditText(ui->EditLatitude)); }, &string_latitude},
        {[this] { return FGeoContent->SetLongitude(EditText(ui->EditLongitude)); },
         &string_longitude}}});
  FPages.push_back({ui->TabSheetEvent,
                    FEventContent.get(),
                    {{[this] {
                        FEventContent->SetStart(LocalDateTime(ui->DateTimeEditEventStart));
                        return FEventContent->SetEnd(LocalDateTime(ui->DateTimeEditEventEnd));
                      },
                      &string_event_end}}});
}

void TPixmarkForm::ConnectActionInputs() {
  const std::pair<QLineEdit*, void (TPixmarkForm::*)()> Edits[] = {
      {ui->EditWiFiSSID, &TPixmarkForm::EditWiFiSSIDChange},
      {ui->EditWiFiPassword, &TPixmarkForm::EditWiFiPasswordChange},
      {ui->EditContactFirstName, &TPixmarkForm::EditContactFirstNameChange},
      {ui->EditContactLastName, &TPixmarkForm::EditContactLastNameChange},
      {ui->EditContactPhone, &TPixmarkForm::EditContactPhoneChange},
      {ui->EditContactEMail, &TPixmarkForm::EditContactEMailChange},
      {ui->EditContactOrganization, &TPixmarkForm::EditContactOrganizationChange},
      {ui->EditContactURL, &TPixmarkForm::EditContactURLChange},
      {ui->EditCallNumber, &TPixmarkForm::EditCallNumberChange},
      {ui->EditLatitude, &TPixmarkForm::EditLatitudeChange},
      {ui->EditLongitude, &TPixmarkForm::EditLongitudeChange},
      {ui->EditEventSummary, &TPixmarkForm::EditEventSummaryChange},
      {ui->EditEventLocation, &TPixmarkForm::EditEventLocationChange}};
  for (const auto& [Edit, Handler] : Edits)
    FConnections.push_back(connect(Edit, &QLineEdit::textChanged, this, Handler));
  const std::pair<QPlainTextEdit*, void (TPixmarkForm::*)()> Memos[] = {
      {ui->MemoContactAddress, &TPixmarkForm::MemoContactAddressChange},
      {ui->MemoContactNote, &TPixmarkForm::MemoContactNoteChange},
      {ui->MemoEventDescription, &TPixmarkForm::MemoEventDescriptionChange}};
  for (const auto& [Memo, Handler] : Memos)
    FConnections.push_back(connect(Memo, &QPlainTextEdit::textChanged, this, Handler));
  FConnections.push_back(connect(ui->ComboBoxWiFiSecurity, &QComboBox::currentIndexChanged, this,
                                 &TPixmarkForm::ComboBoxWiFiSecurityChange));
  FConnections.push_back(connect(ui->CheckBoxWiFiHidden, &QCheckBox::toggled, this,
                                 &TPixmarkForm::CheckBoxWiFiHiddenChange));
  FConnections.push_back(connect(ui->CheckBoxEventAllDay, &QCheckBox::toggled, this,
                                 &TPixmarkForm::CheckBoxEventAllDayChange));
  FConnections.push_back(connect(ui->DateTimeEditEventStart, &QDateTimeEdit::dateTimeChanged, this,
                                 &TPixmarkForm::DateTimeEditEventStartChange));
  FConnections.push_back(connect(ui->DateTimeEditEventEnd, &QDateTimeEdit::dateTimeChanged, this,
                                 &TPixmarkForm::DateTimeEditEventEndChange));
}

void TPixmarkForm::DestroyActionContents() {
  FWiFiContent.reset();
  FContactContent.reset();
  FCallContent.reset();
  FGeoContent.reset();
  FEventContent.reset();
}

// Checked fields: the page rule's checks hand them over.
void TPixmarkForm::EditWiFiSSIDChange() {
  ShowPage(ui->TabSheetWiFi);
}

void TPixmarkForm::EditWiFiPasswordChange() {
  ShowPage(ui->TabSheetWiFi);
}

void TPixmarkForm::ComboBoxWiFiSecurityChange() {
  FWiFiContent->SetSecurity(
      static_cast<TWiFiSecurity>(ui->ComboBoxWiFiSecurity->currentData().toInt()));
  ShowPage(ui->TabSheetWiFi);
}

void TPixmarkForm::CheckBoxWiFiHiddenChange() {
  FWiFiContent->SetHidden(ui->CheckBoxWiFiHidden->isChecked());
  ShowPage(ui->TabSheetWiFi);
}

void TPixmarkForm::EditContactFirstNameChange() {
  FContactContent->SetFirstName(EditText(ui->EditContactFirstName));
  ShowPage(ui->TabSheetContact);
}

void TPixmarkForm::EditContactLastNameChange() {
  FContactContent->SetLastName(EditText(ui->EditContactLastName));
  ShowPage(ui->TabSheetContact);
}

void TPixmarkForm::EditContactPhoneChange() {
  ShowPage(ui->TabSheetContact);
}

void TPixmarkForm::EditContactEMailChange() {
  ShowPage(ui->TabSheetContact);
}

void TPixmarkForm::EditContactOrganizationChange() {
  FContactContent->SetOrganization(EditText(ui->EditContactOrganization));
  ShowPage(ui->TabSheetContact);
}

void TPixmarkForm::EditContactURLChange() {
  FContactContent->SetURL(EditText(ui->EditContactURL));
  ShowPage(ui->TabSheetContact);
}

void TPixmarkForm::MemoContactAddressChange() {
  FContactContent->SetAddress(MemoLines(ui->MemoContactAddress));
  ShowPage(ui->TabSheetContact);
}

void TPixmarkForm::MemoContactNoteChange() {
  FContactContent->SetNote(MemoLines(ui->MemoContactNote));
  ShowPage(ui->TabSheetContact);
}

void TPixmarkForm::EditCallNumberChange() {
  ShowPage(ui->TabSheetCall);
}

void TPixmarkForm::EditLatitudeChange() {
  ShowPage(ui->TabSheetLocation);
}

void TPixmarkForm::EditLongitudeChange() {
  ShowPage(ui->TabSheetLocation);
}

void TPixmarkForm::EditEventSummaryChange() {
  FEventContent->SetSummary(EditText(ui->EditEventSummary));
  ShowPage(ui->TabSheetEvent);
}

void TPixmarkForm::EditEventLocationChange() {
  FEventContent->SetLocation(EditText(ui->EditEventLocation));
  ShowPage(ui->TabSheetEvent);
}

void TPixmarkForm::DateTimeEditEventStartChange() {
  ShowPage(ui->TabSheetEvent);
}

void TPixmarkForm::DateTimeEditEventEndChange() {
  ShowPage(ui->TabSheetEvent);
}

void TPixmarkForm::CheckBoxEventAllDayChange() {
  const bool AllDay = ui->CheckBoxEventAllDay->isChecked();
  FEventContent->SetAllDay(AllDay);
  // An all-day event has no hours to show.
  const QLocale Locale;
  const QString Format = AllDay ? Locale.dateFormat(QLocale::ShortFormat)
                                : Locale.dateTimeFormat(QLocale::ShortFormat);
  ui->DateTimeEditEventStart->setDisplayFormat(Format);
  ui->DateTimeEditEventEnd->setDisplayFormat(Format);
  ShowPage(ui->TabSheetEvent);
}

void TPixmarkForm::MemoEventDescriptionChange() {
  FEventContent->SetDescription(MemoLines(ui->MemoEventDescription));
  ShowPage(ui->TabSheetEvent);
}
