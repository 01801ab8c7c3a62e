// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/CodeContent.h"

#include <string>

// A number to call.
class TCallContent : public TStringContent {
public:
  // Fails when empty or when CheckPhoneNumber rejects it; a rejected number is stored as
  // "000".
  bool SetNumber(const std::string& Value);
  // "tel:" and the number without its visual separators (spaces - . ( )).
  std::string GetCode() override;

private:
  std::string FNumber;
};
