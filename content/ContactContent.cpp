// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/ContactContent.h"

#include "content/CardText.h"

namespace {

// "Anna Müller <anna@example.org>", as mail programs copy an address, gives the address
// between the angle brackets; anything else stays as it is.
std::string BareAddress(const std::string& Value) {
  const std::size_t Open = Value.rfind('<');
  if (Open == std::string::npos || Value.back() != '>')
    return Value;
  std::string Address = Value.substr(Open + 1, Value.size() - Open - 2);
  const std::size_t First = Address.find_first_not_of(' ');
  Address.erase(0, First == std::string::npos ? Address.size() : First);
  Address.erase(Address.find_last_not_of(' ') + 1);
  return Address;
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
  if (Value.empty())
    return true;
  const std::string Address = BareAddress(Value);
  // A name, a second address or a bracket left over is no address a card can hold; the
  // empty text is refused with the substitute.
  const bool Bare = Address.find_first_of(" \t<>") == std::string::npos;
  return CheckEMailAddress(FEMail, Bare ? Address : std::string());
}

// A line break in the address would end the URL line and start a field of its own: the
// control bytes are percent-encoded, as a URI has them.
void TContactContent::SetURL(const std::string& Value) {
  static const char Hex[] = "0123456789ABCDEF";
  FURL.clear();
  for (const char C : Value) {
    const auto Byte = static_cast<unsigned char>(C);
    if (Byte < 0x20 || Byte == 0x7F) {
      FURL += '%';
      FURL += Hex[Byte >> 4];
      FURL += Hex[Byte & 15];
    } else {
      FURL += C;
    }
  }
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
  AddLine(FCode, "TEL;TYPE=CELL:", DialString(FPhone));
  AddLine(FCode, "EMAIL:", EscapeCardText(FEMail));
  AddLine(FCode, "URL:", FURL);
  AddLine(FCode, "ADR:", FAddress.empty() ? FAddress : ";;" + FAddress + ";;;;");
  AddLine(FCode, "NOTE:", FNote);
  FCode += "END:VCARD\r\n";
  return FCode;
}
