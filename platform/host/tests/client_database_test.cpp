// The client database: made from the template's client tables, opened by the named connection before
// any company is current, with the selected company's file attached after a switch.

#include "host/client_database.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "host/host_state.h"
#include "host/platform_manager.h"
#include "host_test_support.h"
#include "rtl/json_parse.h"

namespace host {
namespace {

using testing::HostFolder;
using testing::RunCommand;
using testing::ShellQuote;

class ClientDatabaseTest : public ::testing::Test {
protected:
  ClientDatabaseTest() {
    const std::string schema =
        "CREATE TABLE KJYWRXXB (DJXH TEXT, KJYWRBM TEXT); CREATE TABLE CZYXXB (MM TEXT);"
        "CREATE TABLE sb_dwcbjgxxb (djxh TEXT, dwsbbm TEXT); CREATE INDEX dwbh ON sb_dwcbjgxxb (djxh);"
        "CREATE TABLE sb_fzxxb (ID INTEGER);";
    EXPECT_EQ(RunCommand("sqlcipher " + ShellQuote(Template()) + " " + ShellQuote(schema)).exitCode, 0);
    company_ = folder_.Config().djxh;
    folder_.Config().djxh.clear();  // no company is current at start
  }

  std::string Template() const { return folder_.Path("Data_template.db"); }
  std::string ClientFile() { return ClientDatabaseFile(folder_.Config().SubAppFolder(folder_.Config().subAppCode)); }
  // The schema the sqlcipher shell reads from the file with the key: an independent reader.
  std::string SchemaOf(const std::string& file) { return Sql(file, "SELECT type || ':' || name FROM sqlite_master ORDER BY name;"); }
  std::string Sql(const std::string& file, const std::string& sql) {
    auto run = RunCommand("sqlcipher " + ShellQuote(file) + " " +
                          ShellQuote("PRAGMA key='" + folder_.Config().databaseKey + "'; " + sql) + " | grep -v '^ok$'");
    return run.output;
  }
  rtl::ComPtr<IDBMechanism> Connection(PlatformManager& platform) {
    rtl::ComPtr<IDBMechanism> db;
    platform.GetDBMechanism(kMirexConnection, db);
    return db;
  }

  HostFolder folder_;
  std::string company_;
};

TEST_F(ClientDatabaseTest, HoldsOnlyTheClientTablesOfTheTemplate) {
  ASSERT_TRUE(CreateClientDatabase(Template(), ClientFile(), folder_.Config().databaseKey));
  EXPECT_EQ(SchemaOf(ClientFile()), "table:CZYXXB\ntable:KJYWRXXB\nindex:dwbh\ntable:sb_dwcbjgxxb\n");
  struct stat info {};
  ASSERT_EQ(::stat(ClientFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // An existing one is kept.
  EXPECT_FALSE(CreateClientDatabase(Template(), ClientFile(), folder_.Config().databaseKey));
  EXPECT_THROW(CreateClientDatabase(Template(), ClientFile() + "2", ""), EDatabaseError);
  EXPECT_THROW(CreateClientDatabase(folder_.Path("missing.db"), ClientFile() + "2", "k"), EDatabaseError);
  EXPECT_FALSE(std::filesystem::exists(ClientFile() + "2"));
}

TEST_F(ClientDatabaseTest, TheStoredCompaniesReadTheSameBeforeAndAfterACompanyIsSelected) {
  auto platform = rtl::MakeCom<PlatformManager>(folder_.Config());
  EXPECT_EQ(Connection(*platform), nullptr);  // neither a company nor a client database
  ASSERT_TRUE(CreateClientDatabase(Template(), ClientFile(), folder_.Config().databaseKey));
  auto db = Connection(*platform);
  ASSERT_NE(db, nullptr);
  db->ExecSQLParams("INSERT INTO KJYWRXXB (DJXH, KJYWRBM) VALUES (?, ?)", {company_, "91440300MA5FXK7Q2B"});
  EXPECT_THROW(db->ExecSQL("INSERT INTO sb_fzxxb (ID) VALUES (1)"), EDatabaseError);  // no company's tables yet

  platform->LoadHostCompanies(rtl::ParseJson(
      R"({"hostOperators":[{"loginName":"admin","companies":[{"djxh":")" + company_ +
      R"(","nsrsbh":"91440300MA5FXK7Q2B","nsrmc":"深圳市南山区云帆科技有限公司"}]}]})"));
  std::string id;
  platform->FindHostCompany("91440300MA5FXK7Q2B", id);
  ASSERT_FALSE(id.empty());
  // The company's file, made from the template, has the company's own tables.
  Sql(folder_.Config().DatabaseFile(company_), "CREATE TABLE sb_fzxxb (ID INTEGER);");
  platform->PrepareCompanyChange(0);
  EXPECT_FALSE(db->Connected());
  platform->SelectHostCompany(id, nullptr);
  EXPECT_EQ(platform->CurrentHostCompany().djxh, company_);
  EXPECT_EQ(HostState::Instance().CurrentCompany().nsrmc, "深圳市南山区云帆科技有限公司");
  // The views ask the platform for the current company's taxpayer id and name.
  std::string nsrsbh, nsrmc;
  platform->GetNsrsbh(nsrsbh);
  platform->GetNsrmc(nsrmc);
  EXPECT_EQ(nsrsbh, "91440300MA5FXK7Q2B");
  EXPECT_EQ(nsrmc, "深圳市南山区云帆科技有限公司");
  std::string file;
  db->GetDatabaseFile(file);
  EXPECT_EQ(file, folder_.Config().DatabaseFile(company_));
  // The company's own tables are its file's; the stored companies still the client database's.
  db->ExecSQL("INSERT INTO sb_fzxxb (ID) VALUES (7)");
  rtl::ComPtr<IDataSet> rows;
  ASSERT_TRUE(db->OpenQuery("SELECT count(*) AS N FROM KJYWRXXB", rows));
  EXPECT_EQ(rows->GetRecordCount(), 1);
  EXPECT_EQ(Sql(file, "SELECT ID FROM sb_fzxxb;"), "7\n");
  EXPECT_NE(SchemaOf(ClientFile()).find("table:KJYWRXXB"), std::string::npos);

  // An unknown company selects none, and the connection leaves the company's file.
  platform->SelectHostCompany("no such id", nullptr);
  EXPECT_EQ(platform->CurrentHostCompany().id, "");
  db->GetDatabaseFile(file);
  EXPECT_EQ(file, "");
}

