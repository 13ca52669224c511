#include "common/des.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/exception.h"

namespace common {
namespace {

// The key text whose code units carry the given key bytes.
std::u16string KeyOf(uint64_t key) {
  std::u16string text;
  for (int shift = 56; shift >= 0; shift -= 8) text.push_back(static_cast<char16_t>((key >> shift) & 0xFF));
  return text;
}

TEST(DesTest, PublishedVectors) {
  struct Vector {
    uint64_t key, plain, cipher;
  };
  const std::vector<Vector> vectors = {
      {0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405},  // FIPS 46 worked example
      {0x0101010101010101, 0x8000000000000000, 0x95F8A5E5DD31D900},  // NBS variable plaintext
      {0x8001010101010101, 0x0000000000000000, 0x95A8D72813DAA94D},  // NBS variable key
      {0x0000000000000000, 0x0000000000000000, 0x8CA64DE9C1B123A7},
      // FIPS 81 electronic codebook example: "Now is the time for all "
      {0x0123456789ABCDEF, 0x4E6F772069732074, 0x3FA40E8A984D4815},
      {0x0123456789ABCDEF, 0x68652074696D6520, 0x6A271787AB8883F9},
      {0x0123456789ABCDEF, 0x666F7220616C6C20, 0x893D51EC4B563B53},
  };
  for (const Vector& v : vectors) {
    const TDes des(KeyOf(v.key));
    EXPECT_EQ(des.EncryptBlock(v.plain), v.cipher) << std::hex << v.key;
    EXPECT_EQ(des.DecryptBlock(v.cipher), v.plain) << std::hex << v.key;
  }
}

TEST(DesTest, BlocksOfCodeUnitsAreTheirBytesHighFirst) {
  const TDes des(KeyOf(0x0123456789ABCDEF));
  EXPECT_EQ(des.Encrypt(u"\u4E6F\u7720\u6973\u2074"), u"\u3FA4\u0E8A\u984D\u4815");
  EXPECT_EQ(des.Decrypt(u"\u3FA4\u0E8A\u984D\u4815"), u"\u4E6F\u7720\u6973\u2074");
  EXPECT_THROW(des.Encrypt(u"abc"), rtl::EConvertError);
  EXPECT_THROW(des.Decrypt(u"abcde"), rtl::EConvertError);
}

TEST(DesTest, KeyTextIsPaddedWithQuestionMarksOrCut) {
  // Expected values from `openssl enc -des-ecb` with the keys 6b65793f3f3f3f3f and 6162636465666768.
  EXPECT_EQ(TDes("key").EncryptBlock(0x4E6F772069732074), 0xC6C2BC7445A404EDu);
  EXPECT_EQ(TDes("abcdefghij").EncryptBlock(0x4E6F772069732074), 0x27176663304B9404u);
  EXPECT_EQ(TDes::KeyBits(u"key"), 0x6B65793F3F3F3F3Fu);
  EXPECT_EQ(TDes::KeyBits(u"\u793E\u4FDD"), 0x3EDD3F3F3F3F3F3Fu);  // low bytes of each code unit
}

}  // namespace
}  // namespace common
