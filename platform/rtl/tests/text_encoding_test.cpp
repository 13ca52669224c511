#include "rtl/text_encoding.h"

#include <gtest/gtest.h>

#include "rtl/exception.h"
#include "test_files.h"

namespace rtl {
namespace {

using namespace testing;  // the support headers of this folder

// Never guessed from the bytes: GBK text is often valid UTF-8 too (失业钱 is CA A7 D2 B5 C7 AE).
TEST(TextEncodingTest, AFileIsGbkUnlessAByteOrderMarkSaysOtherwise) {
  struct Case {
    std::string hex;
    TextEncoding expected;
  };
  const Case cases[] = {
      {"", TextEncoding::Gbk},
      {"61 62", TextEncoding::Gbk},
      {"D6 D0 CE C4", TextEncoding::Gbk},               // 中文 in GBK
      {"CA A7 D2 B5 C7 AE", TextEncoding::Gbk},         // 失业钱 in GBK, valid UTF-8 as well
      {"E4 B8 AD E6 96 87", TextEncoding::Gbk},         // 中文 in UTF-8 without a mark
      {"EF BB BF 61", TextEncoding::Utf8Bom},
      {"EF BB BF", TextEncoding::Utf8Bom},
      {"FF FE 2D 4E", TextEncoding::Utf16Le},
      {"EF BB", TextEncoding::Gbk},                     // a cut mark is no mark
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFileEncoding(FromHex(c.hex)), c.expected) << c.hex;
  }
}

TEST(TextEncodingTest, EncodesAndDecodesEachEncoding) {
  struct Case {
    TextEncoding encoding;
    std::string hex;  // "中文\r\n" as python3's codecs write it, with the mark where the encoding has one
  };
  const Case cases[] = {
      {TextEncoding::Utf8, "E4 B8 AD E6 96 87 0D 0A"},
      {TextEncoding::Utf8Bom, "EF BB BF E4 B8 AD E6 96 87 0D 0A"},
      {TextEncoding::Gbk, "D6 D0 CE C4 0D 0A"},
      {TextEncoding::Utf16Le, "FF FE 2D 4E 87 65 0D 00 0A 00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToHex(EncodeText("中文\r\n", c.encoding)), c.hex);
    EXPECT_EQ(DecodeText(FromHex(c.hex), c.encoding), "中文\r\n");
  }
  // A character outside the basic plane takes a surrogate pair.
  EXPECT_EQ(ToHex(EncodeText("😀", TextEncoding::Utf16Le)), "FF FE 3D D8 00 DE");
  EXPECT_EQ(DecodeText(FromHex("3D D8 00 DE"), TextEncoding::Utf16Le), "😀");
}

TEST(TextEncodingTest, DecodingSkipsAMatchingMarkOnly) {
  EXPECT_EQ(DecodeText(FromHex("EF BB BF 61"), TextEncoding::Utf8), "a");
  EXPECT_EQ(DecodeText(FromHex("61 62"), TextEncoding::Utf8Bom), "ab");
  EXPECT_EQ(DecodeText(FromHex("61 00"), TextEncoding::Utf16Le), "a");
}

TEST(TextEncodingTest, RejectsBytesInvalidInTheEncoding) {
  struct Case {
    std::string hex;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"D6 D0", TextEncoding::Utf8},
      {"EF BB BF D6 D0", TextEncoding::Utf8Bom},
      {"D6", TextEncoding::Gbk},                 // lead byte without its trail byte
      {"FF FE 2D", TextEncoding::Utf16Le},       // odd length
      {"FF FE 00 D8 61 00", TextEncoding::Utf16Le},  // unpaired surrogate
  };
  for (const Case& c : cases) {
    EXPECT_THROW(DecodeText(FromHex(c.hex), c.encoding), EConvertError) << c.hex;
  }
  EXPECT_THROW(EncodeText("😀", TextEncoding::Gbk), EConvertError);
  EXPECT_THROW(EncodeText(FromHex("D6 D0"), TextEncoding::Utf8), EConvertError);
}

}  // namespace
}  // namespace rtl
