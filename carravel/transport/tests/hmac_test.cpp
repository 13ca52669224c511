/*
 * Checks HMACString, which takes a hash id, a key, the wanted result length in bytes and a
 * message. Two tests compare its results with known values, one from a table of published vectors
 * and one from a generated file shared with the hash tests. The others need no outside values:
 * they test how a key longer than the hash block is treated, and what happens with unusual ids and
 * lengths. The keys are placed around the block size because that is where the computation
 * changes.
 */
#include "carravel/transport/hmac.h"

#include <gtest/gtest.h>

#include <string>

#include "carravel/transport/hash.h"
#include "rtl/exception.h"
#include "vector_file.h"

namespace carravel {
namespace {

using testing::Hex;
using testing::ReadVectorFile;
using testing::Unhex;

// The bytes 01 to 19 in hex, 25 in all. None of them is zero, so the string can be built from the
// literal without a length.
const std::string kKey25 = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19";

// RFC 2202 (HMAC-MD5, HMAC-SHA-1) and RFC 4231 (HMAC-SHA-224/256/384/512; case 5 cut to 16 bytes).
TEST(HmacTest, PublishedVectors) {
  struct Case {
    uint8_t id;
    std::string key;
    std::string message;
    // In hex, and possibly shorter than the full digest; its length also decides how many bytes
    // are requested.
    std::string mac;
  };
  // Ids are those of the hash family: 1 is MD5, 0 SHA-1, 7 SHA-224, 3 SHA-256, 4 SHA-384 and 5
  // SHA-512. The long keys exceed the block of their hash: 80 bytes against 64 for MD5 and SHA-1,
  // and 131 bytes for the SHA-2 members, enough to pass even the 128-byte block of SHA-384 and
  // SHA-512. They are therefore hashed before use, as the message texts say.
  const Case cases[] = {
      {1, std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
      {1, "Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
      {1, std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
      {1, kKey25, std::string(50, '\xcd'), "697eaf0aca3a3aea3a75164746ffaa79"},
      {1, std::string(16, '\x0c'), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
      {1, std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First", "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
      {1, std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data", "6f630fad67cda0ee1fb1f562db3aa53e"},
      {0, std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
      {0, "Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {0, std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {0, kKey25, std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {0, std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {0, std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First", "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {0, std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data", "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
      {7, std::string(20, '\x0b'), "Hi There", "896fb1128abbdf196832107cd49df33f47b4b1169912ba4f53684b22"},
      {7, "Jefe", "what do ya want for nothing?", "a30e01098bc6dbbf45690f3a7e9e6d0f8bbea2a39e6148008fd05e44"},
      {7, std::string(20, '\xaa'), std::string(50, '\xdd'), "7fb3cb3588c6c1f6ffa9694d7d6ad2649365b0c1f65d69d1ec8333ea"},
      {7, kKey25, std::string(50, '\xcd'), "6c11506874013cac6a2abc1bb382627cec6a90d86efc012de7afec5a"},
      {7, std::string(20, '\x0c'), "Test With Truncation", "0e2aea68a90c8d37c988bcdb9fca6fa8"},
      {7, std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First", "95e9a0db962095adaebe9b2d6f0dbce2d499f112f2d2b7273fa6870e"},
      {7, std::string(131, '\xaa'), "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be hashed before being used by the HMAC algorithm.", "3a854166ac5d9f023f54d517d0b39dbd946770db9c2b95c9f6f565d1"},
      {3, std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {3, "Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {3, std::string(20, '\xaa'), std::string(50, '\xdd'), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {3, kKey25, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {3, std::string(20, '\x0c'), "Test With Truncation", "a3b6167473100ee06e0c796c2955552b"},
      {3, std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First", "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {3, std::string(131, '\xaa'), "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be hashed before being used by the HMAC algorithm.", "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
      {4, std::string(20, '\x0b'), "Hi There", "afd03944d84895626b0825f4ab46907f15f9dadbe4101ec682aa034c7cebc59cfaea9ea9076ede7f4af152e8b2fa9cb6"},
      {4, "Jefe", "what do ya want for nothing?", "af45d2e376484031617f78d2b58a6b1b9c7ef464f5a01b47e42ec3736322445e8e2240ca5e69e2c78b3239ecfab21649"},
      {4, std::string(20, '\xaa'), std::string(50, '\xdd'), "88062608d3e6ad8a0aa2ace014c8a86f0aa635d947ac9febe83ef4e55966144b2a5ab39dc13814b94e3ab6e101a34f27"},
      {4, kKey25, std::string(50, '\xcd'), "3e8a69b7783c25851933ab6290af6ca77a9981480850009cc5577c6e1f573b4e6801dd23c4a7d679ccf8a386c674cffb"},
      {4, std::string(20, '\x0c'), "Test With Truncation", "3abf34c3503b2a23a46efc619baef897"},
      {4, std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First", "4ece084485813e9088d2c63a041bc5b44f9ef1012a2b588f3cd11f05033ac4c60c2ef6ab4030fe8296248df163f44952"},
      {4, std::string(131, '\xaa'), "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be hashed before being used by the HMAC algorithm.", "6617178e941f020d351e2f254e8fd32c602420feb0b8fb9adccebb82461e99c5a678cc31e799176d3860e6110c46523e"},
      {5, std::string(20, '\x0b'), "Hi There", "87aa7cdea5ef619d4ff0b4241a1d6cb02379f4e2ce4ec2787ad0b30545e17cdedaa833b7d6b8a702038b274eaea3f4e4be9d914eeb61f1702e696c203a126854"},
      {5, "Jefe", "what do ya want for nothing?", "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737"},
      {5, std::string(20, '\xaa'), std::string(50, '\xdd'), "fa73b0089d56a284efb0f0756c890be9b1b5dbdd8ee81a3655f83e33b2279d39bf3e848279a722c806b485a47e67c807b946a337bee8942674278859e13292fb"},
      {5, kKey25, std::string(50, '\xcd'), "b0ba465637458c6990e5a8c5f61d4af7e576d97ff94b872de76f8050361ee3dba91ca5c11aa25eb4d679275cc5788063a5f19741120c4f2de2adebeb10a298dd"},
      {5, std::string(20, '\x0c'), "Test With Truncation", "415fad6271580a531d4179bc891d87a6"},
      {5, std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First", "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f3526b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0aec8b915a985d786598"},
      {5, std::string(131, '\xaa'), "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be hashed before being used by the HMAC algorithm.", "e37b6a775dc87dbaa4dfa9f96e5e3ffddebd71f8867289865df5a32d20cdc944b6022cac3c4982b10d5eeb55c3e4de15134676fb6de0446065c97440fa8c6a58"},
  };
  for (const Case& c : cases) {
    // Two hex digits make one byte: the truncated values have 32 digits and ask for 16 bytes, so
    // those rows also check that a short result is the beginning of the full one.
    const auto outLen = static_cast<int32_t>(c.mac.size() / 2);
    EXPECT_EQ(Hex(HMACString(c.id, c.key, outLen, c.message)), c.mac) << int{c.id} << " " << c.message;
  }
}

// Every id with keys of 0, 3, B - 1, B, B + 1 and 2B + 5 bytes (B the HMAC block) and results of 1, 16, the
// digest's and 40 bytes, against Python's hmac (MD2 from make_vectors.py).
TEST(HmacTest, KeysAroundTheBlockAndResultSizesMatchPython) {
  const auto vectors = ReadVectorFile("hash_vectors.txt");
  int checked = 0;
  for (const auto& fields : vectors) {
    // Only H lines belong here; the D lines of the same file are plain digests. The fields after
    // the mark are the id, the result length, the key, the message and the expected result, the
    // last three in hex.
    if (fields[0] != "H") continue;
    ++checked;
    const auto id = static_cast<uint8_t>(std::stoi(fields[1]));
    const int32_t outLen = std::stoi(fields[2]);
    const std::string key = Unhex(fields[3]);
    EXPECT_EQ(Hex(HMACString(id, key, outLen, Unhex(fields[4]))), fields[5])
        << "id " << fields[1] << ", key " << key.size() << " bytes, outLen " << outLen;
  }
  // 8 ids, 6 key sizes and 3 result lengths would make 144. It is a lower bound rather than an
  // exact count, as 16 bytes is both a fixed length and the digest size of MD5 and MD2. Like the
  // count in the digest test, it catches a file that has lost its lines.
  EXPECT_GT(checked, 8 * 6 * 3);
}

// HMAC fills a key up to the block size with zeros, and replaces it by its digest only when it is
// longer than the block. The test shows this by passing the digest as the key itself and comparing
// the two results, so it needs no stored values.
TEST(HmacTest, OnlyAKeyLongerThanTheBlockIsReplacedByItsDigest) {
  // Pairs of hash id and block size in bytes: 128 for SHA-384 and SHA-512, 16 for MD2 and 64 for
  // the rest of the list.
  const std::pair<uint8_t, size_t> blocks[] = {{0, 64}, {3, 64}, {7, 64}, {4, 128}, {5, 128}, {6, 16}};
  for (const auto& [id, block] : blocks) {
    // The id is copied into a capture of its own because C++17 does not let a lambda capture a
    // structured binding directly.
    auto digestOf = [id = id](const std::string& key) {
      auto hash = HashClassOfId(id)->Create(key.data(), static_cast<int64_t>(key.size()));
      std::string digest(static_cast<size_t>(hash->DigestSize()), '\0');
      hash->Final(digest.data());
      return digest;
    };
    const std::string exact(block, 'k');
    const std::string longer(block + 1, 'k');
    // A key of exactly one block is used as it is, so putting its digest in its place must change
    // the result. Hashing keys from the block size upwards, instead of above it, would make the
    // two equal.
    EXPECT_NE(HMACString(id, exact, 64, "text"), HMACString(id, digestOf(exact), 64, "text")) << int{id};
    // One byte more and both calls work with the same key. For SHA-256 a 65-byte key becomes its
    // 32-byte digest; passed directly, that digest is short enough not to be hashed again. This
    // holds for MD2 as well, whose 16-byte digest just fills its block. The length 64 covers the
    // longest digest, that of SHA-512.
    EXPECT_EQ(HMACString(id, longer, 64, "text"), HMACString(id, digestOf(longer), 64, "text")) << int{id};
  }
}

TEST(HmacTest, IdsAndLengthsAtTheEdges) {
  // 131 is 0x83; without its top bit it is 3, so both calls use SHA-256.
  EXPECT_EQ(HMACString(131, "key", 32, "text"), HMACString(3, "key", 32, "text"));
  // A length of zero or less gives an empty result and no exception.
  EXPECT_EQ(HMACString(3, "key", 0, "text"), "");
  EXPECT_EQ(HMACString(3, "key", -1, "text"), "");
  // Asking for more than the digest has is allowed: the 32 bytes of SHA-256 come first and the
  // other 8 are zeros, so the caller still gets the 40 bytes requested.
  const std::string sized = HMACString(3, "key", 40, "text");
  EXPECT_EQ(sized.substr(0, 32), HMACString(3, "key", 32, "text"));
  EXPECT_EQ(sized.substr(32), std::string(8, '\0'));
  // The low seven bits of these are 8, 127 and 127, all above the last id, 7. Unlike
  // HashClassOfId, which returns null for them, HMACString throws.
  for (uint8_t id : {8, 127, 255}) {
    try {
      HMACString(id, "key", 32, "text");
      // Reached only when no exception came. The try block is written out because the message of
      // the exception is checked too, not just its type.
      ADD_FAILURE() << int{id} << " accepted";
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(e.what(), "Algorithm not supported");
    }
  }
}

}  // namespace
}  // namespace carravel
