#include "carravel/core/common_utils.h"

#include "carravel/core/gzip_text.h"
#include "carravel/core/http_date.h"
#include "carravel/core/xml_child_text.h"
#include "common/base64.h"
#include "common/delay.h"
#include "common/short_text.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"

namespace carravel {

void TCommonUtils::Delay(uint32_t ms) { common::Delay(ms); }

std::string TCommonUtils::NullToEmpty(std::string_view text) { return common::NullToEmpty(text); }

std::string TCommonUtils::DecodeZipBase64(std::string_view text, bool utf8) {
  std::string packed = common::Base64DecodeStr(text);
  if (packed.empty() && !text.empty()) throw rtl::EConvertError("The packed data is not Base64");
  std::string bytes = GunzipBytes(packed);
  if (!utf8) return rtl::GbkToUtf8(bytes);
  if (!rtl::IsValidUtf8(bytes)) throw rtl::EConvertError("The unpacked data is not UTF-8 text");
  return bytes;
}

rtl::TDateTime TCommonUtils::ParseHttpDate(const std::string& text) { return carravel::ParseHttpDate(text); }

std::string TCommonUtils::GetChildNodeText(const pugi::xml_node& node, std::string_view name) {
  return ChildElementText(node, name);
}

}  // namespace carravel
