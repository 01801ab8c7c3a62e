// Any bytes as a PO catalogue file: refused or read, never a crash or an exit.
#include "translation/CatalogueReaders.h"

#include <QTemporaryFile>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static QTemporaryFile File;
  if (!File.isOpen() && !File.open())
    return 0;
  File.resize(0);
  File.seek(0);
  File.write(reinterpret_cast<const char*>(Data), qint64(Size));
  File.flush();
  (void)ReadPoCatalogue(File.fileName().toStdString());
  return 0;
}