// The resolved client database is looked for again each time the connection opens: a file removed under
// an open connection ends neither the connection nor its transaction, and the next opening notices it.
TEST_F(ClientDatabaseTest, TheClientDatabaseIsLookedForWhenTheConnectionOpens) {
  ASSERT_TRUE(CreateClientDatabase(Template(), ClientFile(), folder_.Config().databaseKey));
  auto platform = rtl::MakeCom<PlatformManager>(folder_.Config());
  auto db = Connection(*platform);
  ASSERT_NE(db, nullptr);
  db->BeginTransaction();
  db->ExecSQLParams("INSERT INTO KJYWRXXB (DJXH, KJYWRBM) VALUES (?, ?)", {company_, "A"});
  std::filesystem::remove(ClientFile());
  EXPECT_EQ(Connection(*platform), db);
  db->ExecSQLParams("INSERT INTO KJYWRXXB (DJXH, KJYWRBM) VALUES (?, ?)", {company_, "B"});
  db->CommitTransaction();
  db->Disconnect();
  EXPECT_EQ(Connection(*platform), nullptr);  // neither a company nor a client database now
}

// A company change never leaves the connection on the previous company's file: a company the host names
// no file for is not made current (neither by the host nor by what Tarvex reports), and a write to a
// company table then fails instead of landing in the previous company's file.
TEST_F(ClientDatabaseTest, ACompanyWithoutAUsableSerialNumberNeverWritesIntoThePreviousOne) {
  ASSERT_TRUE(CreateClientDatabase(Template(), ClientFile(), folder_.Config().databaseKey));
  const std::string fileA = folder_.Config().DatabaseFile(company_);
  Sql(fileA, "CREATE TABLE sb_fzxxb (ID INTEGER);");
  auto platform = rtl::MakeCom<PlatformManager>(folder_.Config());
  platform->LoadHostCompanies(rtl::ParseJson(
      R"({"hostOperators":[{"loginName":"admin","companies":[{"djxh":")" + company_ +
      R"(","nsrsbh":"91440300MA5FXK7Q2B"},{"djxh":"../x","nsrsbh":"91440300MA5DOTS01X"}]}]})"));
  // The client stored one taxpayer id under two serial numbers, and another not at all, before the host bound them.
  Connection(*platform)->ExecSQL("INSERT INTO KJYWRXXB (DJXH, KJYWRBM) VALUES ('101', '91440300MA5TWICE1X'), "
                                 "('102', '91440300MA5TWICE1X')");
  std::string userId, mobile, loginName, displayName, options, message;
  ASSERT_EQ(platform->FindPortalUser(userId, mobile, loginName, displayName, options), 0);
  auto hostId = [&](const std::string& nsrsbh) {
    std::string id;
    if (platform->BindPortalCompany(0, userId, nsrsbh, "", 0, id, message) != 0) ADD_FAILURE() << nsrsbh;
    return id;
  };
  const std::string idA = hostId("91440300MA5FXK7Q2B");
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"added during registration, stored under no serial number", hostId("91440300MA5REGIS1X")},
      {"stored under two serial numbers", hostId("91440300MA5TWICE1X")},
      {"missing from the host's list", "no such id"},
      {"serial number ../x", hostId("91440300MA5DOTS01X")},
      {"none selected after the change", std::nullopt},
  };
  for (const auto& [name, id] : cases) {
    platform->PrepareCompanyChange(0);
    platform->SelectHostCompany(idA, nullptr);
    ASSERT_EQ(platform->CurrentHostCompany().djxh, company_) << name;
    Connection(*platform)->ExecSQL("INSERT INTO sb_fzxxb (ID) VALUES (1)");
    platform->PrepareCompanyChange(0);
    if (id) platform->SelectHostCompany(*id, nullptr);
    EXPECT_EQ(platform->CurrentHostCompany().id, "") << name;
    EXPECT_EQ(HostState::Instance().CurrentCompany().id, "") << name;
    auto db = Connection(*platform);
    ASSERT_NE(db, nullptr) << name;  // the stored companies stay readable
    EXPECT_THROW(db->ExecSQL("INSERT INTO sb_fzxxb (ID) VALUES (2)"), EDatabaseError) << name;
    EXPECT_EQ(Sql(fileA, "SELECT count(*) FROM sb_fzxxb WHERE ID = 2;"), "0\n") << name;
  }
  EXPECT_EQ(Sql(fileA, "SELECT count(*) FROM sb_fzxxb;"), "5\n");
}

