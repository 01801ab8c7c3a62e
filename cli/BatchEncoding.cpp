// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/BatchEncoding.h"

#include "cli/BatchColumns.h"
#include "cli/FrontEnd.h"
#include "translation/Utf8Text.h"

namespace {

// Converted a piece at a time, so that no copy of the whole input is made beside it.
constexpr std::size_t PieceBytes = 1 << 20;

// The line (from 1) that the unit at Offset stands on: CR LF, LF and a lone CR each end
// one, as the CSV reader counts them. Unit(I) is the I-th code unit.
template <typename TUnit> std::size_t LineAt(std::size_t Offset, TUnit Unit) {
  std::size_t Line = 1;
  for (std::size_t I = 0; I < Offset; ++I)
    if (Unit(I) == '\n' || (Unit(I) == '\r' && (I + 1 >= Offset || Unit(I + 1) != '\n')))
      ++Line;
  return Line;
}

// Which UTF-16 the NUL bytes of a file without a mark show: ASCII letters have a NUL beside
// each. Empty when they show none.
std::string Utf16ByNuls(const QByteArray& Bytes) {
  const qsizetype Pairs = std::min<qsizetype>(Bytes.size(), 4096) / 2;
  qsizetype Even = 0, Odd = 0;
  for (qsizetype I = 0; I < Pairs; ++I) {
    Even += Bytes[2 * I] == '\0';
    Odd += Bytes[2 * I + 1] == '\0';
  }
  if (Pairs == 0)
    return {};
  if (Odd * 2 >= Pairs && Even * 8 < Pairs)
    return "utf-16le";
  if (Even * 2 >= Pairs && Odd * 8 < Pairs)
    return "utf-16be";
  return {};
}

[[noreturn]] void TooLarge(const TBatchInput& Input) {
  Fail(ExitFailed, Tr(CliText::CsvLarge).arg(Input.Name, Number(TBatchInput::MaxBytes)));
}

void FromUtf16(TBatchInput& Input, qsizetype Start, bool BigEndian) {
  const QByteArray& Bytes = Input.Bytes;
  const auto Unit = [&Bytes, Start, BigEndian](std::size_t I) {
    const auto Byte = [&Bytes](qsizetype At) { return unsigned(static_cast<uchar>(Bytes[At])); };
    const qsizetype At = Start + qsizetype(2 * I);
    return BigEndian ? Byte(At) << 8 | Byte(At + 1) : Byte(At + 1) << 8 | Byte(At);
  };
  const std::size_t Size = std::size_t(Bytes.size() - Start), Units = Size / 2;
  const char* Charset = BigEndian ? "UTF-16BE" : "UTF-16LE";
  QByteArray Text;
  std::size_t From = 0;
  do {
    std::size_t To = std::min(Units, From + PieceBytes / 2);
    // A pair of surrogates stays in one piece.
    if (To < Units && Unit(To - 1) >= 0xD800 && Unit(To - 1) < 0xDC00)
      ++To;
    // The odd byte at the end goes with the last piece, and fails there.
    const bool Last = To == Units;
    const std::string Piece(Bytes.constData() + Start + qsizetype(2 * From),
                            2 * (To - From) + (Last ? Size % 2 : 0));
    const std::optional<std::string> Converted = IconvToUtf8(Piece, Charset);
    if (!Converted) {
      // The first unit that is no character: a surrogate out of its pair, or the odd byte.
      std::size_t Bad = From;
      while (Bad < To) {
        const unsigned U = Unit(Bad);
        if (U >= 0xDC00 && U < 0xE000)
          break;
        if (U >= 0xD800 && U < 0xDC00) {
          if (Bad + 1 >= To || Unit(Bad + 1) < 0xDC00 || Unit(Bad + 1) >= 0xE000)
            break;
          ++Bad;
        }
        ++Bad;
      }
      Fail(ExitFailed, Tr(CliText::CsvBadUtf16)
                           .arg(QStringLiteral("%1:%2").arg(Input.Name).arg(LineAt(Bad, Unit)),
                                QString::fromLatin1(Charset)));
    }
    if (Text.size() + qsizetype(Converted->size()) > TBatchInput::MaxBytes)
      TooLarge(Input);
    Text.append(Converted->data(), qsizetype(Converted->size()));
    From = To;
  } while (From < Units);
  Input.Bytes = std::move(Text);
}

void FromBytes(TBatchInput& Input, TTextEncoding Encoding) {
  QByteArray Text;
  for (qsizetype From = 0; From < Input.Bytes.size(); From += qsizetype(PieceBytes)) {
    const std::string Piece = Input.Bytes.mid(From, qsizetype(PieceBytes)).toStdString();
    // Every byte is a character in these, so nothing fails.
    const std::string Converted =
        Encoding == TTextEncoding::Windows1252
            ? FromWindows1252(Piece)
            : IconvToUtf8(Piece, Encoding == TTextEncoding::Latin1 ? "ISO-8859-1" : "ISO-8859-15")
                  .value_or(std::string());
    if (Text.size() + qsizetype(Converted.size()) > TBatchInput::MaxBytes)
      TooLarge(Input);
    Text.append(Converted.data(), qsizetype(Converted.size()));
  }
  Input.Bytes = std::move(Text);
}

} // namespace

