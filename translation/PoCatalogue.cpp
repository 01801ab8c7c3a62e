// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/CatalogueReaders.h"

#include "translation/CatalogueLimits.h"

#include <gettext-po.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

// libgettextpo reports through these handlers and carries on; a catalogue with any
// error is not used. A fatal error must not return into the library: the reader hands
// the library a private in-memory copy that cannot fail to read, so the throw below is
// only the last resort for a fatal error that no input is known to cause.
struct TPoFatal {};
int PoErrors = 0;
bool PoFatalThrows = true;

void OnPoError(int Severity, po_message_t, const char*, size_t, size_t, int, const char*) {
  if (Severity >= PO_SEVERITY_ERROR)
    ++PoErrors;
  if (Severity == PO_SEVERITY_FATAL_ERROR && PoFatalThrows)
    throw TPoFatal{};
}

void OnPoError2(int Severity, po_message_t, const char*, size_t, size_t, int, const char*,
                po_message_t, const char*, size_t, size_t, int, const char*) {
  OnPoError(Severity, nullptr, nullptr, 0, 0, 0, nullptr);
}

const po_xerror_handler PoHandler{OnPoError, OnPoError2};

struct TPoFileFree {
  void operator()(po_file_t File) const { po_file_free(File); }
};
struct TPoIteratorFree {
  void operator()(po_message_iterator_t Iterator) const { po_message_iterator_free(Iterator); }
};
using TPoFile = std::unique_ptr<struct po_file, TPoFileFree>;

class TMemoryFile {
public:
  TMemoryFile() : FFd(::memfd_create("pixmark-catalogue", MFD_CLOEXEC)) {}
  ~TMemoryFile() {
    if (FFd >= 0)
      ::close(FFd);
  }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  bool Write(std::string_view Data) {
    while (FFd >= 0 && !Data.empty()) {
      const ssize_t Written = ::write(FFd, Data.data(), Data.size());
      if (Written < 0 && errno == EINTR)
        continue;
      if (Written <= 0)
        return false;
      Data.remove_prefix(std::size_t(Written));
    }
    return FFd >= 0;
  }
  // A name that opens the file afresh from its start.
  std::string Name() const { return "/proc/self/fd/" + std::to_string(FFd); }

private:
  int FFd;
};

// A read of an empty catalogue with a handler that returns: the library puts its own
// handlers and error limit back at the end of every read, which a throw out of it skipped.
void RestorePoLibrary() {
  TMemoryFile Empty;
  if (!Empty.Write({}))
    return;
  PoFatalThrows = false;
  TPoFile(po_file_read(Empty.Name().c_str(), &PoHandler));
  PoFatalThrows = true;
}

std::optional<TPoFile> ParsePo(std::string_view Data) {
  TMemoryFile Copy;
  if (!Copy.Write(Data))
    return std::nullopt;
  PoErrors = 0;
  TPoFile File;
  try {
    File.reset(po_file_read(Copy.Name().c_str(), &PoHandler));
  } catch (const TPoFatal&) {
    RestorePoLibrary();
    return std::nullopt;
  }
  if (!File || PoErrors > 0)
    return std::nullopt;
  return File;
}

std::string Text(const char* Value) {
  return Value ? Value : "";
}

} // namespace

std::optional<TCatalogue> ReadPoCatalogue(const std::string& FileName) {
  const auto Data = ReadCatalogueBytes(FileName);
  if (!Data)
    return std::nullopt;
  return ReadPoCatalogueText(*Data);
}

std::optional<TCatalogue> ReadPoCatalogueText(std::string_view Data) {
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  if (Data.size() > MaxCatalogueBytes)
    return std::nullopt;
  if (Data.substr(0, ByteOrderMark.size()) == ByteOrderMark)
    Data.remove_prefix(ByteOrderMark.size());
  const auto File = ParsePo(Data);
  if (!File)
    return std::nullopt;

  // The library hands out a copy of the header for the caller to free.
  const std::unique_ptr<const char, void (*)(const char*)> Header(
      po_file_domain_header(File->get(), nullptr),
      [](const char* Copy) { std::free(const_cast<char*>(Copy)); });
  const std::string Charset = HeaderCharset(Text(Header.get()));
  TTextBudget Budget(Data.size());
  TCatalogue Catalogue;
  std::unique_ptr<struct po_message_iterator, TPoIteratorFree> Messages(
      po_message_iterator(File->get(), nullptr));
  while (po_message_t Message = po_next_message(Messages.get())) {
    const std::string Original = Text(po_message_msgid(Message));
    if (Original.empty() || po_message_is_fuzzy(Message) || po_message_is_obsolete(Message))
      continue;
    std::string Key = Text(po_message_msgctxt(Message));
    if (Key.empty())
      if (po_filepos_t Position = po_message_filepos(Message, 0))
        Key = Text(po_filepos_file(Position));
    // A plural entry offers its singular form.
    const std::string Translation =
        Text(po_message_msgid_plural(Message) ? po_message_msgstr_plural(Message, 0)
                                              : po_message_msgstr(Message));
    if (Translation.empty())
      continue;
    if (!Budget.SpendEntry(Key, Original, Translation))
      return std::nullopt;
    const auto UtfKey = ToUtf8(Key, Charset), UtfOriginal = ToUtf8(Original, Charset),
               UtfTranslation = ToUtf8(Translation, Charset);
    if (!UtfKey || !UtfOriginal || !UtfTranslation)
      return std::nullopt;
    Catalogue.Add(*UtfKey, *UtfOriginal, *UtfTranslation);
  }
  return Catalogue;
}
