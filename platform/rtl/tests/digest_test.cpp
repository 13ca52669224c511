/*
 * Checks the MD5, SHA-1, SHA-256 and HMAC-SHA-256 functions against published test vectors. They
 * return raw digest bytes, so results pass through HexLower or HexUpper before they are compared
 * as text. The file test writes its input to a temporary file, hashes it with Sha256OfFile and
 * removes it.
 */
#include "rtl/digest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "rtl/hex.h"

namespace rtl {
namespace {

TEST(DigestTest, Md5FollowsRfc1321) {
  EXPECT_EQ(HexLower(Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(HexLower(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(HexLower(Md5("message digest")), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(DigestTest, ShaFollowsFips180) {
  EXPECT_EQ(HexLower(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(HexLower(Sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(HexUpper(Sha256("abc")), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(HexLower(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(DigestTest, HmacSha256FollowsRfc4231) {
  // Test cases 1 and 2.
  EXPECT_EQ(HexLower(HmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(HexLower(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(DigestTest, FileSha256ReadsTheWholeFileInPieces) {
  // The process id keeps test processes that run at the same time from sharing a file.
  const std::string name = ::testing::TempDir() + "digest_test_" + std::to_string(::getpid());
  const struct {
    std::string bytes;
    const char* digest;
  } files[] = {
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& file : files) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is hashed.
    std::ofstream(name, std::ios::binary) << file.bytes;
    std::string digest;
    // Kept in a variable so that the file is removed before a failed ASSERT_TRUE leaves the test.
    const bool read = Sha256OfFile(name, digest);
    std::filesystem::remove(name);
    ASSERT_TRUE(read);
    EXPECT_EQ(HexLower(digest), file.digest);
  }
  std::string digest;
  // The loop has removed the file, so this checks that a missing file gives false.
  EXPECT_FALSE(Sha256OfFile(name, digest));
}

}  // namespace
}  // namespace rtl
