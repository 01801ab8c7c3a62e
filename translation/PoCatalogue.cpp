#include "translation/CatalogueReaders.h"

#include <gettext-po.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// libgettextpo reports through these handlers and carries on; a catalogue with any
// error is not used. A fatal error must not return into the library.
struct TPoFatal {};
int PoErrors = 0;

void OnPoError(int Severity, po_message_t, const char*, size_t, size_t, int, const char*) {
  if (Severity >= PO_SEVERITY_ERROR)
    ++PoErrors;
  if (Severity == PO_SEVERITY_FATAL_ERROR)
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

std::string Text(const char* Value) {
  return Value ? Value : "";
}

} // namespace

std::optional<TCatalogue> ReadPoCatalogue(const std::string& FileName) {
  PoErrors = 0;
  std::unique_ptr<struct po_file, TPoFileFree> File;
  try {
    File.reset(po_file_read(FileName.c_str(), &PoHandler));
  } catch (const TPoFatal&) {
    return std::nullopt;
  }
  if (!File || PoErrors > 0)
    return std::nullopt;

  // The library hands out a copy of the header for the caller to free.
  const std::unique_ptr<const char, void (*)(const char*)> Header(
      po_file_domain_header(File.get(), nullptr),
      [](const char* Copy) { std::free(const_cast<char*>(Copy)); });
  const std::string Charset = HeaderCharset(Text(Header.get()));
  TCatalogue Catalogue;
  std::unique_ptr<struct po_message_iterator, TPoIteratorFree> Messages(
      po_message_iterator(File.get(), nullptr));
  while (po_message_t Message = po_next_message(Messages.get())) {
    const std::string Original = Text(po_message_msgid(Message));
    if (Original.empty() || po_message_is_fuzzy(Message) || po_message_is_obsolete(Message))
      continue;
    std::string Key = Text(po_message_msgctxt(Message));
    if (Key.empty())
      if (po_filepos_t Position = po_message_filepos(Message, 0))
        Key = Text(po_filepos_file(Position));
    // A plural entry offers its singular form.
    const char* Translation = po_message_msgid_plural(Message)
                                  ? po_message_msgstr_plural(Message, 0)
                                  : po_message_msgstr(Message);
    const auto UtfKey = ToUtf8(Key, Charset), UtfOriginal = ToUtf8(Original, Charset),
               UtfTranslation = ToUtf8(Text(Translation), Charset);
    if (!UtfKey || !UtfOriginal || !UtfTranslation)
      return std::nullopt;
    Catalogue.Add(*UtfKey, *UtfOriginal, *UtfTranslation);
  }
  return Catalogue;
}
