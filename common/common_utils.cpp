#include "common/common_utils.h"

#include "common/md5.h"

namespace common {

std::string TCommonUtils::JoinedMD5(std::initializer_list<std::string_view> texts) {
  std::string joined;
  for (std::string_view text : texts) {
    joined += "!@#";
    joined += text;
  }
  return Md5HexOfText(joined);
}

}  // namespace common
