#include "carravel/data/company_database.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "carravel/data/tests/company_db_fixture.h"
#include "host/tests/host_test_support.h"
#include "common/host_window.h"
#include "host/sqlite_connection.h"
#include "rtl/ini_file.h"
#include "rtl/tests/child_process.h"
#include "rtl/tests/await_file.h"
#include "rtl/tests/test_files.h"

namespace {

using carravel::testing::TemplateFile;
using host::testing::RunCommand;
using host::testing::ShellQuote;

std::string SqlLiteral(const std::string& text) {
  std::string literal = "'";
  for (char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
  return literal + "'";
}

// Runs SQL on the file with the sqlcipher command-line shell, keyed with key.
host::testing::CommandResult Sqlcipher(const std::string& file, const std::string& key, const std::string& sql) {
  std::string script = "PRAGMA key = " + SqlLiteral(key) + ";\n" + sql;
  return RunCommand("printf '%s\\n' " + ShellQuote(script) + " | sqlcipher -batch " + ShellQuote(file));
}

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(CompanyDatabaseTest, KeyIsTheHostsKey) {
  // Every program that opens a company file must use one key: the plug-in's setting and the host's.
  std::string source = std::string(M7_SOURCE_DIR) + "/resources/config/";
  EXPECT_EQ(carravel::ReadCompanyDatabaseKey(source + "carravel.ini"),
            rtl::IniFile(source + "host.ini").ReadString("Database", "Key", "none"));
  EXPECT_EQ(carravel::CompanyDatabaseKey(), carravel::ReadCompanyDatabaseKey(source + "carravel.ini"));
  // The plug-in's copy beside it holds the key: only the owner reads it.
  EXPECT_EQ(ModeOf(std::string(M7_BIN_DIR) + "/" + carravel::kCarravelSettingsFile), 0600u);
}

TEST(CompanyDatabaseTest, MissingKeySettingIsReported) {
  rtl::testing::TempFolder folder;
  EXPECT_THROW(carravel::ReadCompanyDatabaseKey(folder.File("none.ini")), carravel::ECompanyDatabase);
  rtl::testing::WriteBytes(folder.File("empty.ini"), "[Database]\nKey=\n");
  EXPECT_THROW(carravel::ReadCompanyDatabaseKey(folder.File("empty.ini")), carravel::ECompanyDatabase);
}

TEST(CompanyDatabaseTest, NewCompanyFileHasTheSchemaAndNeedsTheKey) {
  rtl::testing::TempFolder folder;
  std::string file = folder.File("Data/Data_1.db");
  const std::string key = "k'ey; with quote";
  carravel::CreateCompanyDatabase(TemplateFile(), file, key);

  // Independently: the shell reads the tables with the key ...
  auto keyed = Sqlcipher(file, key, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name;");
  ASSERT_EQ(keyed.exitCode, 0) << keyed.output;
  EXPECT_EQ(keyed.output, "CZYXXB\nKJYWRXXB\nTZGGXXB\nsb_dwcbjgxxb\nsb_dwjfwgldj\nsb_dwtfsqb\nsb_fzxxb\nsb_xtcsb\n");
  // ... and neither the plain shell nor a wrong key can.
  auto plain = RunCommand("sqlite3 " + ShellQuote(file) + " 'SELECT count(*) FROM sqlite_master'");
  EXPECT_TRUE(host::testing::ShellReadNothing(plain)) << plain.output;
  auto wrong = Sqlcipher(file, "another key", "SELECT count(*) FROM sqlite_master;");
  EXPECT_TRUE(host::testing::ShellReadNothing(wrong)) << wrong.output;
  // Nothing but the file itself is left in its folder.
  EXPECT_EQ(std::filesystem::directory_iterator(folder.File("Data"))->path().filename(), "Data_1.db");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("Data")), {}), 1);
}

TEST(CompanyDatabaseTest, ExistingFileOrMissingTemplateIsRefused) {
  rtl::testing::TempFolder folder;
  std::string file = folder.File("Data_1.db");
  rtl::testing::WriteBytes(file, "company data");
  EXPECT_THROW(carravel::CreateCompanyDatabase(TemplateFile(), file, "k"), carravel::ECompanyDatabase);
  EXPECT_EQ(rtl::testing::ReadBytes(file), "company data");
  EXPECT_THROW(carravel::CreateCompanyDatabase(folder.File("none.db"), folder.File("Data_2.db"), "k"),
               carravel::ECompanyDatabase);
  EXPECT_FALSE(std::filesystem::exists(folder.File("Data_2.db")));
}

