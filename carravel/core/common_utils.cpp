/*
 * Unpacks Base64 gzip data into UTF-8 text, converting from GBK unless the caller says it is UTF-8
 * already.
 */
#include "carravel/core/common_utils.h"

#include "carravel/core/gzip_text.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"

namespace carravel {

std::string TCommonUtils::DecodeZipBase64(std::string_view text, bool utf8) {
  std::string packed = rtl::Base64Decode(text).value_or("");
  // A failed decode has become "" above; only an empty input may pass as empty.
  if (packed.empty() && !text.empty()) throw rtl::EConvertError("The packed data is not Base64");
  std::string bytes = GunzipBytes(packed);
  if (!utf8) return rtl::GbkToUtf8(bytes);
  if (!rtl::IsValidUtf8(bytes)) throw rtl::EConvertError("The unpacked data is not UTF-8 text");
  return bytes;
}

}  // namespace carravel
