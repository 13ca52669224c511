// The text cipher against DES blocks made with the openssl command, its refusal to work in another mode,
// the digest text and the padding rule.

#include <gtest/gtest.h>

#include <string>

#include "ostrane/core/text_des.h"
#include "rtl/tests/test_files.h"

namespace ostrane {
namespace {

// printf 'Hello, w' | openssl enc -des-ecb -nopad -K 61623f3f3f3f3f3f (key "ab??????")
const std::string kHelloBlock = rtl::testing::FromHex("a9 bc 00 14 4b 1d 54 e9");

TEST(TextDesTest, WholeBlocksAreDecryptedAndTheTailKept) {
  std::string plain = "(kept)";
  ASSERT_TRUE(DesDecryptText(kHelloBlock + "orld!", "ab", plain));
  EXPECT_EQ(plain, "Hello, world!");
  // printf 'Hello, w' | openssl enc -des-ecb -nopad -K 4b65794c6f6e6765 (the first 8 of "KeyLongerThan8")
  ASSERT_TRUE(DesDecryptText(rtl::testing::FromHex("37 c2 c5 31 f7 d4 97 06"), "KeyLongerThan8", plain));
  EXPECT_EQ(plain, "Hello, w");
  ASSERT_TRUE(DesDecryptText("short", "ab", plain));
  EXPECT_EQ(plain, "short");
}

TEST(TextDesTest, OnlyAValidDecryptingObjectDecrypts) {
  std::string plain = "(kept)";
  TFileDES encrypting("ab", TFileDES::kEncrypt);
  EXPECT_FALSE(encrypting.Decrypt(kHelloBlock, plain));
  EXPECT_EQ(plain, "(kept)");

  TFileDES badKey("\xff\xfe", TFileDES::kDecrypt);  // not a usable text
  EXPECT_FALSE(badKey.Decrypt(kHelloBlock, plain));
  EXPECT_FALSE(badKey.Valid());
  EXPECT_FALSE(DesDecryptText(kHelloBlock, "\xff\xfe", plain));
  EXPECT_EQ(plain, "(kept)");
}

TEST(TextDesTest, DigestsAreUpperCaseHex) {
  EXPECT_EQ(Md5Hex(Md5OfText("")), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Md5Hex(Md5OfText("abc")), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(TextDesTest, PaddingCutsThenFills) {
  struct PadCase {
    const char* text;
    const char* fill;
    size_t length;
    bool append;
    const char* padded;
  } cases[] = {
      {"ab", "?", 8, true, "ab??????"},  {"abcdefghij", "?", 8, true, "abcdefgh"}, {"7", "0", 3, false, "007"},
      {"x", "", 3, true, "x  "},         {"x", "ab", 4, true, "xaba"},             {"", "?", 0, true, ""},
  };
  for (const PadCase& c : cases) {
    EXPECT_EQ(PadText(c.text, c.fill, c.length, c.append), c.padded) << c.text << "/" << c.fill;
  }
}

}  // namespace
}  // namespace ostrane
