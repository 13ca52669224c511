/*
 * Sorts the password's GBK bytes into three classes, then tests length and variety together.
 */
#include "common/pwd_util.h"

#include "rtl/encoding.h"

namespace common {

bool TPwdUtil::CheckPassword(const std::string& password, std::string& message) {
  message.clear();
  const std::string bytes = rtl::Utf8ToGbkLossy(password);
  bool digit = false, letter = false, symbol = false;
  for (unsigned char c : bytes) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      letter = true;
    } else {
      symbol = true;
    }
  }
  // Each flag adds 0 or 1: "abc12345" has 8 bytes and two classes and passes, "12345678" has one
  // class and fails.
  const bool passes = bytes.size() >= 8 && bytes.size() <= 20 && digit + letter + symbol >= 2;
  if (!passes) message = "密码8-20位，由字母、数字和符号中的至少两种组成。";
  return passes;
}

}  // namespace common
