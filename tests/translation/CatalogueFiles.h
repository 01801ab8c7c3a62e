// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline void WriteFile(const QString& Name, const QByteArray& Data) {
  QFile File(Name);
  if (File.open(QIODevice::WriteOnly))
    File.write(Data);
}

// An MO catalogue of (original, translation) pairs; the first pair should be the header
// ("" and its fields). Originals with a context are written "context\x04text".
inline QByteArray MoFile(const std::vector<std::pair<std::string, std::string>>& Entries) {
  const auto N = std::uint32_t(Entries.size());
  const std::uint32_t Originals = 28, Translations = Originals + 8 * N;
  std::uint32_t Next = Translations + 8 * N;
  QByteArray Tables, Strings;
  auto Word = [](QByteArray& Out, std::uint32_t Value) {
    for (int I = 0; I < 4; ++I)
      Out.append(char((Value >> (8 * I)) & 0xFF));
  };
  QByteArray OriginalTable, TranslationTable;
  for (int Pass = 0; Pass < 2; ++Pass)
    for (const auto& Entry : Entries) {
      const std::string& Text = Pass == 0 ? Entry.first : Entry.second;
      Word(Pass == 0 ? OriginalTable : TranslationTable, std::uint32_t(Text.size()));
      Word(Pass == 0 ? OriginalTable : TranslationTable, Next);
      Strings.append(Text.data(), qsizetype(Text.size()));
      Strings.append('\0');
      Next += std::uint32_t(Text.size()) + 1;
    }
  QByteArray Header;
  for (std::uint32_t Value : {0x950412deu, 0u, N, Originals, Translations, 0u, 0u})
    Word(Header, Value);
  return Header + OriginalTable + TranslationTable + Strings;
}

inline const char* const PoHeader = "msgid \"\"\nmsgstr \"\"\n"
                                    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

// An MO catalogue of Count entries whose originals and translations all name one shared
// string of Length bytes: small on disk, enormous when every entry is copied.
inline QByteArray SharedStringMo(std::uint32_t Count, std::uint32_t Length) {
  const std::uint32_t Originals = 28, Translations = Originals + 8 * Count;
  const std::uint32_t Shared = Translations + 8 * Count;
  QByteArray Data;
  auto Word = [&Data](std::uint32_t Value) {
    for (int I = 0; I < 4; ++I)
      Data.append(char((Value >> (8 * I)) & 0xFF));
  };
  for (std::uint32_t Value : {0x950412deu, 0u, Count, Originals, Translations, 0u, 0u})
    Word(Value);
  for (int Table = 0; Table < 2; ++Table)
    for (std::uint32_t I = 0; I < Count; ++I) {
      Word(Length);
      Word(Shared);
    }
  return Data + QByteArray(qsizetype(Length), 'x') + '\0';
}

// A UTF-8 PO catalogue with one entry.
inline QByteArray PoWith(const QByteArray& Original, const QByteArray& Translation) {
  return QByteArray(PoHeader) + "msgid \"" + Original + "\"\nmsgstr \"" + Translation + "\"\n";
}
