// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/CodeContent.h"

#include <string>

// A number to call.
class TCallContent : public TStringContent {
public:
  // Fails when empty or when CheckPhoneNumber rejects it; a rejected number is stored as
  // PhoneSubstitute. Nothing is trimmed.
  bool SetNumber(const std::string& Value);
  // "tel:" and the number as DialString gives it: no separators, no trunk "(0)".
  std::string GetCode() override;

private:
  std::string FNumber;
};
