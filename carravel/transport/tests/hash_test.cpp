/*
 * Checks a family of hash algorithms, picked by a numeric id, against published digests, a vector
 * file and OpenSSL's own parser. HashClassOfId gives the class for an id, and its Create makes an
 * object, either with the message already in it or empty. The first kind needs only Final; the
 * second goes through Init, Update and Final, which DigestInPieces does for pieces of chosen
 * sizes. The last test runs a helper program as a child process and compares the OpenSSL blocks
 * left at its exit with those of a plain run.
 */
#include "carravel/transport/hash.h"

#include <gtest/gtest.h>
#include <openssl/obj_mac.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <string>

#include "vector_file.h"

namespace carravel {
namespace {

using testing::Hex;
using testing::ReadVectorFile;
using testing::Unhex;

// 56 bytes, or 448 bits: with the padding byte and the 8-byte length that makes 65, one more than
// a 64-byte block holds, so a second final block is needed.
const std::string kAbc448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// The same edge for 128-byte blocks: 112 bytes plus one padding byte and a 16-byte length make
// 129.
const std::string kAbc896 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";
const std::string kAlphaNumeric = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const std::string kDigits80 = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

// The digest through Init, Update in pieces of the given sizes (repeated while bytes are left), Final.
std::string DigestInPieces(THash& hash, std::string_view message, std::initializer_list<size_t> pieces) {
  // Starting with Init lets a caller pass an object that has already finished another message.
  hash.Init();
  size_t offset = 0;
  while (offset < message.size()) {
    for (size_t piece : pieces) {
      // When the message ends in the middle of the list, the remaining pieces become updates of
      // length 0, which must change nothing: 57 bytes with pieces 1, 55, 56, 63 are fed as 1, 55,
      // 1, 0. At least one size must be above zero, or a message that is not empty would never be
      // used up.
      const size_t take = std::min(piece, message.size() - offset);
      hash.Update(message.data() + offset, static_cast<int64_t>(take));
      offset += take;
    }
  }
  std::string digest(static_cast<size_t>(hash.DigestSize()), '\0');
  hash.Final(digest.data());
  // Final both writes the digest out and keeps it for DigestString, until the next Init.
  EXPECT_EQ(hash.DigestString(), digest);
  return digest;
}

// The id must be a supported one, since the class pointer is null for others and is used unchecked
// here.
std::unique_ptr<THash> HashOf(uint8_t id) { return HashClassOfId(id)->Create(); }

// FIPS 180-4 examples, RFC 1321 and RFC 1319 test suites, the RIPEMD-160 authors' vectors.
TEST(HashTest, PublishedVectors) {
  struct Case {
    uint8_t id;
    std::string message;
    const char* digest;
  };
  // The ids stand for SHA-1 (0), MD5 (1), RIPEMD-160 (2), SHA-256 (3), SHA-384 (4), SHA-512 (5),
  // MD2 (6) and SHA-224 (7).
  const Case cases[] = {
      {0, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {0, kAbc448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {7, "abc", "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
      {7, kAbc448, "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"},
      {3, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {3, kAbc448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {4, "abc", "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {4, kAbc896, "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
      {5, "abc", "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
      {5, kAbc896, "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
      {1, "", "d41d8cd98f00b204e9800998ecf8427e"},
      {1, "a", "0cc175b9c0f1b6a831c399e269772661"},
      {1, "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {1, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {1, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {1, kAlphaNumeric, "d174ab98d277d9f5a5611c2c9f419d9f"},
      {1, kDigits80, "57edf4a22be3c955ac49da2e2107b67a"},
      {6, "", "8350e5a3e24c153df2275c9f80692773"},
      {6, "a", "32ec01ec4a6dac72c0ab96fb34c0b5d1"},
      {6, "abc", "da853b0d3f88d99b30283a69e6ded6bb"},
      {6, "message digest", "ab4f496bfb2a530b219ff33031fe06b0"},
      {6, "abcdefghijklmnopqrstuvwxyz", "4e8ddff3650292ab5a4108c3aa47940b"},
      {6, kAlphaNumeric, "da33def2a42df13975352846c30338cd"},
      {6, kDigits80, "d5976f79d83d3a0dc9806c3c66f3efd8"},
      {2, "", "9c1185a5c5e9fc54612808977ee8f548b2258d31"},
      {2, "a", "0bdc9d2d256b3ee9daae347be6f4dc835a467ffe"},
      {2, "abc", "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
      {2, "message digest", "5d0689ef49d2fae572b881b123a85ffa21595f36"},
      {2, "abcdefghijklmnopqrstuvwxyz", "f71c27109c692c1b56bbdceb5b9d2865b3708dbc"},
      {2, kAbc448, "12a053384a9c0c88e405a06c27dcf49ada62eb2b"},
      {2, kAlphaNumeric, "b0e20b6e3116640286ed3a87a5713079b21f5189"},
      {2, kDigits80, "9b752e45573d4b39f4dbd3323cab82bf63326bfb"},
  };
  for (const Case& c : cases) {
    auto hash = HashClassOfId(c.id)->Create(c.message.data(), static_cast<int64_t>(c.message.size()));
    std::string digest(static_cast<size_t>(hash->DigestSize()), '\0');
    hash->Final(digest.data());
    // The id is widened to int because a uint8_t would be printed as a character.
    EXPECT_EQ(Hex(digest), c.digest) << int{c.id} << " " << c.message;
  }
}

// Messages of 0 to 1000 bytes, around every block edge (55/56 bytes: one or two final blocks; 111/112
// for SHA-384 and SHA-512), fed whole and in pieces, against Python's hashlib and MD2.
TEST(HashTest, DigestsWholeAndInPiecesMatchPython) {
  const auto vectors = ReadVectorFile("hash_vectors.txt");
  int checked = 0;
  for (const auto& fields : vectors) {
    // The file is shared with the HMAC test, whose lines start with H. A D line holds the id, the
    // message in hex and the digest in hex.
    if (fields[0] != "D") continue;
    ++checked;
    const auto id = static_cast<uint8_t>(std::stoi(fields[1]));
    const std::string message = Unhex(fields[2]);
    auto hash = HashOf(id);
    // The first size is larger than the longest message, so it feeds everything in one update. One
    // object serves all the lists, which also shows that nothing is carried over from one message
    // to the next.
    for (auto pieces : {std::initializer_list<size_t>{1u << 20}, {1}, {55}, {56}, {63}, {64}, {65}, {1, 55, 56, 63, 64, 65}}) {
      EXPECT_EQ(Hex(DigestInPieces(*hash, message, pieces)), fields[3]) << fields[1] << " " << message.size();
    }
  }
  // 8 algorithms with 17 messages each, 136 in all. The count keeps an empty or shortened file
  // from passing unnoticed.
  EXPECT_EQ(checked, 8 * 17);
}

TEST(HashTest, IdsUseTheirLowSevenBits) {
  for (int id = 0; id < 256; ++id) {
    const THashClass* hashClass = HashClassOfId(static_cast<uint8_t>(id));
    // The top bit is ignored: 131 is 0x83 and means 3, while 8 to 127 and 136 to 255 have no
    // class.
    if ((id & 0x7F) > 7) {
      EXPECT_EQ(hashClass, nullptr) << id;
    } else {
      ASSERT_NE(hashClass, nullptr) << id;
      EXPECT_EQ(hashClass->algorithmId, id & 0x7F);
      EXPECT_EQ(HashOf(static_cast<uint8_t>(id))->AlgorithmId(), id & 0x7F);
    }
  }
}

// Each prefix followed by a digest must be the DER DigestInfo of its algorithm, as OpenSSL parses it.
TEST(HashTest, DigestInfoPrefixesAreThoseOfPkcs1) {
  // SHA-224 (7) is not in the table because it has no prefix; its length of 0 is checked at the
  // end.
  const std::pair<uint8_t, int> algorithms[] = {{0, NID_sha1},      {1, NID_md5},    {2, NID_ripemd160},
                                                {3, NID_sha256},    {4, NID_sha384}, {5, NID_sha512},
                                                {6, NID_md2}};
  for (const auto& [id, nid] : algorithms) {
    auto hash = HashOf(id);
    // Final accepts null when the digest is not wanted at once; it is read through DigestString on
    // the next line.
    hash->Final(nullptr);
    const std::string info = std::string(hash->DigestInfoPrefix()) + hash->DigestString();
    const auto* der = reinterpret_cast<const unsigned char*>(info.data());
    // The parser moves der past the bytes it has read. The later comparison with the end of info
    // thus proves that the lengths inside the prefix fit the digest exactly.
    X509_SIG* parsed = d2i_X509_SIG(nullptr, &der, static_cast<long>(info.size()));
    ASSERT_NE(parsed, nullptr) << int{id};
    const X509_ALGOR* algorithm = nullptr;
    const ASN1_OCTET_STRING* digest = nullptr;
    // The pointers obtained here belong to parsed, so it may be freed only after the last check
    // that reads them.
    X509_SIG_get0(parsed, &algorithm, &digest);
    const ASN1_OBJECT* object = nullptr;
    X509_ALGOR_get0(&object, nullptr, nullptr, algorithm);
    EXPECT_EQ(OBJ_obj2nid(object), nid) << int{id};
    EXPECT_EQ(ASN1_STRING_length(digest), hash->DigestSize());
    EXPECT_EQ(der, reinterpret_cast<const unsigned char*>(info.data() + info.size()));
    X509_SIG_free(parsed);
  }
  EXPECT_EQ(HashOf(7)->DigestInfoLength(), 0);
  EXPECT_EQ(HashOf(3)->DigestInfoLength(), 19);
}

TEST(HashTest, FinalEndsAMessageAndInitStartsTheNext) {
  // SHA-256 is one of the members computed by OpenSSL; MD2 is not among them, so both kinds are
  // covered.
  for (uint8_t id : {3, 6}) {
    auto hash = HashOf(id);
    const std::string first = DigestInPieces(*hash, "first message", {4});
    EXPECT_EQ(hash->DigestString(), first);
    EXPECT_EQ(DigestInPieces(*hash, "abc", {1}), DigestInPieces(*HashOf(id), "abc", {3}));
    // Init clears the kept digest to zeros, so a caller must read it before starting the next
    // message.
    hash->Init();
    EXPECT_EQ(hash->DigestString(), std::string(static_cast<size_t>(hash->DigestSize()), '\0'));
  }
}

TEST(HashTest, WipeBufferLeavesZerosAndIgnoresEmptyLengths) {
  std::string buffer(40, '\x11');
  WipeBuffer(buffer.data(), 32);
  // Only the 32 bytes asked for are cleared; the 8 behind them show that the wipe stops at its
  // length.
  EXPECT_EQ(buffer, std::string(32, '\0') + std::string(8, '\x11'));
  WipeBuffer(buffer.data() + 32, 0);
  WipeBuffer(buffer.data() + 32, -5);
  EXPECT_EQ(buffer.substr(32), std::string(8, '\x11'));
}

// The blocks OpenSSL still holds at the very end of the helper's exit, run with the given arguments; -1
// when its output says no number.
long OpenSslBlocksLeftAfter(const std::string& arguments) {
  const std::string helper = std::string(M7_BIN_DIR) + "/carravel_code_digest_release_helper " + arguments;
  // The smart pointer closes the pipe on every return path, and pclose also waits for the helper
  // to end.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(helper.c_str(), "r"), &pclose);
  if (pipe == nullptr) return -1;
  std::string output;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  const std::string prefix = "openssl blocks left: ";
  // The prefix is tested first, so back() is not reached with empty output. The final line break
  // shows that the number was not cut off.
  if (output.rfind(prefix, 0) != 0 || output.back() != '\n') return -1;
  return std::stol(output.substr(prefix.size()));
}

TEST(HashTest, TheFetchedDigestsAreGivenBackWhenTheStaticStorageEnds) {
  // The plug-in's static storage ends as a program's does: a digest reference kept past it would hold
  // OpenSSL's provider beyond its clean-up. What OpenSSL keeps of its own, after the same digests were
  // fetched and freed by plain calls, is the measure: it changes between OpenSSL's releases.
  const long ownBlocks = OpenSslBlocksLeftAfter("--plain-openssl");
  const long familyBlocks = OpenSslBlocksLeftAfter("");
  // Both counts are checked for -1 first: a family run without a result would otherwise pass the
  // comparison below, as -1 is less than any count.
  ASSERT_GE(ownBlocks, 0);
  ASSERT_GE(familyBlocks, 0);
  EXPECT_LE(familyBlocks, ownBlocks);
}

}  // namespace
}  // namespace carravel
