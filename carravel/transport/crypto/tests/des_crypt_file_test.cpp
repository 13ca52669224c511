/*
 * Tests the digest check, the deciphering and the result codes with stored forms from a vector
 * file, from the m7prep tool and from the constants below. The fixture makes a fresh temporary
 * folder the application folder, so a test can list what a run left in "TempYSMH". Expectations
 * cover the returned code and, where it matters, what became of the output, the target file or the
 * temporary copy.
 */
#include "carravel/transport/crypto/des_crypt_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rtl/encoding.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "carravel/transport/tests/vector_file.h"
#include "win/path.h"

namespace carravel {
namespace {

namespace fs = std::filesystem;
using rtl::testing::ReadBytes;
using rtl::testing::RunCommand;
using rtl::testing::ShellQuote;
using rtl::testing::WriteBytes;
using testing::ReadVectorFile;
using testing::Unhex;

// The DES example of FIPS 46's validation literature: key 13 34 57 79 9B BC DF F1, plain 01 23 ... EF.
const std::string kExampleKey = "\x13\x34\x57\x79\u009B\u00BC\u00DF\u00F1";
// Raw bytes, whereas the key above writes its upper characters as code points because a key is
// UTF-8 text.
const std::string kExampleCipher = "\x85\xE8\x13\x54\x0F\x0A\xB4\x05";
const std::string kExamplePlain = "\x01\x23\x45\x67\x89\xAB\xCD\xEF";
const std::string kExampleDigest = "4885BFB48CD58857A04ECB52753DE41B";  // MD5 of the cipher, Python's hashlib
// The MD5 of no bytes at all, so this text alone is a valid stored form with an empty ciphertext.
const std::string kEmptyDigest = "D41D8CD98F00B204E9800998ECF8427E";

// The application folder (where "TempYSMH\" goes) is a fresh temporary folder.
class DesCryptFileTest : public ::testing::Test {
protected:
  void SetUp() override { win::SetApplicationFolder(folder_.Path() + "/"); }
  // The folder setting lives outside the fixture; without the reset it would still name this
  // test's folder afterwards.
  void TearDown() override { win::SetApplicationFolder(""); }

  std::string File(const std::string& name) const { return folder_.File(name); }
  std::string TemporaryFolder() const { return folder_.File("TempYSMH"); }
  // Tells a folder that was never created, "(no folder)", from one that exists but is empty, "".
  std::string TemporaryFiles() const {
    if (!fs::exists(TemporaryFolder())) return "(no folder)";
    std::string names;
    for (const auto& entry : fs::directory_iterator(TemporaryFolder())) names += entry.path().filename().string() + " ";
    return names;
  }