std::optional<TTextEncoding> FindTextEncoding(const std::string& Name) {
  static const std::pair<const char*, TTextEncoding> Names[] = {
      {"utf8", TTextEncoding::Utf8},          {"windows1252", TTextEncoding::Windows1252},
      {"cp1252", TTextEncoding::Windows1252}, {"iso88591", TTextEncoding::Latin1},
      {"latin1", TTextEncoding::Latin1},      {"iso885915", TTextEncoding::Latin9},
      {"latin9", TTextEncoding::Latin9},      {"utf16", TTextEncoding::Utf16},
      {"utf16le", TTextEncoding::Utf16LE},    {"utf16be", TTextEncoding::Utf16BE}};
  const std::string Key = ColumnKey(Name);
  for (const auto& [Each, Encoding] : Names)
    if (Key == Each)
      return Encoding;
  return std::nullopt;
}

void DecodeBatchInput(TBatchInput& Input, std::optional<TTextEncoding> Given) {
  const QByteArray& Bytes = Input.Bytes;
  if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF"))
    return FromUtf16(Input, 2, Bytes.startsWith("\xFE\xFF"));
  if (Bytes.startsWith("\xEF\xBB\xBF"))
    Given = TTextEncoding::Utf8;
  const TTextEncoding Encoding = Given.value_or(TTextEncoding::Utf8);
  if (Encoding == TTextEncoding::Utf16LE || Encoding == TTextEncoding::Utf16BE)
    return FromUtf16(Input, 0, Encoding == TTextEncoding::Utf16BE);
  if (Encoding != TTextEncoding::Utf8 && Encoding != TTextEncoding::Utf16)
    return FromBytes(Input, Encoding);
  const std::string Order = Utf16ByNuls(Bytes);
  if (Encoding == TTextEncoding::Utf16 && !Order.empty())
    return FromUtf16(Input, 0, Order == "utf-16be");
  if (!Order.empty())
    Fail(ExitFailed,
         Tr(CliText::CsvUtf16NoMark).arg(Input.Name, QString::fromLatin1(Order.c_str())));
  if (Encoding == TTextEncoding::Utf16)
    Fail(ExitFailed, Tr(CliText::CsvUtf16Order).arg(Input.Name));
  // Checked a piece at a time, each cut before an ASCII byte, which no sequence holds.
  std::size_t Bad = std::string::npos;
  for (qsizetype From = 0; From < Bytes.size() && Bad == std::string::npos;) {
    qsizetype To = std::min(Bytes.size(), From + qsizetype(PieceBytes));
    while (To < Bytes.size() && static_cast<uchar>(Bytes[To]) >= 0x80)
      ++To;
    const std::size_t InPiece = FirstInvalidUtf8(Bytes.mid(From, To - From).toStdString());
    if (InPiece != std::string::npos)
      Bad = std::size_t(From) + InPiece;
    From = To;
  }
  if (Bad == std::string::npos)
    return;
  const std::string Text = Bytes.left(qsizetype(Bad) + 1).toStdString();
  const auto Unit = [&Text](std::size_t I) { return unsigned(static_cast<uchar>(Text[I])); };
  const std::size_t LineStart = Text.find_last_of("\r\n", Bad == 0 ? 0 : Bad - 1);
  const std::size_t Column = Bad == 0 || LineStart == std::string::npos ? Bad + 1 : Bad - LineStart;
  Fail(ExitFailed,
       Tr(CliText::CsvNotUtf8File)
           .arg(QStringLiteral("%1:%2").arg(Input.Name).arg(LineAt(Bad, Unit)))
           .arg(Column)
           .arg(QStringLiteral("%1").arg(Unit(Bad), 2, 16, QLatin1Char('0')).toUpper()));
}
