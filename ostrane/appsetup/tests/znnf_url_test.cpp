// The Q&A address against a literal sealed with the openssl command:
//   KEY=47627274716e6f3450656b6877767a24
//   printf '%s' "$JSON" | openssl enc -aes-128-cbc -K $KEY -iv $KEY | base64 -w0 | sed 's#+#%2B#g; s#/#%2F#g; s#=#%3D#g'

#include <gtest/gtest.h>

#include <string>

#include "ostrane/appsetup/znnf_url.h"

namespace ostrane {
namespace {

// The tests follow the Q&A address through its stages: company fields to JSON, JSON to AES and
// Base64, then form encoding and appending to the base address. The end result is compared with a
// fixed literal, and the padding, encoding and address checks are tested separately.
constexpr char kQaKey[] = "Gbrtqno4Pekhwvz$";
// The company name fills both dwMc and czyxm, and zrr stays an empty object.
constexpr char kQaJson[] =
    R"({"dw":{"zgswjgDm":"15101050000","zgswjgMc":"测试税务所","dwMc":"样例公司","dwDjxh":"10115101000012345678",)"
    R"("dwNsrsbh":"91510100MA6CXXXX1X","czyxm":"样例公司"},"zrr":{},"qd":"3","jfrlxDm":"01","ywlxdm":"1"})";
constexpr char kQaParams[] =
    "adleA3AwkunfssMhJ6Afpe4BMQaOYkSvGCaGApMlGUMl37XlQi%2FpChZHt6Aj64Y76ngfl0BKPBna7I9owaSz1iNCxYnHqZbgJMuZLzPLJ"
    "XYt6ZOJMlK4gcaoGDENmNeJ3simFvnB864pZqNfEex47r8EoTjIgBNp1hx2UnILV4kEmmaeCXZ3YfUEi%2FZWM0r7eDcDZQzRXuY3BFJq1"
    "%2FL5ICnOb3Un3roa6zej9W%2Bntt2E752umghoU1Ow38FgRaVlM8kUP2zRwSQnJ7o8zAmf3gbLxgEpxd7P6r7OviEMwYs%3D";

TEST(ZnnfUrlTest, TheCompanysParametersAreSealedEncodedAndAppended) {
  const ZnnfCompany company{"15101050000", "测试税务所", "样例公司", "10115101000012345678", "91510100MA6CXXXX1X", "01"};
  EXPECT_EQ(ZnnfParams(company, true), kQaJson);
  // The flag changes qd: "3" when true, "4" when false.
  EXPECT_NE(ZnnfParams(company, false).find(R"("qd":"4")"), std::string::npos);

  EXPECT_EQ(BuildZnnfUrl("https://znnf.example.cn/qa?", kQaJson, kQaKey),
            std::string("https://znnf.example.cn/qa?jrqd=1&params=") + kQaParams);
  // A base that already carries a query still gains a "?".
  EXPECT_EQ(BuildZnnfUrl("https://znnf.example.cn/qa?from=m7", kQaJson, kQaKey),
            std::string("https://znnf.example.cn/qa?from=m7?jrqd=1&params=") + kQaParams);
  // The key must be 16 bytes for AES-128; this one has 9, and the whole address comes back empty.
  EXPECT_EQ(BuildZnnfUrl("https://znnf.example.cn/qa", kQaJson, "short key"), "");
}

TEST(ZnnfUrlTest, AWholeBlockOfPlainTextGainsAPaddingBlock) {
  // Padding is at least one byte, so 32 bytes grow to 48, while 31 need one byte to fill 32, and
  // empty text becomes a full block of 16.
  EXPECT_EQ(EncryptZnnfParams(std::string(32, 'a'), kQaKey).size(), 48u);
  EXPECT_EQ(EncryptZnnfParams(std::string(31, 'a'), kQaKey).size(), 32u);
  EXPECT_EQ(EncryptZnnfParams("", kQaKey).size(), 16u);
}

TEST(ZnnfUrlTest, FormEncodingKeepsOnlyLettersAndDigits) {
  // A space becomes "+", so a real plus must become %2B. Marks that URL encoding often leaves
  // alone, such as "-" and "~", are escaped too, and Chinese text is escaped byte by byte.
  EXPECT_EQ(FormEncode("aZ09 +/=-_.~\xE6\xB5\x8B"), "aZ09+%2B%2F%3D%2D%5F%2E%7E%E6%B5%8B");
}

TEST(ZnnfUrlTest, OnlyHttpsAddressesOpenAndTheLogSeesNoQuery) {
  for (const char* url : {"https://znnf.example.cn/qa", "HTTPS://zx.example.cn"}) EXPECT_TRUE(IsHttpsUrl(url)) << url;
  for (const char* url : {"http://znnf.example.cn/qa", "https://", "https:///path", "ftp://x", "", "javascript:x"}) {
    EXPECT_FALSE(IsHttpsUrl(url)) << url;
  }
  EXPECT_EQ(UrlWithoutQuery("https://zx.example.cn/a?nsrsbh=91510100MA6CXXXX1X"), "https://zx.example.cn/a");
  EXPECT_EQ(UrlWithoutQuery("https://zx.example.cn/a"), "https://zx.example.cn/a");
}

}  // namespace
}  // namespace ostrane
