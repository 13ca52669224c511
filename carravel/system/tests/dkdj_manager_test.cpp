// The withholding client's companies, read from an installation that the test lays out: the stored
// database configuration made by m7prep, Quenlor, the static configuration and an encrypted database.

#include "carravel/system/dkdj_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>

// Must stand before the header, which declares sqlite3_key only when this macro is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "carravel/system/tests/kjywr_fixture.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "win/path.h"
#include "win/registry.h"

namespace {

namespace fs = std::filesystem;
using namespace carravel::testing;

// The key of the client's stored configuration, as the client ships it.
constexpr char kConfigKey[] = "QrvoTM72BASKET";
// Holds ";" and "=", the usual separators of connection settings, so the password has to survive
// as one value. The same text stands in the configuration that Install() stores; if the two
// differ, the database does not open.
constexpr char kDatabaseKey[] = "pw;1=x";

// Each company covers one rule. D3 is marked '0' in KJYWRXXBMFB and is never listed. D1 has wage
// rows (SB0603) for March and April and a later SB0101 row whose 99 must not be taken for the head
// count. D2 and D4 declared one second apart at the start of March, on either side of the
// three-month limit. DJRQ has no declared type, so it can hold a text in one row and the number 0
// in the others.
constexpr char kTables[] = R"(
CREATE TABLE KJYWRXXB (KJYWRID INTEGER, KJYWRBM TEXT, KJYWRMC TEXT, DJXH TEXT, ZGSWJG TEXT, ZGSWJGMC TEXT,
  CWFZR TEXT, FRDB TEXT, DZ TEXT, YZBM TEXT, DH TEXT, DZXX TEXT, DJZCLX TEXT, JJLXMC TEXT, HY TEXT, HYMC TEXT,
  ZGSWSKFJ_DM TEXT, ZGSWSKFJ_MC TEXT, KZZTDJLX_DM TEXT, KZZTDJLX_MC TEXT, DJRQ, JDXZDM TEXT);
CREATE TABLE KJYWRXXBMFB (KJYWRID INTEGER, KJYWRBM TEXT, YXBZ TEXT);
CREATE TABLE SBZB (KJYWRID INTEGER, SBSJ TEXT, SDYF TEXT, NSRS INTEGER, SJYNSE REAL, SBBZ INTEGER, BBLB TEXT);
INSERT INTO KJYWRXXB VALUES (1, '91440300abc', '甲公司', 'D1', '14403000000', '深圳局', '财', '法', '地址', '518000',
  '0755', 'a@b', '110', '国有', '6510', '软件', '14403010000', '分局', '1110', '单位', '2019-05-06 07:08:09', 'J1');
INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, DJXH, ZGSWJG, DJRQ) VALUES (2, 'B2', 'D2', '14401000000', 0);
INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, DJXH, ZGSWJG, DJRQ) VALUES (3, 'B3', 'D3', '14401000000', 0);
INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, DJXH, ZGSWJG, DJRQ) VALUES (4, 'B4', 'D4', '13502000000', 0);
INSERT INTO KJYWRXXBMFB VALUES (1, '91440300abc', '1'), (2, 'B2', '1'), (3, 'B3', '0'), (4, 'B4', '1');
INSERT INTO SBZB VALUES (1, '2026-04-10 10:00:00', '202604', 12, 345.5, 2, 'SB0603'),
  (1, '2026-03-10 10:00:00', '202603', 11, 300, 2, 'SB0603'),
  (1, '2026-05-02 08:00:00', '202605', 99, 1, 2, 'SB0101'),
  (2, '2026-03-01 00:00:01', '202504', 5, 5, 2, 'SB0603'),
  (4, '2026-03-01 00:00:02', '202605', 7, 8, 1, 'SB0603');
)";

