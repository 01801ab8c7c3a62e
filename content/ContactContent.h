// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/CodeContent.h"

#include <string>
#include <vector>

// A contact card: vCard 3.0 with CR LF line ends.
class TContactContent : public TStringContent {
public:
  void SetFirstName(const std::string& Value);
  void SetLastName(const std::string& Value);
  void SetOrganization(const std::string& Value);
  // Passes when empty (no number) or for a number CheckPhoneNumber takes; a rejected one
  // is stored as PhoneSubstitute. Nothing is trimmed.
  bool SetPhone(const std::string& Value);
  // Passes when empty or for an address CheckEMailAddress takes. "Name <address>" is
  // reduced to the address; a value that still holds a space or an angle bracket fails.
  // A rejected one is stored as "ERROR@AddressE". Nothing is trimmed around the value.
  bool SetEMail(const std::string& Value);
  // Written as typed, but for control characters (line breaks), which are percent-encoded.
  void SetURL(const std::string& Value);
  // Memo lines; a memo whose lines are all empty counts as empty.
  void SetAddress(const std::vector<std::string>& Lines);
  void SetNote(const std::vector<std::string>& Lines);
  // Whether the card names someone: a first or last name or an organisation.
  bool HasName() const;

  // BEGIN:VCARD, VERSION:3.0, then only the non-empty fields: N:last;first;;; and
  // FN:first last (without names FN is the organisation, as vCard wants an FN), ORG,
  // TEL;TYPE=CELL, EMAIL, URL, ADR with the address lines as its street (";;street;;;;"),
  // NOTE; END:VCARD. Text values are escaped by EscapeCardText; the URL is written as
  // typed, the number as DialString gives it (a phone dials what it reads).
  std::string GetCode() override;

private:
  std::string FFirstName, FLastName, FOrganization, FPhone, FEMail, FURL;
  std::string FAddress, FNote; // escaped already
};
