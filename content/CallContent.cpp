// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/CallContent.h"

#include "content/CardText.h"

bool TCallContent::SetNumber(const std::string& Value) {
  return CheckPhoneNumber(FNumber, Value);
}

std::string TCallContent::GetCode() {
  FCode = "tel:" + DialString(FNumber);
  return FCode;
}