// Runs SQL on the encrypted database and creates the file if it is missing, so it serves both to
// build the database and to damage it later.
void Execute(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  // The key has to be set before the first statement. The call does not verify the key; a wrong
  // one shows only when the database is read.
  ASSERT_EQ(sqlite3_key(db, kDatabaseKey, static_cast<int>(std::strlen(kDatabaseKey))), SQLITE_OK);
  char* message = nullptr;
  // The message stays null on success, and streaming a null char pointer is not allowed, hence the
  // choice of an empty text.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

class DKDJTest : public KjywrServiceTest {
protected:
  DKDJTest() {
    // Registry and temporary folder are redirected into the test's own folder. The machine's
    // settings stay untouched, and files left behind in the temporary folder can be detected.
    win::SetRegistryFile(folder_.FullPath("registry"));
    win::SetTempPath(folder_.FullPath("tmp") + "/");
    fs::create_directories(folder_.FullPath("tmp"));
    install_ = folder_.FullPath("client") + "/";
    Install();
  }

  // The client's installation: Quenlor, the static and the stored database configuration, the database.
  void Install() {
    fs::create_directories(install_ + "AppModules/NUVKHD/Data");
    // copy_file throws if the target exists, so Install() needs a folder without an earlier
    // installation.
    fs::copy_file(fs::path(M7_BIN_DIR) / "libquenlor.so", install_ + "libquenlor.so");
    folder_.Write("client/AppComs/Main/JexStatic.cfg", "[StaticInfo]\r\nareaCode=44\r\nInnerVerType=2\r\n");
    // The database path is relative and uses a backslash. It has to resolve against
    // AppModules/NUVKHD, where the next step puts the file.
    StoreConfig(R"(<DBConfig><Connection Name="NUVKHDMainCon" Database="Data\NUVKHD.db" Password="pw;1=x"/></DBConfig>)");
    Execute(install_ + "AppModules/NUVKHD/Data/NUVKHD.db", kTables);
  }
  ~DKDJTest() override {
    // The redirections are global, so they are lifted before the folder they point to goes away
    // with the fixture.
    win::SetRegistryFile("");
    win::SetTempPath("");
  }

  // The configuration in the client's stored form, made by the preparation tool.
  void StoreConfig(const std::string& xml) {
    // The plain text is kept outside both the client's folder and the temporary folder, so it
    // cannot disturb the checks for leftover files.
    folder_.Write("plain.xml", xml);
    const std::string command = std::string(M7_BIN_DIR) + "/m7prep des-store-file --key " + kConfigKey + " " +
                                folder_.FullPath("plain.xml") + " " + install_ + "AppModules/NUVKHD/AppComs/DB/NUVKHDDB.dbc";
    // The target folder has to exist before the tool runs, as the tool is only told the file name
    // to write.
    fs::create_directories(install_ + "AppModules/NUVKHD/AppComs/DB");
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  nlohmann::json List(nlohmann::json options) {
    // The options come in by value, so adding the path does not change the caller's table row.
    options["dkdjPath"] = {{"path", install_}};
    return carravel::GetDKDJCompanyList(options);
  }
  std::vector<std::string> Djxhs(const nlohmann::json& result) {
    std::vector<std::string> djxhs;
    // An answer without "companyList" counts as an empty list, so a failed call shows up as a
    // plain mismatch in the comparison.
    for (const auto& company : result.value("companyList", nlohmann::json::array())) djxhs.push_back(company["djxh"]);
    return djxhs;
  }
  bool Logged(const std::string& text) {
    for (const auto& line : host_.library->debugger->lines) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The month filters count back from this moment, 15 May 2026, and the dates in the tables are
  // chosen to fit it. The clock is declared before the object that installs it, so it is destroyed
  // after it.
  rtl::VirtualClock clock_{rtl::EncodeDateTime(2026, 5, 15, 9, 0, 0, 0)};
  rtl::ScopedClock installed_{clock_};
  std::string install_;
};

TEST_F(DKDJTest, CompaniesAreListedByAreaAndByRecentDeclarations) {
  struct Row {
    const char* name;
    nlohmann::json options;
    std::vector<std::string> djxhs;
  };
  // The area comes from the digits after the first one of ZGSWJG: 14401000000 gives 4401, which
  // falls under 44. D1 has 4403 and is left out under 44, but found when 4403 is asked for. The
  // month filter goes by SBSJ: D4 has SDYF 202605 but declared in March, so it is missing from
  // this month, while D1 gets in through its SB0101 row of 2 May.
  const std::vector<Row> rows = {
      {"no filter", nlohmann::json::object(), {"D1", "D2", "D4"}},
      {"area of the static configuration", {{"filterAreaCode", true}}, {"D2"}},
      {"the city's own area", {{"filterAreaCode", true}, {"areaCode", "4403"}}, {"D1"}},
      {"area given, filter off", {{"areaCode", "35"}}, {"D1", "D2", "D4"}},
      {"declared in three months", {{"monthCount", "3"}}, {"D1", "D4"}},
      {"no number: this month", {{"monthCount", "x"}}, {"D1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Djxhs(List(row.options)), row.djxhs);
  }

  const nlohmann::json companies = List(nlohmann::json::object())["companyList"];
  // Stored as 91440300abc: the number is given in upper case.
  EXPECT_EQ(companies[0]["nsrsbh"], "91440300ABC");
  EXPECT_EQ(companies[0]["kjywrmc"], "甲公司");
  EXPECT_EQ(companies[0]["address"], "地址");
  EXPECT_EQ(companies[0]["lxdh"], "0755");
  EXPECT_EQ(companies[0]["jjlxmc"], "国有");
  EXPECT_EQ(companies[0]["zgswskfj_mc"], "分局");
  EXPECT_EQ(companies[0]["djrq"], "2019-05-06 07:08:09");
  // Comes from InnerVerType in the static configuration, not from the database.
  EXPECT_EQ(companies[0]["innerver"], 2);
  // The April wage row wins over March with its 11 and over the later SB0101 row with its 99. The
  // amount 345.5 is given as text with two decimals.
  EXPECT_EQ(companies[0]["nsrs"], "12");
  EXPECT_EQ(companies[0]["se"], "345.50");
  // No wage declaration of the last twelve months, no registration date.
  EXPECT_EQ(companies[1]["nsrs"], "0");
  EXPECT_EQ(companies[1]["se"], "0.00");
  EXPECT_EQ(companies[1]["djrq"], "");
  EXPECT_EQ(companies[1]["kjywrmc"], "");

  // The plain configuration never stays on disk.
  EXPECT_FALSE(fs::exists(install_ + "AppModules/NUVKHD/AppComs/DB/NUVKHDDB.xml"));
  EXPECT_TRUE(fs::is_empty(folder_.FullPath("tmp")));
}

TEST_F(DKDJTest, TheServiceOffersTheCompaniesOfTheRegisteredInstallation) {
  // The list starts with one entry to show that a failed call also empties it. At this point the
  // registry names no installation.
  common::TKjywrEntityList list = {common::TKjywrEntity{}};
  EXPECT_FALSE(service_->getDKDJData(list));
  EXPECT_TRUE(list.empty());
  // The path is registered without a closing slash, unlike install_, so the service has to cope
  // with its absence.
  ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, "SOFTWARE\\Kavrin\\22660100010000", "AppPath",
                                       folder_.FullPath("client")));
  ASSERT_TRUE(service_->getDKDJData(list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].DJXH, "D1");
  EXPECT_EQ(list[0].KJYWRBM, "91440300ABC");
  EXPECT_EQ(list[0].LXDZ, "地址");
  EXPECT_EQ(list[0].DZXX, "a@b");
  EXPECT_EQ(list[0].DJZCLX, "110");
  EXPECT_EQ(list[0].DJZCLXMC, "国有");
  EXPECT_EQ(list[0].HYDM, "6510");
  EXPECT_EQ(list[0].KZZTDJLXMC, "单位");
  EXPECT_EQ(list[0].XZQHDM, "4403");
  // The tables have no column of this name, so the field stays empty.
  EXPECT_EQ(list[0].NSRZTDM, "");
}

// A failure up to opening the database answers with an empty object; a failing query on an open
// database answers with an empty "companyList". Callers can tell the two apart, and the log line
// names the step that failed.
TEST_F(DKDJTest, ABrokenInstallationGivesAnEmptyAnswerAndALogLine) {
  struct Row {
    const char* name;
    std::function<void()> breakIt;
    nlohmann::json answer;
    std::string logged;
  };
  const std::string dbc = install_ + "AppModules/NUVKHD/AppComs/DB/NUVKHDDB.dbc";
  const std::vector<Row> rows = {
      {"no configuration", [&] { fs::remove(dbc); }, nlohmann::json::object(), "NUVKHDDB.dbc文件不存在"},
      {"wrong digest",
       [&] {
         std::string stored = rtl::testing::ReadBytes(dbc);
         // Flips a single bit of the stored file, which is enough for the configuration to be
         // refused.
         stored[40] ^= 1;
         rtl::testing::WriteBytes(dbc, stored);
       },
       nlohmann::json::object(), "InitSqlite初始化失败！"},
      {"no database manager", [&] { fs::remove(install_ + "libquenlor.so"); }, nlohmann::json::object(),
       "Quenlor.dll文件不存在"},
      {"no connection of the name", [&] { StoreConfig("<DBConfig/>"); }, nlohmann::json::object(),
       "IDBMechanism创建失败！"},
      {"not a configuration", [&] { StoreConfig("plain text"); }, nlohmann::json::object(), "调用LoadDBConfig失败！"},
      {"wrong database key",
       [&] { StoreConfig(R"(<DBConfig><Connection Name="NUVKHDMainCon" Database="Data\NUVKHD.db" Password="no"/></DBConfig>)"); },
       nlohmann::json::object(), "InitSqlite初始化失败！"},
      {"tables missing", [&] { Execute(install_ + "AppModules/NUVKHD/Data/NUVKHD.db", "DROP TABLE KJYWRXXBMFB;"); },
       {{"companyList", nlohmann::json::array()}}, "查询企业列表数据库操作失败！"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Two rows expect the same log text, so a line left from an earlier row could satisfy a later
    // one.
    host_.library->debugger->lines.clear();
    // Each row starts from a fresh installation, so only its own damage counts. Install() could
    // not run over the old one: the library copy would throw and the tables would already exist.
    fs::remove_all(install_);
    Install();
    row.breakIt();
    EXPECT_EQ(List(nlohmann::json::object()), row.answer);
    EXPECT_TRUE(Logged(row.logged));
  }
}

}  // namespace
