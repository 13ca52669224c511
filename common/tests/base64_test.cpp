#include "common/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

struct Vector {
  std::string bytes, text;
};

// RFC 4648, section 10, plus bytes outside ASCII (checked with `base64`).
const std::vector<Vector> kVectors = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\x00\xFF\xFE\x3E\x3F", 5), "AP/+Pj8="},
};

TEST(Base64Test, RfcVectorsBothWays) {
  for (const Vector& v : kVectors) {
    EXPECT_EQ(Base64EncodeStr(v.bytes), v.text);
    EXPECT_EQ(Base64DecodeStr(v.text), v.bytes) << v.text;
  }
}

TEST(Base64Test, MalformedTextGivesNothing) {
  EXPECT_EQ(Base64DecodeStr("Zm9vY"), "");     // 5 characters
  EXPECT_EQ(Base64DecodeStr("Zm9"), "");
  EXPECT_EQ(Base64DecodeStr("Zm9v\nYmFy"), "");
  EXPECT_EQ(Base64DecodeStr("Zm*v"), "");
  EXPECT_EQ(Base64DecodeStr("Zg==Zm9v"), "");  // padding before the end
  EXPECT_EQ(Base64DecodeStr("===="), "");
}

}  // namespace
}  // namespace common
