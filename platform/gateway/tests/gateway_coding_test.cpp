// The simulator's codings against the openssl and gzip commands.

#include "gateway/gateway_coding.h"

#include <gtest/gtest.h>

#include "rtl/hex.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace gateway {
namespace {

// Key bytes 00 01 … 0f.
constexpr char kKeyText[] = "AAECAwQFBgcICQoLDA0ODw==";
// The same key as kKeyText, in the form the openssl command takes; the test first checks that the
// two agree.
constexpr char kKeyHex[] = "000102030405060708090a0b0c0d0e0f";
constexpr char kZeroIvHex[] = "00000000000000000000000000000000";

// The command's output for the bytes on its standard input.
std::string Filter(const std::string& command, const std::string& input) {
  // The input goes through a file in a temporary folder, so binary bytes need no quoting on the
  // command line.
  rtl::testing::TempFolder folder;
  rtl::testing::WriteBytes(folder.Path() + "/in", input);
  const auto run = rtl::testing::RunCommand(command + " < " + folder.Path() + "/in");
  EXPECT_EQ(run.exitCode, 0) << command << "\n" << run.output;
  return run.output;
}

// Comparing with the command's own output pins the mode, the padding and the IV, which a mere
// round trip would not show.
TEST(GatewayCodingTest, AesMatchesTheOpensslCommandWithAZeroIv) {
  const AesKey128 key = AesKeyFromBase64(kKeyText);
  ASSERT_EQ(rtl::HexLower(std::string(key.begin(), key.end())), kKeyHex);
  // 32 bytes: PKCS #7 adds a whole block.
  const std::string plain = "0123456789abcdef0123456789ABCDEF";
  const std::string cipher = AesEncrypt(plain, key);
  // 32 bytes of text and 16 of padding.
  EXPECT_EQ(cipher.size(), 48u);
  EXPECT_EQ(cipher, Filter(std::string("openssl enc -aes-128-cbc -K ") + kKeyHex + " -iv " + kZeroIvHex, plain));
  EXPECT_EQ(AesDecrypt(cipher, key), plain);
  // 40 bytes are two and a half blocks, which no whole cipher text can be; an empty one lacks even
  // the padding block.
  EXPECT_FALSE(AesDecrypt(cipher.substr(0, 40), key).has_value());
  EXPECT_FALSE(AesDecrypt("", key).has_value());
  // A short key text is zero-filled, a long one cut.
  AesKey128 shortKey = AesKeyFromBase64("AQI=");
  EXPECT_EQ(rtl::HexLower(std::string(shortKey.begin(), shortKey.end())), "01020000000000000000000000000000");
  // This text decodes to 20 bytes, 00 to 13 in hex, of which the first sixteen are the key above.
  AesKey128 longKey = AesKeyFromBase64("AAJCBcXRPoiUFFcMPQ3VLtGUTxO=");
  EXPECT_EQ(longKey, key);
}

// Each direction is checked against the command, so an error shared by Gzip and Gunzip cannot
// hide.
TEST(GatewayCodingTest, GzipIsReadByGunzipAndGunzipReadsGzipAndStopsAtItsCap) {
  const std::string text = "纳税人识别号 " + std::string(3000, 'x');
  EXPECT_EQ(Filter("gunzip -c", Gzip(text)), text);
  const std::string packed = Filter("gzip -n -c", text);
  EXPECT_EQ(Gunzip(packed), text);
  // A gzip stream ends with four bytes that hold the text's length; without them the stream is
  // incomplete and is refused.
  EXPECT_FALSE(Gunzip(packed.substr(0, packed.size() - 4)).has_value());
  EXPECT_FALSE(Gunzip("").has_value());
  EXPECT_FALSE(Gunzip(text).has_value());
  // The cap counts unpacked bytes and is inclusive: one byte less than the text fails, the exact
  // size passes.
  EXPECT_FALSE(Gunzip(packed, text.size() - 1).has_value());
  EXPECT_EQ(Gunzip(packed, text.size()), text);
}

}  // namespace
}  // namespace gateway
