/*
 * Hashes several texts into one key: marked, joined, converted to GBK, then MD5 in lower-case hex.
 */
#include "common/common_utils.h"

#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/hex.h"

namespace common {

std::string TCommonUtils::JoinedMD5(std::initializer_list<std::string_view> texts) {
  std::string joined;
  for (std::string_view text : texts) {
    // The mark keeps ("ab", "c") apart from ("a", "bc"), which would otherwise join alike.
    joined += "!@#";
    joined += text;
  }
  return rtl::HexLower(rtl::Md5(rtl::Utf8ToGbk(joined)));
}

}  // namespace common