// The host's record of a company the client stored before binding it carries the stored serial number:
// selecting it opens that company's file, and the host and Tarvex name the same serial number.
TEST_F(ClientDatabaseTest, ACompanyBoundAfterTheClientStoredItOpensItsOwnFile) {
  ASSERT_TRUE(CreateClientDatabase(Template(), ClientFile(), folder_.Config().databaseKey));
  const std::string file = folder_.Config().DatabaseFile(company_);
  Sql(file, "CREATE TABLE sb_fzxxb (ID INTEGER);");
  auto platform = rtl::MakeCom<PlatformManager>(folder_.Config());
  Connection(*platform)->ExecSQLParams("INSERT INTO KJYWRXXB (DJXH, KJYWRBM) VALUES (?, ?)", {company_, "91440300MA5FXK7Q2B"});
  std::string userId, options, id, message;
  ASSERT_EQ(platform->CreatePortalUser("18888888888", 0, "超级管理员", "admin", 0, "", userId, options), 0);
  ASSERT_EQ(platform->BindPortalCompany(0, userId, "91440300MA5FXK7Q2B", "云帆科技", 0, id, message), 0);
  platform->PrepareCompanyChange(0);
  platform->SelectHostCompany(id, nullptr);
  EXPECT_EQ(platform->CurrentHostCompany().djxh, company_);
  EXPECT_EQ(HostState::Instance().CurrentCompany().djxh, company_);
  Connection(*platform)->ExecSQL("INSERT INTO sb_fzxxb (ID) VALUES (3)");
  EXPECT_EQ(Sql(file, "SELECT ID FROM sb_fzxxb;"), "3\n");
}

TEST_F(ClientDatabaseTest, ABadOperatorListIsRefused) {
  auto platform = rtl::MakeCom<PlatformManager>(folder_.Config());
  for (const char* text : {R"({"hostOperators":{}})", R"({"hostOperators":[1]})",
                           R"({"hostOperators":[{"loginName":1}]})", R"({"hostOperators":[{"companies":[{"djxh":2}]}]})"}) {
    EXPECT_THROW(platform->LoadHostCompanies(rtl::ParseJson(text)), rtl::Exception) << text;
  }
  platform->LoadHostCompanies(rtl::ParseJson(R"({"other":1})"));
}

}  // namespace
}  // namespace host
