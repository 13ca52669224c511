#include "common/password_digest.h"

#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/hex.h"

namespace common {

std::optional<std::string> PasswordDigest(const std::string& password) {
  std::string gbk;
  try {
    gbk = rtl::Utf8ToGbk(password);
  } catch (const rtl::Exception&) {
    return std::nullopt;
  }
  return rtl::HexLower(rtl::Md5(gbk));
}

}  // namespace common
