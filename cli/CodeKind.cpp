// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CodeKind.h"

#include <QStringDecoder>

TReadPayload CodeKind(const TReadCode& Code) {
  if (Code.Symbology == "QRCode" || Code.Symbology == "MicroQRCode")
    return ReadPayload(Code.Text);
  TReadPayload Read;
  Read.Kind = FindKind("text");
  Read.Values["text"] = Code.Text;
  Read.Note = ReadNote(Read);
  return Read;
}

QString CodeText(const std::string& Bytes) {
  QStringDecoder Decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return Decoder.decode(QByteArrayView(Bytes.data(), qsizetype(Bytes.size())));
}
