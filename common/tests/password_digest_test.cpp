// Password digests: MD5 of the GBK bytes, lower-case hex (vectors from Python's hashlib over the GBK
// encoding); a character GBK cannot hold is refused, not digested as "?".

#include "common/password_digest.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(PasswordDigestTest, DigestsTheGbkBytesOrRefuses) {
  EXPECT_EQ(PasswordDigest("012345"), "d6a9a933c8aafc51e55ac0662b6e4d4a");
  EXPECT_EQ(PasswordDigest("申报密码Ab1"), "1b69f2f4a06c7ca5c7f15f1ce1e34df2");
  EXPECT_EQ(PasswordDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
  for (const char* outside : {"pass😀word", "pass𠀀word", "\xff\xfe"}) EXPECT_FALSE(PasswordDigest(outside)) << outside;
}

}  // namespace
}  // namespace common