  rtl::testing::TempFolder folder_;
};

TEST_F(DesCryptFileTest, StoredFormsMadeByOpensslDecryptAsStringAndAsFile) {
  const auto vectors = ReadVectorFile("des_vectors.txt");
  // Without a minimum, an empty vector file would let the loop pass without testing anything.
  ASSERT_GE(vectors.size(), 8u);
  for (const auto& fields : vectors) {
    const std::string key = Unhex(fields[0]);
    const std::string plain = Unhex(fields[1]);
    const std::string stored = Unhex(fields[2]);
    std::string result = "unset";
    EXPECT_EQ(DecryptDESString(stored, key, result), kDesDone) << fields[0];
    EXPECT_EQ(result, plain) << fields[0];

    WriteBytes(File("stored.dat"), stored);
    // The folder "out" is not made by the test, so the first round also shows that the target's
    // folder gets created. Later rounds replace the target of the round before.
    EXPECT_EQ(DecryptDESFile(File("stored.dat"), File("out/plain.txt"), key), kDesDone) << fields[0];
    EXPECT_EQ(ReadBytes(File("out/plain.txt")), plain) << fields[0];
    EXPECT_EQ(ReadBytes(File("stored.dat")), stored);
    EXPECT_EQ(TemporaryFiles(), "");
  }
}

TEST_F(DesCryptFileTest, StoredFormsMadeByTheToolDecrypt) {
  const std::string text = "<Menu code=\"010203\">缴费申报</Menu>";  // 35 GBK bytes: a tail of 3
  auto run = RunCommand(std::string(M7_BIN_DIR) + "/m7prep des-store-text --key " + ShellQuote("菜单Key12") + " " +
                        ShellQuote(text) + " " + ShellQuote(File("menu.dat")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string plain;
  // This key has 7 characters, though 11 UTF-8 bytes, so one "?" fills it up to 8.
  EXPECT_EQ(DecryptDESString(ReadBytes(File("menu.dat")), "菜单Key12", plain), kDesDone);
  EXPECT_EQ(plain, rtl::Utf8ToGbk(text));

  // The explicit length is needed because the literal begins with a zero byte and would otherwise
  // make an empty string. 11 bytes are one whole block and a tail of 3.
  WriteBytes(File("settings.xml"), std::string("\0\xFF binary\r\n", 11));
  run = RunCommand(std::string(M7_BIN_DIR) + "/m7prep des-store-file --key k " + ShellQuote(File("settings.xml")) +
                   " " + ShellQuote(File("settings.dat")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(DecryptDESFile(File("settings.dat"), File("plain/settings.xml"), "k"), kDesDone);
  EXPECT_EQ(ReadBytes(File("plain/settings.xml")), ReadBytes(File("settings.xml")));
}

TEST_F(DesCryptFileTest, KnownExampleBlockAndKeyTextFitting) {
  std::string plain;
  ASSERT_EQ(DecryptDESString(kExampleDigest + kExampleCipher, kExampleKey, plain), kDesDone);
  EXPECT_EQ(plain, kExamplePlain);
  // Only the first 8 characters count; a short key is filled with "?".
  ASSERT_EQ(DecryptDESString(kExampleDigest + kExampleCipher, kExampleKey + "ignored", plain), kDesDone);
  EXPECT_EQ(plain, kExamplePlain);
  std::string shortKey, paddedKey;
  // The digest covers the ciphertext and not the key, so a wrong key still returns kDesDone, only
  // with other bytes. That is why the results are compared with each other and with the known
  // plain text.
  ASSERT_EQ(DecryptDESString(kExampleDigest + kExampleCipher, "abc", shortKey), kDesDone);
  ASSERT_EQ(DecryptDESString(kExampleDigest + kExampleCipher, "abc?????", paddedKey), kDesDone);
  EXPECT_EQ(shortKey, paddedKey);
  EXPECT_NE(shortKey, kExamplePlain);
}

TEST_F(DesCryptFileTest, ATailOfOneToSevenBytesStaysAsStored) {
  const std::string cipher = kExampleCipher + "TAIL5";  // 13 bytes
  std::string plain;
  // The digest is made anew because it covers the tail as well; kExampleDigest would be a mismatch
  // here.
  ASSERT_EQ(DecryptDESString(DesStoredDigest(cipher) + cipher, kExampleKey, plain), kDesDone);
  EXPECT_EQ(plain, kExamplePlain + "TAIL5");
}

TEST_F(DesCryptFileTest, StringResultCodes) {
  std::string plain = "untouched";
  // An empty ciphertext is a success and does assign plain, which is why the old text must be
  // gone.
  EXPECT_EQ(DecryptDESString(kEmptyDigest, "key", plain), kDesDone);
  EXPECT_EQ(plain, "");

  plain = "untouched";
  std::string lowerDigest = kExampleDigest;
  for (char& c : lowerDigest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(DecryptDESString(lowerDigest + kExampleCipher, kExampleKey, plain), kDesDigestMismatch);
  EXPECT_EQ(DecryptDESString(kExampleDigest + kExampleCipher + "x", kExampleKey, plain), kDesDigestMismatch);
  EXPECT_EQ(DecryptDESString("D41D8CD98F00B204", kExampleKey, plain), kDesDigestMismatch);  // short: all digest
  EXPECT_EQ(DecryptDESString("", kExampleKey, plain), kDesDigestMismatch);
  // The four mismatches above return before plain is touched.
  EXPECT_EQ(plain, "untouched");
  // A key text that is not UTF-8 cannot be turned into code units.
  EXPECT_EQ(DecryptDESString(kExampleDigest + kExampleCipher, "\xFF\xFE", plain), kDesDecryptFailed);
  EXPECT_EQ(plain, "untouched");
}

TEST_F(DesCryptFileTest, FileResultCodesLeaveNoTemporaryFile) {
  EXPECT_EQ(DecryptDESFile(File("missing.dat"), File("out.txt"), "key"), kDesSourceMissing);
  // The source is looked for before the folder is created, so a missing file leaves no trace.
  EXPECT_EQ(TemporaryFiles(), "(no folder)");
  EXPECT_FALSE(fs::exists(File("out.txt")));

  WriteBytes(File("wrong.dat"), kExampleDigest + kExampleCipher + "x");
  EXPECT_EQ(DecryptDESFile(File("wrong.dat"), File("out.txt"), kExampleKey), kDesDigestMismatch);
  WriteBytes(File("short.dat"), "4885BFB4");
  EXPECT_EQ(DecryptDESFile(File("short.dat"), File("out.txt"), kExampleKey), kDesDigestMismatch);
  // The folder is there this time, but both digest checks failed before a copy was written.
  EXPECT_EQ(TemporaryFiles(), "");
  EXPECT_FALSE(fs::exists(File("out.txt")));

  WriteBytes(File("empty.dat"), kEmptyDigest);
  EXPECT_EQ(DecryptDESFile(File("empty.dat"), File("out.txt"), "key"), kDesDone);
  EXPECT_EQ(ReadBytes(File("out.txt")), "");
  EXPECT_EQ(fs::status(TemporaryFolder()).permissions(), fs::perms::owner_all);
}

TEST_F(DesCryptFileTest, AFailedDecryptionRemovesThePartialTarget) {
  WriteBytes(File("stored.dat"), kExampleDigest + kExampleCipher);
  // An older target is put in place to show that a failed decryption does not leave its contents
  // standing as if they were the result.
  WriteBytes(File("out.txt"), "old");
  EXPECT_EQ(DecryptDESFile(File("stored.dat"), File("out.txt"), "\xFF\xFE"), kDesDecryptFailed);
  EXPECT_FALSE(fs::exists(File("out.txt")));
}

TEST_F(DesCryptFileTest, AnUnusableTemporaryFolderIsAnOtherFailure) {
  // A file of that name keeps the folder from being created. This happens before deciphering, so
  // the code is kDesFailed and not kDesDecryptRaised.
  WriteBytes(File("TempYSMH"), "a file where the folder belongs");
  WriteBytes(File("stored.dat"), kExampleDigest + kExampleCipher);
  EXPECT_EQ(DecryptDESFile(File("stored.dat"), File("out.txt"), kExampleKey), kDesFailed);
}

// The random part of the temporary name has 999 values and the time stamp may repeat: a name in use is
// never overwritten, another is drawn.
TEST_F(DesCryptFileTest, TemporaryNamesInUseAreNeverTaken) {
  rtl::VirtualClock clock;  // the time stamp stays 20260105090000000
  rtl::ScopedClock scoped(clock);
  fs::create_directories(TemporaryFolder());
  // Has to follow the name format of WriteTemporaryFile, or the names no longer collide and the
  // second half of the test fails.
  auto nameOf = [&](int n) { return TemporaryFolder() + "/" + std::to_string(n) + "tmpSour_20260105090000000.app"; };
  // With 100 of 999 names taken, about one draw in ten collides. Twenty collisions in a row are so
  // unlikely that the run below can be expected to succeed.
  for (int n = 0; n < 100; ++n) WriteBytes(nameOf(n), "another run's");
  WriteBytes(File("stored.dat"), kExampleDigest + kExampleCipher);
  ASSERT_EQ(DecryptDESFile(File("stored.dat"), File("out.txt"), kExampleKey), kDesDone);
  EXPECT_EQ(ReadBytes(File("out.txt")), kExamplePlain);

  // Now all 999 names are taken, so every one of the 20 attempts fails and the last exception ends
  // as kDesFailed.
  for (int n = 100; n < 999; ++n) WriteBytes(nameOf(n), "another run's");
  EXPECT_EQ(DecryptDESFile(File("stored.dat"), File("out.txt"), kExampleKey), kDesFailed);
  // Reads back the names of both halves, so an overwrite in the successful run would show here
  // too.
  for (int n = 0; n < 999; ++n) ASSERT_EQ(ReadBytes(nameOf(n)), "another run's") << n;
}

}  // namespace
}  // namespace carravel
