// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SvgCheck.h"

#include "barcode/CodeReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QLocale>
#include <QXmlStreamReader>

#include <zlib.h>

#include <memory>

namespace {

QString Count(qint64 Number) {
  return QLocale(QLocale::English).toString(Number);
}

// Why the <image> link Link cannot be drawn, or nothing. Qt Svg takes a link that starts
// with "data" as data after its last "base64,", and any other as a file to open.
QString CheckImageLink(QStringView Link) {
  Link = Link.trimmed();
  if (!Link.startsWith(QLatin1String("data:")))
    return QStringLiteral("the SVG picture links to another file (%1), which is not opened")
        .arg(Link.left(200));
  const qsizetype At = Link.lastIndexOf(QLatin1String("base64,"));
  if (At < 0)
    return {}; // Qt Svg draws nothing for it
  QBuffer Data;
  Data.setData(QByteArray::fromBase64(Link.mid(At + 7).toLatin1()));
  Data.open(QIODevice::ReadOnly);
  if (IsGzip(Data.peek(2)) || QImageReader::imageFormat(&Data).startsWith("svg"))
    return QStringLiteral("the SVG picture holds another SVG picture, which is not drawn");
  const QSize Size = QImageReader(&Data).size();
  if ((long long)Size.width() * Size.height() > MaxReadPixels)
    return QStringLiteral("the SVG picture holds a picture of more than %1 megapixels")
        .arg(MaxReadPixels / 1'000'000);
  return {};
}

// Why a token of an SVG picture that is read cannot be drawn: it links to another file.
QString LinkProblem(const QXmlStreamReader& Reader) {
  if (Reader.isStartElement() && Reader.name() == QLatin1String("image")) {
    for (const QXmlStreamAttribute& Attribute : Reader.attributes())
      if (Attribute.name() == QLatin1String("href"))
        if (const QString Reason = CheckImageLink(Attribute.value()); !Reason.isEmpty())
          return Reason;
  } else if (Reader.isProcessingInstruction() &&
             Reader.processingInstructionTarget() == QLatin1String("xml-stylesheet")) {
    // Qt Svg reads the style sheet that such an instruction names from its file.
    return QStringLiteral("the SVG picture links a style sheet, which is not opened");
  }
  return {};
}

} // namespace

bool IsGzip(const QByteArray& Start) {
  return Start.startsWith("\x1f\x8b");
}

TInflation InflateGzip(QByteArray& Bytes, qint64 Limit) {
  z_stream Stream{};
  if (inflateInit2(&Stream, 16 + MAX_WBITS) != Z_OK)
    return TInflation::NoMemory;
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> Owner(&Stream, &inflateEnd);
  QByteArray Out;
  Stream.next_in = reinterpret_cast<Bytef*>(Bytes.data());
  Stream.avail_in = uInt(Bytes.size());
  char Chunk[65536];
  int Status = Z_OK;
  while (Status != Z_STREAM_END) {
    Stream.next_out = reinterpret_cast<Bytef*>(Chunk);
    Stream.avail_out = sizeof Chunk;
    Status = inflate(&Stream, Z_NO_FLUSH);
    if (Status != Z_OK && Status != Z_STREAM_END)
      return TInflation::Damaged;
    const qint64 Got = qint64(sizeof Chunk - Stream.avail_out);
    if (Out.size() + Got > Limit)
      return TInflation::TooLarge;
    Out.append(Chunk, Got);
    if (Got == 0 && Stream.avail_in == 0 && Status != Z_STREAM_END)
      return TInflation::CutShort;
  }
  Bytes = std::move(Out);
  return TInflation::Whole;
}

TXmlElements ReadXmlElements(const QByteArray& Bytes, int Most,
                             const std::function<QString(const QXmlStreamReader&)>& Look) {
  TXmlElements Found;
  QXmlStreamReader Reader(Bytes);
  int Elements = 0;
  while (!Reader.atEnd()) {
    if (Reader.readNext() == QXmlStreamReader::StartElement && ++Elements > Most) {
      Found.TooMany = true;
      return Found;
    }
    if (Look)
      if (QString Reason = Look(Reader); !Reason.isEmpty()) {
        Found.Refusal = std::move(Reason);
        return Found;
      }
  }
  if (Reader.hasError())
    Found.Error = Reader.errorString();
  return Found;
}

QString CheckSvg(QByteArray& Bytes) {
  if (Bytes.size() > MaxSvgBytes)
    return QStringLiteral("the SVG picture holds more than %1 bytes").arg(Count(MaxSvgBytes));
  if (IsGzip(Bytes))
    switch (InflateGzip(Bytes, MaxSvgBytes)) {
    case TInflation::Whole:
      break;
    case TInflation::NoMemory:
      return QStringLiteral("the compressed SVG picture cannot be inflated");
    case TInflation::Damaged:
      return QStringLiteral("the compressed SVG picture is damaged");
    case TInflation::TooLarge:
      return QStringLiteral("the compressed SVG picture holds more than %1 bytes")
          .arg(Count(MaxSvgBytes));
    case TInflation::CutShort:
      return QStringLiteral("the compressed SVG picture is cut short");
    }
  const TXmlElements Found = ReadXmlElements(Bytes, MaxSvgElements, LinkProblem);
  if (Found.TooMany)
    return QStringLiteral("the SVG picture holds more than %1 elements").arg(Count(MaxSvgElements));
  if (!Found.Refusal.isEmpty())
    return Found.Refusal;
  if (!Found.Error.isEmpty())
    return QStringLiteral("not a valid SVG picture (%1)").arg(Found.Error);
  return {};
}