TEST(CompanyDatabaseTest, OnlyTheOwnerReadsTheFileAndItsFolder) {
  rtl::testing::TempFolder folder;
  std::string file = folder.File("Data/Data_1.db");
  carravel::CreateCompanyDatabase(TemplateFile(), file, "k");
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(folder.File("Data")), 0700u);
  // The journal of a later write takes the file's mode.
  auto connection = host::SqliteConnection::Open(file, "k");
  connection->Execute("BEGIN IMMEDIATE");
  connection->Execute("INSERT INTO KJYWRXXB (DJXH) VALUES ('1')");
  EXPECT_EQ(ModeOf(file + "-journal"), 0600u);
  connection->Commit();
}

TEST(CompanyDatabaseTest, EmptyKeyIsRefusedAndNothingIsWritten) {
  rtl::testing::TempFolder folder;
  EXPECT_THROW(carravel::CreateCompanyDatabase(TemplateFile(), folder.File("Data_1.db"), ""),
               carravel::ECompanyDatabase);
  EXPECT_EQ(folder.Listing(), "");
}

// Two processes create the same company file at once: one succeeds, the other is told the file exists,
// and the file that a writer may already use is never replaced.
TEST(CompanyDatabaseTest, RacingCreationsMakeTheFileOnce) {
  rtl::testing::TempFolder folder;
  for (int round = 0; round < 3; ++round) {
    std::string file = folder.File("Data/Data_" + std::to_string(round) + ".db");
    rtl::testing::ProcessSignal start;
    auto create = [&] {
      if (!start.Await()) return false;
      carravel::CreateCompanyDatabase(TemplateFile(), file, "k");
      return true;
    };
    rtl::testing::ChildProcess first(create);
    rtl::testing::ChildProcess second(create);
    start.Raise(2);
    int created = (first.Wait() == 0) + (second.Wait() == 0);
    EXPECT_EQ(created, 1) << "round " << round;
    EXPECT_EQ(host::SqliteConnection::Open(file, "k")->Query("SELECT count(*) FROM KJYWRXXB").rows.at(0).at(0),
              host::SqlValue(0));
  }
}

// A creation killed half-way leaves its temporary file and journal; the next creation in the folder
// removes them, and no half-made file ever carries a company's name.
TEST(CompanyDatabaseTest, KilledCreationIsCleanedUpByTheNext) {
  rtl::testing::TempFolder folder;
  std::string data = folder.File("Data");
  rtl::testing::ChildProcess creator([&] {
    for (int i = 0;; ++i) carravel::CreateCompanyDatabase(TemplateFile(), data + "/Data_" + std::to_string(i) + ".db", "k");
    return true;
  });
  auto building = [&] {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(data, ignored)) {
      if (!entry.path().filename().string().ends_with(".db")) return true;  // a file being built
    }
    return false;
  };
  // The creator is always building something: seen at one of the entries it makes, once its folder is there.
  rtl::testing::AwaitFile(data);
  rtl::testing::AwaitInFolder(data, building);
  creator.Kill();
  creator.Wait();
  ASSERT_TRUE(building()) << "the creator was never caught building";

  carravel::CreateCompanyDatabase(TemplateFile(), data + "/Data_next.db", "k");
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.starts_with("Data_") && name.ends_with(".db")) << name;
    // Every file under a company's name is whole.
    EXPECT_NO_THROW(host::SqliteConnection::Open(entry.path().string(), "k")->Query("SELECT count(*) FROM CZYXXB"))
        << name;
  }
}

TEST(CompanyDatabaseTest, ConnectionNameFollowsTheSubApplicationCode) {
  auto& state = host::HostState::Instance();
  state.SetCurSubAppCode("M8");
  EXPECT_EQ(carravel::GetDBConnectionName(), "VORINMainCon");
  state.SetCurSubAppCode("M7");
  EXPECT_EQ(carravel::GetDBConnectionName(), "MIREXMainCon");
  // The record of the sub-application that holds this module wins over the current one.
  state.SubApps().Add(host::SubAppInfo{"M9", "/tmp/", {common::GetModuleFileNameStr()}});
  EXPECT_EQ(carravel::GetSubAppCode(), "M9");
  EXPECT_EQ(carravel::GetDBConnectionName(), "VORINMainCon");
  state.SubApps().Clear();

  EXPECT_EQ(carravel::ConnectionNameOf("M7"), "MIREXMainCon");
  EXPECT_EQ(carravel::ConnectionNameOf("m7"), "VORINMainCon");
  EXPECT_EQ(carravel::ConnectionNameOf("M8"), "VORINMainCon");
  EXPECT_EQ(carravel::ConnectionNameOf(""), "VORINMainCon");
}

}  // namespace
