// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/CatalogueLimits.h"

#include "translation/CatalogueReaders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

class TFileDescriptor {
public:
  explicit TFileDescriptor(int Fd) : FFd(Fd) {}
  ~TFileDescriptor() {
    if (FFd >= 0)
      ::close(FFd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return FFd; }

private:
  int FFd;
};

} // namespace

std::optional<std::string> ReadCatalogueBytes(const std::string& FileName) {
  // Non-blocking, so that a FIFO in a catalogue's place cannot hold start-up.
  const TFileDescriptor File(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat Status {};
  if (File.Get() < 0 || ::fstat(File.Get(), &Status) != 0 || !S_ISREG(Status.st_mode) ||
      std::uint64_t(Status.st_size) > MaxCatalogueBytes)
    return std::nullopt;
  // Files under /proc claim a size of 0; the limit, not the claim, bounds the read.
  std::string Data;
  Data.resize(std::min<std::size_t>(std::size_t(Status.st_size) + 1, MaxCatalogueBytes + 1));
  std::size_t Filled = 0;
  for (;;) {
    if (Filled == Data.size()) {
      if (Data.size() > MaxCatalogueBytes)
        return std::nullopt;
      Data.resize(std::min<std::size_t>(Data.size() * 2 + 65536, MaxCatalogueBytes + 1));
    }
    const ssize_t Read = ::read(File.Get(), Data.data() + Filled, Data.size() - Filled);
    if (Read < 0 && errno == EINTR)
      continue;
    if (Read < 0)
      return std::nullopt;
    if (Read == 0)
      break;
    Filled += std::size_t(Read);
  }
  if (Filled > MaxCatalogueBytes)
    return std::nullopt;
  Data.resize(Filled);
  return Data;
}

TTextBudget::TTextBudget(std::size_t CatalogueBytes)
    : FLeft(std::min<std::uint64_t>(MaxCatalogueBytes,
                                    std::uint64_t(CatalogueBytes) * MaxTextsPerCatalogueByte)) {}

bool TTextBudget::Spend(std::size_t Bytes) {
  if (Bytes > FLeft)
    return false;
  FLeft -= Bytes;
  return true;
}

bool TTextBudget::SpendEntry(std::string_view Key, std::string_view Original,
                             std::string_view Translation) {
  if (Translation.size() > MaxTranslationBytes ||
      Translation.size() > MaxTranslationRatio * Original.size())
    return false;
  // Summed in 64 bits: three lengths of up to 4 GiB each cannot wrap.
  const std::uint64_t Bytes =
      std::uint64_t(Key.size()) + std::uint64_t(Original.size()) + Translation.size();
  if (Bytes > FLeft)
    return false;
  FLeft -= Bytes;
  return true;
}
