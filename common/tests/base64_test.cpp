#include "common/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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
    std::string inPlace = v.text;
    Base64DecodeInPlace(inPlace);
    EXPECT_EQ(inPlace, v.bytes) << v.text;
  }
}

TEST(Base64Test, MalformedTextGivesNothing) {
  const std::vector<std::string> malformed = {
      "Zm9vY",     // 5 characters
      "Zm9",
      "Zm9v\nYmFy",
      "Zm*v",
      "Zm9vYm*y",  // a bad character after a decoded group
      "Zg==Zm9v",  // padding before the end
      "====",
  };
  for (const std::string& text : malformed) {
    EXPECT_EQ(Base64DecodeStr(text), "") << text;
    std::string inPlace = text;
    Base64DecodeInPlace(inPlace);
    EXPECT_EQ(inPlace, "") << text;
  }
}

// A text in pieces of whole groups gives the text of the whole.
TEST(Base64Test, EncodedInPiecesAsAWhole) {
  const std::string bytes = "foobar!";
  std::string text(Base64EncodedSize(bytes.size()), '\0');
  char* end = Base64EncodeTo(std::string_view(bytes).substr(0, 3), text.data());
  end = Base64EncodeTo(std::string_view(bytes).substr(3), end);
  EXPECT_EQ(end, text.data() + text.size());
  EXPECT_EQ(text, "Zm9vYmFyIQ==");
}

}  // namespace
}  // namespace common
