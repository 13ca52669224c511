/*
 * Checks the hall edition's switch, which is read from an ini file, and the clearing of a whole
 * company database. SetUp fills several tables, ClearData runs through the service or the DAO, and
 * row counts taken over separate connections show what it did. Clearing is all or nothing: it
 * empties the tables together, or leaves them as they were and gives a message.
 */
#include <gtest/gtest.h>

#include "carravel/data/hall_dao.h"
#include "carravel/data/hall_service.h"
#include "carravel/data/tests/company_db_fixture.h"
#include "host/sqlite_connection.h"
#include "rtl/tests/test_files.h"

namespace {

using carravel::testing::TestHost;
using Rows = std::vector<std::vector<host::SqlValue>>;

class HallTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestHost& host = TestHost::Instance();
    // The service gets its DAO from the library by this IID, so the maker must be there before
    // ClearData is called.
    host.Library().makers[common::IHallDAO::IID.ToString()] = [] {
      return rtl::ComPtr<rtl::IInterface>(static_cast<common::IHallDAO*>(new carravel::THallDAO()));
    };
    file_ = host.NewCompany();
    // Rows of two companies, so a clearing limited to one of them would leave something to count.
    Exec("INSERT INTO KJYWRXXB (DJXH, KJYWRMC) VALUES ('100', '甲'), ('200', '乙')");
    Exec("INSERT INTO sb_fzxxb (djxh, name) VALUES ('100', 'g1'), ('100', 'g2')");
    Exec("INSERT INTO sb_dwcbjgxxb (djxh, dwsbbm) VALUES ('100', 'U1')");
  }

  std::shared_ptr<host::SqliteConnection> Direct() {
    return host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey());
  }
  void Exec(const std::string& sql) { Direct()->Execute(sql); }
  Rows Query(const std::string& sql) { return Direct()->Query(sql).rows; }
  // Every user table with its row count, read past the object under test.
  Rows Counts() {
    Rows counts;
    // SQLite's internal tables are left out: sqlite_sequence keeps its rows on purpose.
    for (const auto& table : Query("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                                   "ORDER BY name")) {
      counts.push_back(
          {table[0], Query("SELECT count(*) FROM \"" + table[0].Text() + "\"").at(0).at(0)});
    }
    return counts;
  }
  std::vector<common::testing::LogLine>& Log() { return TestHost::Instance().Library().debugger->lines; }

  std::string file_;
};

TEST_F(HallTest, HallEditionFollowsTheStaticParameter) {
  rtl::testing::TempFolder folder;
  std::string settings = folder.Path() + "/static.ini";
  host::HostState::Instance().SetStaticParamsFile(settings);
  auto service = rtl::MakeCom<carravel::THallService>();
  EXPECT_FALSE(service->IsHallVer());  // no file
  // Only "1" turns the edition on. One service object sees each rewritten file, so the value must
  // be read again on every call.
  for (auto [value, hall] : {std::pair{"0", false}, {"1", true}, {"2", false}, {"yes", false}}) {
    rtl::testing::WriteBytes(settings, std::string("[StaticInfo]\nIsHallVer=") + value + "\n");
    EXPECT_EQ(service->IsHallVer(), hall) << value;
  }
  // The path belongs to the shared host state and would otherwise reach later tests.
  host::HostState::Instance().SetStaticParamsFile("");
}

TEST_F(HallTest, ClearingEmptiesEveryTableAndKeepsTheCounters) {
  Rows sequence = Query("SELECT name, seq FROM sqlite_sequence WHERE name = 'sb_fzxxb'");
  ASSERT_EQ(sequence, (Rows{{"sb_fzxxb", 2}}));
  std::string error = "stale";
  ASSERT_TRUE(rtl::MakeCom<carravel::THallService>()->ClearData(error)) << error;
  EXPECT_EQ(error, "");
  for (const auto& count : Counts()) EXPECT_EQ(count[1], host::SqlValue(0)) << count[0].Text();
  // The counter stays at 2, so the next group gets id 3 and no id of a deleted group is used
  // again.
  EXPECT_EQ(Query("SELECT name, seq FROM sqlite_sequence WHERE name = 'sb_fzxxb'"), sequence);
  EXPECT_EQ(Log().back().text, "THallDAO.ClearData end");
  // Nothing left to clear is no failure either.
  EXPECT_TRUE(rtl::MakeCom<carravel::THallDAO>()->ClearData(error));
}

TEST_F(HallTest, FailingDeleteLeavesEveryTableAsItWas) {
  // sb_fzxxb sorts after KJYWRXXB in the schema, so some tables are emptied before the failure.
  Exec("CREATE TRIGGER keep_groups BEFORE DELETE ON sb_fzxxb BEGIN SELECT RAISE(ABORT, 'kept'); END");
  // Taken after the trigger is in place, as the state the failed clearing must return to.
  Rows before = Counts();
  std::string error;
  EXPECT_FALSE(rtl::MakeCom<carravel::THallDAO>()->ClearData(error));
  EXPECT_EQ(error, "清除失败。");
  EXPECT_EQ(Counts(), before);
  EXPECT_FALSE(TestHost::Instance().Connection()->InTransaction());
}

TEST_F(HallTest, AnotherOwnersTransactionIsNeitherUsedNorRolledBack) {
  rtl::ComPtr<host::IDBMechanism> connection = TestHost::Instance().Connection();
  connection->BeginTransaction();
  connection->ExecSQLParams("INSERT INTO KJYWRXXB (DJXH) VALUES (?)", {"300"});
  std::string error;
  // ClearData needs a transaction of its own, so it fails while another owner has one open.
  EXPECT_FALSE(rtl::MakeCom<carravel::THallDAO>()->ClearData(error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Log().back().text, "[THallDAO.ClearData]异常：" + error);
  EXPECT_TRUE(connection->InTransaction());
  connection->CommitTransaction();
  // Two rows from SetUp and the owner's third: nothing was cleared and the pending insert
  // survived.
  EXPECT_EQ(Query("SELECT count(*) FROM KJYWRXXB"), (Rows{{3}}));
}

TEST_F(HallTest, DamagedDatabaseGivesFalseAndTheMessage) {
  auto dao = rtl::MakeCom<carravel::THallDAO>();
  TestHost::Instance().Platform().CloseConnections();
  // These bytes carry no SQLite header, so the engine refuses the file as not a database.
  rtl::testing::WriteBytes(file_, std::string(4096, 'x'));
  std::string error;
  EXPECT_FALSE(dao->ClearData(error));
  EXPECT_EQ(error, carravel::testing::NotADatabaseError(file_));
  TestHost::Instance().Platform().CloseConnections();
}

}  // namespace
