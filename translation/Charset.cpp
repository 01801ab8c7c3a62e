#include "translation/CatalogueReaders.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <type_traits>

namespace {

bool IsUtf8Name(std::string Name) {
  for (char& C : Name)
    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Name.empty() || Name == "utf-8" || Name == "utf8" || Name == "charset";
}

// iconv_t is a pointer type, so the handle itself is what the unique_ptr holds.
using TIconv = std::unique_ptr<std::remove_pointer_t<iconv_t>, decltype(&iconv_close)>;

} // namespace

std::string HeaderCharset(const std::string& Header) {
  const std::size_t At = Header.find("charset=");
  if (At == std::string::npos)
    return {};
  const std::size_t Start = At + 8;
  const std::size_t End = Header.find_first_of(" \t\r\n;", Start);
  return Header.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
}

std::optional<std::string> ToUtf8(const std::string& Text, const std::string& Charset) {
  if (IsUtf8Name(Charset))
    return Text;
  const iconv_t Opened = iconv_open("UTF-8", Charset.c_str());
  if (Opened == reinterpret_cast<iconv_t>(-1))
    return std::nullopt;
  const TIconv Handle(Opened, &iconv_close);
  std::string Out(Text.size() * 4 + 4, '\0');
  char* In = const_cast<char*>(Text.data());
  std::size_t InLeft = Text.size();
  char* OutPos = Out.data();
  std::size_t OutLeft = Out.size();
  // Four output bytes per input byte always suffice for UTF-8 from a byte charset; a
  // multi-byte source that needs more is refused rather than half converted.
  if (iconv(Handle.get(), &In, &InLeft, &OutPos, &OutLeft) == static_cast<std::size_t>(-1))
    return std::nullopt;
  if (iconv(Handle.get(), nullptr, nullptr, &OutPos, &OutLeft) == static_cast<std::size_t>(-1))
    return std::nullopt;
  Out.resize(Out.size() - OutLeft);
  return Out;
}
