// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/ContactContent.h"

#include "content/TextFields.h"

namespace {

void AddLine(std::string& Card, const char* Name, const std::string& Value) {
  if (Value.empty())
    return;
  Card += Name;
  Card += Value;
  Card += "\r\n";
}

} // namespace

void TContactContent::SetFirstName(const std::string& Value) {
  FFirstName = Value;
}

void TContactContent::SetLastName(const std::string& Value) {
  FLastName = Value;
}

void TContactContent::SetOrganization(const std::string& Value) {
  FOrganization = Value;
}

bool TContactContent::SetPhone(const std::string& Value) {
  FPhone.clear();
  return Value.empty() || CheckPhoneNumber(FPhone, Value);
}

bool TContactContent::SetEMail(const std::string& Value) {
  FEMail.clear();
  return Value.empty() || CheckEMailAddress(FEMail, Value);
}

void TContactContent::SetURL(const std::string& Value) {
  FURL = Value;
}

void TContactContent::SetAddress(const std::vector<std::string>& Lines) {
  FAddress = EscapeCardLines(Lines);
}

void TContactContent::SetNote(const std::vector<std::string>& Lines) {
  FNote = EscapeCardLines(Lines);
}

bool TContactContent::HasName() const {
  return !FFirstName.empty() || !FLastName.empty() || !FOrganization.empty();
}

std::string TContactContent::GetCode() {
  FCode = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
  if (!FFirstName.empty() || !FLastName.empty()) {
    const std::string First = EscapeCardText(FFirstName), Last = EscapeCardText(FLastName);
    AddLine(FCode, "N:", Last + ";" + First + ";;;");
    AddLine(FCode, "FN:", First + (First.empty() || Last.empty() ? "" : " ") + Last);
  } else {
    AddLine(FCode, "FN:", EscapeCardText(FOrganization));
  }
  AddLine(FCode, "ORG:", EscapeCardText(FOrganization));
  AddLine(FCode, "TEL;TYPE=CELL:", FPhone);
  AddLine(FCode, "EMAIL:", EscapeCardText(FEMail));
  AddLine(FCode, "URL:", FURL);
  AddLine(FCode, "ADR:", FAddress.empty() ? FAddress : ";;" + FAddress + ";;;;");
  AddLine(FCode, "NOTE:", FNote);
  FCode += "END:VCARD\r\n";
  return FCode;
}
