/*
 * Takes UpgradeDatabase from an encrypted file through to the database, and checks the error text
 * and what remains in the temporary folder. The fixture lends its own connection to the shared
 * test host, where the upgrade finds it. Store encrypts the XML under a chosen key while site_
 * keeps kUpgradeKey, so another key makes decryption fail.
 */
#include "pellidor/upgrade/upgrade_database.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/db_mechanism.h"
#include "host/file_cipher.h"
#include "pellidor/shell/tests/portal_test_host.h"
#include "rtl/private_file_builder.h"
#include "rtl/tests/test_files.h"

namespace pellidor {
namespace {

constexpr char kUpgradeKey[] = "WavePLMN";

class UpgradeFileTest : public ::testing::Test {
protected:
  UpgradeFileTest() {
    rtl::PrivateFileBuilder(folder_.File("Data.db")).Publish();
    database_ = rtl::MakeCom<host::DBMechanism>("MIREXMainCon", folder_.File("Data.db"), "upgrade-file-key");
    database_->ExecSQL("create table sb_xtcsb (djxh text not null, key text not null, value text, primary key (djxh, key))");
    host_.platform->connection = database_;
    // TEMP is named but not created: the run has to make it, which lets the first test check its
    // mode.
    site_ = {folder_.File("DBUpgrade.dat"), folder_.File("TEMP"), kUpgradeKey};
  }
  // The host outlives the test, so the connection is taken out before the members, the temporary
  // folder among them, are destroyed.
  ~UpgradeFileTest() override { host_.platform->connection.Reset(); }

  // The plain copy lies outside the site's temporary folder and is deleted, so TempListing cannot
  // mistake it for something the run left.
  void Store(const std::string& xml, const std::string& key = kUpgradeKey) {
    std::ofstream(folder_.File("plain.xml")) << xml;
    host::EncryptFileTo(folder_.File("plain.xml"), site_.upgradeFile, key);
    std::filesystem::remove(folder_.File("plain.xml"));
  }
  // What the run left in its temporary folder.
  std::string TempListing() const {
    std::string names;
    // A run that stops before making the folder has left nothing either, as when the upgrade file
    // is missing.
    if (!std::filesystem::exists(site_.tempFolder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(site_.tempFolder)) names += entry.path().filename().string() + " ";
    return names;
  }

  pellidor::testing::PortalTestHost& host_ = pellidor::testing::ThePortalTestHost();
  rtl::testing::TempFolder folder_;
  rtl::ComPtr<host::DBMechanism> database_;
  UpgradeSite site_;
};

TEST_F(UpgradeFileTest, StoredFileUpgradesAndLeavesNoDecryptedCopy) {
  Store("<r><u version='1.2'><s>insert into sb_xtcsb values ('x', 'y', 'z')</s></u></r>");
  std::string error;
  EXPECT_TRUE(UpgradeDatabase(site_, error)) << error;
  EXPECT_EQ(TempListing(), "");
  struct stat info {};
  ASSERT_EQ(::stat(site_.tempFolder.c_str(), &info), 0);
  // The mask strips the file type bits. The folder must be open to its owner alone, because
  // decrypted statements pass through it.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

struct BadUpgradeFileCase {
  const char* name;
  const char* xml;  // null: no file at all
  const char* key;
  const char* error;  // null: the parser's own text
  friend void PrintTo(const BadUpgradeFileCase& c, std::ostream* out) { *out << c.name; }
};

// Adds the parameter to the existing fixture, so the cases share its database and site.
class BadUpgradeFileTest : public UpgradeFileTest, public ::testing::WithParamInterface<BadUpgradeFileCase> {};

TEST_P(BadUpgradeFileTest, FailsWithItsTextAndLeavesNothingBehind) {
  const BadUpgradeFileCase& c = GetParam();
  if (c.xml != nullptr) Store(c.xml, c.key);
  std::string error;
  EXPECT_FALSE(UpgradeDatabase(site_, error));
  if (c.error != nullptr) {
    EXPECT_EQ(error, c.error);
  } else {
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(TempListing(), "");
}

// The cases stop one stage later each time: at the file check, in decryption, in the parser and in
// a statement. WrongKey uses valid XML without entries, which would succeed under the right key,
// so its failure comes from the key alone.
INSTANTIATE_TEST_SUITE_P(
    Files, BadUpgradeFileTest,
    ::testing::Values(BadUpgradeFileCase{"Missing", nullptr, kUpgradeKey, "缺少数据库升级配置文件"},
                      BadUpgradeFileCase{"WrongKey", "<r/>", "OtherKey", "界面数据库升级配置文件失败"},
                      BadUpgradeFileCase{"NotXml", "not xml", kUpgradeKey, nullptr},
                      BadUpgradeFileCase{"RefusedStatement", "<r><u version='9'><s>drop table nothing</s></u></r>",
                                         kUpgradeKey, "数据库升级异常"}),
    [](const ::testing::TestParamInfo<BadUpgradeFileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pellidor
