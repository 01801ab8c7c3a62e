// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/CodeText.h"

#include <QStringDecoder>

QString CodeText(const std::string& Bytes) {
  QStringDecoder Decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return Decoder.decode(QByteArrayView(Bytes.data(), qsizetype(Bytes.size())));
}
