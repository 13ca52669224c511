// The rule of a new local login password, counted in GBK bytes.

#include <gtest/gtest.h>

#include <string>

#include "common/pwd_util.h"

namespace common {
namespace {

TEST(PwdUtilTest, EightToTwentyBytesOfAtLeastTwoClasses) {
  const std::string rule = "密码8-20位，由字母、数字和符号中的至少两种组成。";
  struct Case {
    std::string password;
    bool accepted;
  } cases[] = {
      {"abcdefgh", false},               // letters only
      {"abcd1234", true},                // letters and digits
      {"12345678!", true},               // digits and a symbol
      {"abcdefghij1234567890a", false},  // 21 bytes
      {"abc1234", false},                // 7 bytes
      {"abcdefghij123456789!", true},    // 20 bytes
      {"密码安全1234", true},            // four Chinese characters are 8 bytes of symbols
      {"密码安全", false},               // 8 bytes, symbols only
      {"密码安全密码安全密码安", false},  // 22 bytes
      {"", false},
  };
  for (const Case& c : cases) {
    std::string message = "left over";
    EXPECT_EQ(TPwdUtil::CheckPassword(c.password, message), c.accepted) << c.password;
    EXPECT_EQ(message, c.accepted ? "" : rule) << c.password;
  }
}

}  // namespace
}  // namespace common
