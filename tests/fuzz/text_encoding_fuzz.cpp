// Bytes as a text file or a field from outside, in each encoding the client reads: GBK, UTF-8 (with or
// without its byte-order mark) and UTF-16LE. A byte sequence the encoding cannot hold ends in
// EConvertError; a text read back is valid UTF-8 and goes back to bytes in its own encoding.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (rtl::TextEncoding encoding : {rtl::TextFileEncoding(bytes), rtl::TextEncoding::Gbk, rtl::TextEncoding::Utf8,
                                     rtl::TextEncoding::Utf16Le}) {
    try {
      const std::string text = rtl::DecodeText(bytes, encoding);
      if (!rtl::IsValidUtf8(text)) std::abort();
      (void)rtl::EncodeText(text, encoding);
    } catch (const rtl::EConvertError&) {
    }
  }
  (void)rtl::Utf8ToGbkLossy(bytes);
  return 0;
}
