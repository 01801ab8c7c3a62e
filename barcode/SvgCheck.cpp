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

// The gzip stream in Bytes inflated, or the reason why not.
QString Inflate(QByteArray& Bytes) {
  z_stream Stream{};
  if (inflateInit2(&Stream, 16 + MAX_WBITS) != Z_OK)
    return QStringLiteral("the compressed SVG picture cannot be inflated");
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
      return QStringLiteral("the compressed SVG picture is damaged");
    const qint64 Got = qint64(sizeof Chunk - Stream.avail_out);
    if (Out.size() + Got > MaxSvgBytes)
      return QStringLiteral("the compressed SVG picture holds more than %1 bytes")
          .arg(Count(MaxSvgBytes));
    Out.append(Chunk, Got);
    if (Got == 0 && Stream.avail_in == 0 && Status != Z_STREAM_END)
      return QStringLiteral("the compressed SVG picture is cut short");
  }
  Bytes = std::move(Out);
  return {};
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

} // namespace

bool IsGzip(const QByteArray& Start) {
  return Start.startsWith("\x1f\x8b");
}

QString CheckSvg(QByteArray& Bytes) {
  if (Bytes.size() > MaxSvgBytes)
    return QStringLiteral("the SVG picture holds more than %1 bytes").arg(Count(MaxSvgBytes));
  if (IsGzip(Bytes))
    if (const QString Reason = Inflate(Bytes); !Reason.isEmpty())
      return Reason;
  QXmlStreamReader Reader(Bytes);
  int Elements = 0;
  while (!Reader.atEnd()) {
    switch (Reader.readNext()) {
    case QXmlStreamReader::StartElement:
      if (++Elements > MaxSvgElements)
        return QStringLiteral("the SVG picture holds more than %1 elements")
            .arg(Count(MaxSvgElements));
      if (Reader.name() == QLatin1String("image"))
        for (const QXmlStreamAttribute& Attribute : Reader.attributes())
          if (Attribute.name() == QLatin1String("href"))
            if (const QString Reason = CheckImageLink(Attribute.value()); !Reason.isEmpty())
              return Reason;
      break;
    case QXmlStreamReader::ProcessingInstruction:
      // Qt Svg reads the style sheet that such an instruction names from its file.
      if (Reader.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
        return QStringLiteral("the SVG picture links a style sheet, which is not opened");
      break;
    default:
      break;
    }
  }
  if (Reader.hasError())
    return QStringLiteral("not a valid SVG picture (%1)").arg(Reader.errorString());
  return {};
}
