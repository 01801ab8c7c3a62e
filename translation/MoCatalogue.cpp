// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/CatalogueReaders.h"

#include "translation/CatalogueLimits.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t MoMagic = 0x950412de;
constexpr char ContextSeparator = '\x04';

class TMoData {
public:
  explicit TMoData(std::string_view Data) : FData(Data) {}

  bool ReadHeader() {
    if (FData.size() < 28)
      return false;
    FSwapped = false;
    if (Word(0) != MoMagic) {
      FSwapped = true;
      if (Word(0) != MoMagic)
        return false;
    }
    // Major revisions 0 and 1 share the layout read here.
    if ((Word(4) >> 16) > 1)
      return false;
    FCount = Word(8);
    return Table(Word(12)) && Table(Word(16));
  }

  std::uint32_t Count() const { return FCount; }
  std::uint32_t Word(std::uint64_t Offset) const {
    std::uint32_t Value = 0;
    for (int I = 0; I < 4; ++I) {
      const auto Byte = static_cast<unsigned char>(FData[Offset + (FSwapped ? 3 - I : I)]);
      Value |= std::uint32_t(Byte) << (8 * I);
    }
    return Value;
  }

  // String Index of the table at TableOffset; nullopt when it lies outside the data.
  std::optional<std::string_view> String(std::uint32_t TableOffset, std::uint32_t Index) const {
    const std::uint64_t Entry = std::uint64_t(TableOffset) + std::uint64_t(Index) * 8;
    const std::uint64_t Length = Word(Entry), Offset = Word(Entry + 4);
    // Every string ends in a NUL that its length does not count.
    if (Offset + Length >= FData.size() || FData[Offset + Length] != '\0')
      return std::nullopt;
    return FData.substr(Offset, Length);
  }

private:
  bool Table(std::uint32_t Offset) const {
    return std::uint64_t(Offset) + std::uint64_t(FCount) * 8 <= FData.size();
  }

  std::string_view FData;
  bool FSwapped = false;
  std::uint32_t FCount = 0;
};

// The part before the first NUL: a plural entry's singular form.
std::string_view Singular(std::string_view Text) {
  return Text.substr(0, Text.find('\0'));
}

} // namespace

std::optional<TCatalogue> ReadMoCatalogue(std::string_view Data) {
  TMoData Mo(Data);
  if (Data.size() > MaxCatalogueBytes || !Mo.ReadHeader())
    return std::nullopt;
  const std::uint32_t Originals = Mo.Word(12), Translations = Mo.Word(16);
  // Views first: entries may all name one long string, so their texts are counted
  // against the budget before any of them is copied. The header check bounds the count
  // by the data's size.
  struct TEntry {
    std::string_view Key, Original;
    std::vector<std::string_view> Forms;
    bool Plural = false;
  };
  std::vector<TEntry> Entries;
  Entries.reserve(Mo.Count());
  TTextBudget Budget(Data.size());
  std::string_view Header;
  for (std::uint32_t I = 0; I < Mo.Count(); ++I) {
    const auto Original = Mo.String(Originals, I);
    const auto Translation = Mo.String(Translations, I);
    if (!Original || !Translation)
      return std::nullopt;
    if (Original->empty()) {
      if (!Budget.Spend(Translation->size()))
        return std::nullopt;
      Header = *Translation;
      continue;
    }
    TEntry Entry;
    std::string_view Id = *Original;
    if (const std::size_t Separator = Id.find(ContextSeparator); Separator != Id.npos) {
      Entry.Key = Id.substr(0, Separator);
      Id.remove_prefix(Separator + 1);
    }
    Entry.Original = Singular(Id);
    Entry.Plural = Id.find('\0') != Id.npos;
    // A plural entry's forms follow each other, each ended by a NUL but the last.
    std::string_view Forms = *Translation;
    for (int Index = 0; Index < MaxPluralForms && (Index == 0 || !Forms.empty()); ++Index) {
      const std::string_view Form = Singular(Forms);
      Entry.Forms.push_back(Form);
      Forms.remove_prefix(std::min(Forms.size(), Form.size() + 1));
      if (!Budget.SpendEntry(Entry.Key, Entry.Original, Form))
        return std::nullopt;
      if (!Entry.Plural)
        break;
    }
    if (Entry.Original.empty() || Entry.Forms.front().empty())
      continue;
    Entries.push_back(Entry);
  }
  const std::string Charset = HeaderCharset(std::string(Header));
  TCatalogue Catalogue;
  for (const TEntry& Entry : Entries) {
    auto Key = ToUtf8(std::string(Entry.Key), Charset),
         Original = ToUtf8(std::string(Entry.Original), Charset);
    if (!Key || !Original)
      return std::nullopt;
    std::vector<std::string> Forms;
    for (const std::string_view Form : Entry.Forms) {
      auto Converted = ToUtf8(std::string(Form), Charset);
      if (!Converted)
        return std::nullopt;
      Forms.push_back(std::move(*Converted));
    }
    if (Entry.Plural)
      Catalogue.AddPlural(*Key, *Original, Forms);
    else
      Catalogue.Add(*Key, *Original, Forms.front());
  }
  if (const auto Rule = TPluralRule::FromHeader(std::string(Header)))
    Catalogue.SetPluralRule(*Rule);
  return Catalogue;
}

std::optional<TCatalogue> ReadMoCatalogueFile(const std::string& FileName) {
  const auto Data = ReadCatalogueBytes(FileName);
  if (!Data)
    return std::nullopt;
  return ReadMoCatalogue(*Data);
}
