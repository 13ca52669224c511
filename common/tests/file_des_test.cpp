/*
 * Checks file decryption and encryption with DES by running them on small files in a scratch
 * folder and comparing the resulting bytes. Each test starts with an empty folder, writes its
 * source, calls the function or the class, and reads the target back. Besides the cipher itself,
 * the tests fix what happens to the source, to a missing folder and to a target that already
 * exists.
 */
#include "common/file_des.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "rtl/encoding.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// The first two blocks of the FIPS 81 example ("Now is the time ") under key 0123456789ABCDEF.
const std::string kCipher16 = "\x3F\xA4\x0E\x8A\x98\x4D\x48\x15\x6A\x27\x17\x87\xAB\x88\x83\xF9";
const std::string kPlain16 = "Now is the time ";

class FileDesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    folder_ = fs::temp_directory_path() / ("file_des_test_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // As UTF-8 the four characters from U+0089 on take two bytes each, so this key is 12 bytes
    // long. The cipher has to work from the characters, not from the raw bytes, to reach the
    // expected plain text.
    key_ = rtl::Utf16ToUtf8(u"\u0001\u0023\u0045\u0067\u0089\u00AB\u00CD\u00EF");
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  // The temporary stream is closed at the end of the statement, so the bytes are on file before
  // the code under test opens it.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  size_t FilesInFolder() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {})); }

  fs::path folder_;
  std::string key_;
};

// The source has 20 bytes: two blocks of 8 are decrypted and the 4 left over pass through
// unchanged.
TEST_F(FileDesTest, WholeBlocksAreDecryptedAndATailIsCopied) {
  Write("in.dat", kCipher16 + "TAIL");
  ASSERT_TRUE(DesDecryptFile(PathOf("in.dat"), PathOf("out.txt"), key_, false));
  EXPECT_EQ(Read("out.txt"), kPlain16 + "TAIL");
  EXPECT_EQ(Read("in.dat"), kCipher16 + "TAIL");
}

TEST_F(FileDesTest, EmptySourceGivesEmptyTarget) {
  Write("empty.dat", "");
  Write("out.txt", "old contents");
  ASSERT_TRUE(DesDecryptFile(PathOf("empty.dat"), PathOf("out.txt"), key_, false));
  EXPECT_EQ(Read("out.txt"), "");
}

TEST_F(FileDesTest, TargetFolderIsCreated) {
  Write("in.dat", kCipher16);
  ASSERT_TRUE(DesDecryptFile(PathOf("in.dat"), PathOf("sub/out.txt"), key_, false));
  EXPECT_EQ(Read("sub/out.txt"), kPlain16);
}

// Two levels are missing here, so the call fails, and it must not leave the first of them behind.
TEST_F(FileDesTest, OnlyOneMissingFolderLevelIsCreated) {
  Write("in.dat", kCipher16);
  EXPECT_FALSE(DesDecryptFile(PathOf("in.dat"), PathOf("sub/deeper/out.txt"), key_, false));
  EXPECT_FALSE(fs::exists(PathOf("sub")));
  EXPECT_EQ(Read("in.dat"), kCipher16);
}

TEST_F(FileDesTest, InPlaceNeedsDeletionOfTheSource) {
  Write("data.dat", kCipher16);
  EXPECT_FALSE(DesDecryptFile(PathOf("data.dat"), PathOf("data.dat"), key_, false));
  EXPECT_EQ(Read("data.dat"), kCipher16);

  ASSERT_TRUE(DesDecryptFile(PathOf("data.dat"), PathOf("data.dat"), key_, true));
  EXPECT_EQ(Read("data.dat"), kPlain16);
  EXPECT_EQ(FilesInFolder(), 1u);  // no temporary file left
}

TEST_F(FileDesTest, SourceIsDeletedWhenAsked) {
  Write("in.dat", kCipher16);
  ASSERT_TRUE(DesDecryptFile(PathOf("in.dat"), PathOf("out.txt"), key_, true));
  EXPECT_FALSE(fs::exists(PathOf("in.dat")));
  EXPECT_EQ(Read("out.txt"), kPlain16);
}

TEST_F(FileDesTest, MissingSourceFailsWithoutTarget) {
  EXPECT_FALSE(DesDecryptFile(PathOf("missing.dat"), PathOf("out.txt"), key_, false));
  EXPECT_FALSE(fs::exists(PathOf("out.txt")));
  TFileDES cipher(PathOf("missing.dat"), DesFileMode::Decrypt, key_, PathOf("out.txt"));
  EXPECT_FALSE(cipher.Usable());
  EXPECT_FALSE(cipher.Execute());
}

// The 24 characters make three whole blocks. The three-character key is filled up with question
// marks to 8 bytes.
TEST_F(FileDesTest, EncryptModeMatchesStandardDes) {
  Write("plain.txt", "Now is the time for all ");
  TFileDES cipher(PathOf("plain.txt"), DesFileMode::Encrypt, "key", PathOf("cipher.dat"));
  ASSERT_TRUE(cipher.Execute());
  // openssl enc -des-ecb -K 6b65793f3f3f3f3f -nopad
  EXPECT_EQ(Read("cipher.dat"),
            "\xC6\xC2\xBC\x74\x45\xA4\x04\xED\x8F\xA1\xEA\x9D\xE4\x0D\x86\x4A\xC0\x55\xD8\xF4\x53\xB8\x68\x04");
}

TEST(PadTextTest, CutsAndPads) {
  EXPECT_EQ(PadText("abc", '?', 8, true), "abc?????");
  EXPECT_EQ(PadText("abc", '0', 5, false), "00abc");
  EXPECT_EQ(PadText("abcdefghij", '?', 8, true), "abcdefgh");
  // The width counts characters, not bytes: two characters get two more, although they take 6
  // bytes in UTF-8. A zero fill character gives blanks.
  EXPECT_EQ(PadText("社保", '\0', 4, true), "社保  ");
}

}  // namespace
}  // namespace common
