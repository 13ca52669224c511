#include <gtest/gtest.h>

#include "common/common_utils.h"

namespace common {
namespace {

TEST(Md5, JoinedKeyDigestsTheGbkBytesOfMarkedFields) {
  // printf '!@#440301199001011234!@#张三' | iconv -f UTF-8 -t GBK | md5sum
  EXPECT_EQ(TCommonUtils::JoinedMD5({"440301199001011234", "张三"}), "a757ecf8d8427dbe63cd93dd3d29fbb2");
  // printf '!@#' | md5sum: one empty field still carries its marker.
  EXPECT_EQ(TCommonUtils::JoinedMD5({""}), "50411758798f11294a9c27de6c37b4e9");
}

}  // namespace
}  // namespace common
