/*
 * Checks an account name by its GBK bytes, first the length and then each byte, and hands back the
 * message to show.
 */
#include "velquor/user_accounts/pwd_util.h"

#include "rtl/encoding.h"

namespace velquor {

namespace {

bool IsDigitOrAsciiLetter(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

}  // namespace

bool TPwdUtil::CheckAccountName(const std::string& name, std::string& message) {
  // "张三" makes 4 bytes here, so it passes the length check and fails on its characters.
  const std::string bytes = rtl::Utf8ToGbkLossy(name);
  if (bytes.size() < 4 || bytes.size() > 12) {
    message = "请输入4-12位数字、字母的账号。";
    return false;
  }
  for (unsigned char byte : bytes) {
    if (!IsDigitOrAsciiLetter(byte)) {
      message = "请输入4-12位数字、字母的账号";
      return false;
    }
  }
  message.clear();
  return true;
}

}  // namespace velquor
