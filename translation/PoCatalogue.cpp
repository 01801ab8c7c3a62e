// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/CatalogueReaders.h"

#include "translation/CatalogueLimits.h"

#include <dlfcn.h>
#include <gettext-po.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// libgettextpo is opened with the first PO catalogue instead of being linked: linked, it
// and libunistring behind it were loaded before the window's first paint, for catalogues
// that are installed as MO files. Its header renames some functions to their current
// versions (po_file_read is po_file_read_v3), so the names are taken through it.
#define PIXMARK_PO_FUNCTIONS(F)                                                                    \
  F(po_file_read)                                                                                  \
  F(po_file_free)                                                                                  \
  F(po_file_domain_header)                                                                         \
  F(po_message_iterator)                                                                           \
  F(po_message_iterator_free)                                                                      \
  F(po_next_message)                                                                               \
  F(po_message_msgctxt)                                                                            \
  F(po_message_msgid)                                                                              \
  F(po_message_msgid_plural)                                                                       \
  F(po_message_msgstr)                                                                             \
  F(po_message_msgstr_plural)                                                                      \
  F(po_message_is_fuzzy)                                                                           \
  F(po_message_is_obsolete)                                                                        \
  F(po_message_filepos)                                                                            \
  F(po_filepos_file)
#define PIXMARK_PO_NAME(Function) #Function
#define PIXMARK_PO_NAME_OF(Function) PIXMARK_PO_NAME(Function)

struct TGettextPo {
// A declaration's name cannot stand in parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define PIXMARK_PO_MEMBER(Function) decltype(&::Function) Function = nullptr;
  PIXMARK_PO_FUNCTIONS(PIXMARK_PO_MEMBER)
#undef PIXMARK_PO_MEMBER
  bool Loaded = false;
};

// Null members and Loaded false when the library or one of its functions is missing: the
// catalogue is then refused like any other that cannot be read.
const TGettextPo& GettextPo() {
  static const TGettextPo Library = [] {
    TGettextPo Functions;
    void* Handle = ::dlopen("libgettextpo.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!Handle)
      return Functions;
    Functions.Loaded = true;
#define PIXMARK_PO_RESOLVE(Function)                                                               \
  Functions.Function = reinterpret_cast<decltype(Functions.Function)>(                             \
      ::dlsym(Handle, PIXMARK_PO_NAME_OF(Function)));                                              \
  Functions.Loaded = Functions.Loaded && Functions.Function;
    PIXMARK_PO_FUNCTIONS(PIXMARK_PO_RESOLVE)
#undef PIXMARK_PO_RESOLVE
    return Functions;
  }();
  return Library;
}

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
  void operator()(po_file_t File) const { GettextPo().po_file_free(File); }
};
struct TPoIteratorFree {
  void operator()(po_message_iterator_t Iterator) const {
    GettextPo().po_message_iterator_free(Iterator);
  }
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
  // The read is what counts; what it read is freed at once.
  // NOLINTNEXTLINE(bugprone-unused-raii)
  TPoFile(GettextPo().po_file_read(Empty.Name().c_str(), &PoHandler));
  PoFatalThrows = true;
}

std::optional<TPoFile> ParsePo(std::string_view Data) {
  if (!GettextPo().Loaded)
    return std::nullopt;
  TMemoryFile Copy;
  if (!Copy.Write(Data))
    return std::nullopt;
  PoErrors = 0;
  TPoFile File;
  try {
    File.reset(GettextPo().po_file_read(Copy.Name().c_str(), &PoHandler));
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
  const TGettextPo& Po = GettextPo();

  // The library hands out a copy of the header for the caller to free.
  const std::unique_ptr<const char, void (*)(const char*)> Header(
      Po.po_file_domain_header(File->get(), nullptr),
      [](const char* Copy) { std::free(const_cast<char*>(Copy)); });
  const std::string Charset = HeaderCharset(Text(Header.get()));
  TTextBudget Budget(Data.size());
  TCatalogue Catalogue;
  std::unique_ptr<struct po_message_iterator, TPoIteratorFree> Messages(
      Po.po_message_iterator(File->get(), nullptr));
  while (po_message_t Message = Po.po_next_message(Messages.get())) {
    const std::string Original = Text(Po.po_message_msgid(Message));
    if (Original.empty() || Po.po_message_is_fuzzy(Message) || Po.po_message_is_obsolete(Message))
      continue;
    std::string Key = Text(Po.po_message_msgctxt(Message));
    if (Key.empty())
      if (po_filepos_t Position = Po.po_message_filepos(Message, 0))
        Key = Text(Po.po_filepos_file(Position));
    // A plural entry's forms, each counted like a translation; more than any language has
    // are not read.
    std::vector<std::string> Forms;
    if (Po.po_message_msgid_plural(Message)) {
      for (int Index = 0; Index < MaxPluralForms; ++Index) {
        const char* Form = Po.po_message_msgstr_plural(Message, Index);
        if (!Form)
          break;
        Forms.emplace_back(Form);
      }
    } else {
      Forms.push_back(Text(Po.po_message_msgstr(Message)));
    }
    if (Forms.empty() || Forms.front().empty())
      continue;
    const auto UtfKey = ToUtf8(Key, Charset), UtfOriginal = ToUtf8(Original, Charset);
    if (!UtfKey || !UtfOriginal)
      return std::nullopt;
    for (std::string& Form : Forms) {
      if (!Budget.SpendEntry(Key, Original, Form))
        return std::nullopt;
      auto UtfForm = ToUtf8(Form, Charset);
      if (!UtfForm)
        return std::nullopt;
      Form = std::move(*UtfForm);
    }
    if (Po.po_message_msgid_plural(Message))
      Catalogue.AddPlural(*UtfKey, *UtfOriginal, Forms);
    else
      Catalogue.Add(*UtfKey, *UtfOriginal, Forms.front());
  }
  if (const auto Rule = TPluralRule::FromHeader(Text(Header.get())))
    Catalogue.SetPluralRule(*Rule);
  return Catalogue;
}
