// The one-entry password archive: written with AES-256 and read back in memory; the traditional
// encryption of the zip command read too; any other shape of archive refused.

#include <zip.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "office/password_zip.h"
#include "workbook_files.h"

namespace office {
namespace {

// Writes a one-entry encrypted archive in memory, saves it and reads it back from its path, with
// libzip and the zip command as independent witnesses of the format. The fixture's Read turns each
// outcome into one string, empty on success and the error text otherwise, so a test compares a
// single value. WriteRawZip goes round the writer under test to make archives of shapes that the
// reader must refuse.
constexpr char kEntry[] = "zgjsqkcx.dat";
constexpr char kPassword[] = "hwtrmbcc7384";

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An archive built by libzip directly: entries (name, bytes), each AES-256 with the password when given.
void WriteRawZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                 const char* password) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
    // zip_close, so the entries must live unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
    ASSERT_GE(index, 0);
    if (password) {
      ASSERT_EQ(zip_file_set_encryption(archive, index, ZIP_EM_AES_256, password), 0);
    }
  }
  // Compression, encryption and writing happen here; until this call no archive is on disk.
  ASSERT_EQ(zip_close(archive), 0);
}

class PasswordZipTest : public ::testing::Test {
protected:
  std::string Read(const std::string& path, std::string& bytes, uint64_t cap = kMaxProtectedEntryBytes) {
    std::string error;
    return ReadProtectedEntry(path, kEntry, kPassword, bytes, error, cap) ? "" : error;
  }
  test::TempFolder folder_;
};

TEST_F(PasswordZipTest, AnAesEntryIsWrittenInMemoryAndReadBackOnlyWithItsPassword) {
  const std::string text = R"([{"xm":"张三","zjhm":"440301199001010011"}])";
  std::string archive, error;
  ASSERT_TRUE(WriteProtectedEntry(kEntry, text, kPassword, archive, error)) << error;
  const std::string path = folder_.File("cache.dat");
  WriteFile(path, archive);
  EXPECT_EQ(archive.find("张三"), std::string::npos);  // nothing in the clear

  // libzip itself sees one AES-256 entry of that name.
  int code = 0;
  zip_t* raw = zip_open(path.c_str(), ZIP_RDONLY, &code);
  ASSERT_NE(raw, nullptr);
  zip_stat_t stat;
  ASSERT_EQ(zip_stat_index(raw, 0, 0, &stat), 0);
  EXPECT_EQ(zip_get_num_entries(raw, 0), 1);
  EXPECT_STREQ(stat.name, kEntry);
  EXPECT_EQ(stat.encryption_method, ZIP_EM_AES_256);
  // Closes the handle without writing anything back, so the file read below is still the writer's
  // own.
  zip_discard(raw);

  std::string bytes;
  EXPECT_EQ(Read(path, bytes), "");
  EXPECT_EQ(bytes, text);
  EXPECT_FALSE(ReadProtectedEntry(path, kEntry, "wrong", bytes, error));
  EXPECT_EQ(error, "压缩文件密码错误");
}

TEST_F(PasswordZipTest, TheTraditionalEncryptionOfTheZipCommandIsRead) {
  const std::string folder = folder_.File("");
  WriteFile(folder + "/" + kEntry, "[1,2,3]");
  // Changing into the folder first makes zip store the bare file name, which must equal kEntry for
  // the reader to accept it.
  const std::string command = "cd " + test::ShellQuote(folder) + " && zip -q -P " + kPassword + " old.zip " + kEntry;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string bytes;
  EXPECT_EQ(Read(folder + "/old.zip", bytes), "");
  EXPECT_EQ(bytes, "[1,2,3]");
}

TEST_F(PasswordZipTest, OtherShapesOfArchiveAreRefused) {
  const std::string folder = folder_.File("");
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* password;
    uint64_t cap;
    const char* error;
  };
  const std::string big(4096, 'x');
  // Each case differs from an acceptable archive in one respect: name, number of entries,
  // encryption or size. The oversized entry is 4096 bytes against a cap of 4095; a run of one
  // letter packs far smaller, so it is the unpacked size that counts.
  const std::vector<Case> cases = {
      {"climbs out", {{"../x", "[]"}}, kPassword, kMaxProtectedEntryBytes, "压缩文件中的文件名不符"},
      {"two entries", {{kEntry, "[]"}, {"b.dat", "[]"}}, kPassword, kMaxProtectedEntryBytes, "压缩文件须恰好含一个文件"},
      {"plain", {{kEntry, "[]"}}, nullptr, kMaxProtectedEntryBytes, "压缩文件未加密"},
      {"oversized", {{kEntry, big}}, kPassword, 4095, "压缩文件过大"},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/case.zip";
    std::remove(path.c_str());
    WriteRawZip(path, c.entries, c.password);
    std::string bytes = "kept?";
    EXPECT_EQ(Read(path, bytes, c.cap), c.error) << c.label;
  }
  // Begins with the two letters of a zip signature but has no archive structure behind them.
  WriteFile(folder + "/junk.zip", "PK not really");
  std::string bytes;
  EXPECT_EQ(Read(folder + "/junk.zip", bytes), "不是有效的压缩文件");
}

}  // namespace
}  // namespace office
