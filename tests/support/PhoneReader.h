// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include <map>
#include <string>
#include <vector>

// The fields a phone's scanner app reads from one picture, by name ("ssid", "tel", …),
// each with every value it found in order. "raw" is the decoded text, "type" the kind
// ZXing took it for; "error" alone means nothing was read.
using TPhoneFields = std::map<std::string, std::vector<std::string>>;

// Reads each picture with ZXing's Java decoder and result parsers, the library Android
// scanner apps are built on, in one Java run. The pictures need a quiet zone.
std::vector<TPhoneFields> ReadAsPhone(const std::vector<QImage>& Pictures);

// One field's only value, or "<none>" / "<several>".
std::string Field(const TPhoneFields& Fields, const std::string& Name);
