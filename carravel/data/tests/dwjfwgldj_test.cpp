/*
 * Checks the application pack against a SQLite company database: rows go in through
 * InsertApplications, come back through QueryApplications as a pack, and are changed through that
 * pack's UpdateReviewResults. Each test starts on a new company database. Stored values are read
 * back over a second connection, so the pack's own memory cannot hide a write that never reached
 * the table. The later tests use triggers that refuse chosen rows, to show what a failed write
 * leaves behind on its own and inside a transaction that someone else opened.
 */
#include <gtest/gtest.h>

#include "carravel/data/dwjfwgldj_pack.h"
#include "carravel/data/dwjfwgldj_table.h"
#include "carravel/data/tests/company_db_fixture.h"
#include "host/sqlite_connection.h"

namespace {

using carravel::testing::TestHost;
using common::TDwjfwgldjRecord;

// The validity flag yxbz keeps its default here, which queries accept; a test sets it to 0 to hide
// a row.
TDwjfwgldjRecord Application(std::string djxh, std::string dwbh, std::string sbjbjg, std::string sqdh, int tjzt) {
  TDwjfwgldjRecord record;
  record.djxh = std::move(djxh);
  record.dwbh = std::move(dwbh);
  record.sbjbjg = std::move(sbjbjg);
  record.sqdh = std::move(sqdh);
  record.tjzt = tjzt;
  record.nsrmc = "深圳市云帆科技有限公司";
  return record;
}

class DwjfwgldjTest : public ::testing::Test {
protected:
  // The path is kept so that ReviewOf can open the same file on its own.
  void SetUp() override { file_ = TestHost::Instance().NewCompany(); }

  // An empty djxh or an empty state list leaves that filter out. The check is an EXPECT because
  // ASSERT macros cannot be used in a function that returns a value.
  rtl::ComPtr<carravel::TDwjfwgldjDAOImp> Load(const std::string& djxh = "", std::vector<int32_t> states = {}) {
    rtl::ComPtr<carravel::TDwjfwgldjDAOImp> pack;
    std::string error;
    EXPECT_TRUE(carravel::QueryApplications(djxh, states, pack, error)) << error;
    return pack;
  }
  // The review columns of the row, read past the objects under test.
  std::vector<host::SqlValue> ReviewOf(const std::string& sqdh) {
    auto rows = host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey())
                    ->Query("SELECT tjzt, sbyy, spzt, spyj FROM sb_dwjfwgldj WHERE sqdh = ?", {sqdh});
    // No match gives an empty vector rather than four empty values, so a missing row cannot pass
    // for one without a review.
    return rows.rows.empty() ? std::vector<host::SqlValue>{} : rows.rows[0];
  }

  std::string file_;
};

TEST_F(DwjfwgldjTest, ApplicationsRoundTripAndFilter) {
  TDwjfwgldjRecord full = Application("D1", "U1", "A1", "S1", 1);
  full.nsrsbh = "91440300MA5FXK7Q2B";
  full.zgswjgmc = "国家税务总局深圳市南山区税务局";
  full.lxdh = "0755-1";
  full.rrbj = 7;
  full.gldjsqb = "g";
  full.yyzz = "y";
  full.shbxdj = "s";
  full.sbyy = "r";
  full.spzt = "1";
  full.spyj = "o";
  full.tjsj = "2024-01-02 03:04:05";
  full.pplx = 2;
  full.shxyDm = "sh";
  full.lxrxm = "王五";
  full.sbjbjgMc = "社保局";
  full.lxdz = "addr";
  full.sbywxtbm = "x";
  full.nsrsbhMc = "n";
  // Shares djxh and state with the first row, so only its yxbz of 0 can keep it out of the
  // results.
  TDwjfwgldjRecord invalid = Application("D1", "U3", "A1", "S3", 1);
  invalid.yxbz = 0;
  std::string error;
  ASSERT_TRUE(carravel::InsertApplications({full, Application("D2", "U2", "A2", "S2", 2), invalid}, error)) << error;

  auto pack = Load("D1");
  ASSERT_EQ(pack->Count(), 1);
  TDwjfwgldjRecord read = full;
  read.id = pack->GetId();
  // The database assigns the id, so the test can only ask for a positive one.
  EXPECT_GT(read.id, 0);
  EXPECT_EQ(pack->GetNsrmc(), full.nsrmc);
  EXPECT_EQ(pack->GetLxrxm(), "王五");
  EXPECT_EQ(pack->GetRrbj(), 7);
  EXPECT_EQ(pack->GetPplx(), 2);
  EXPECT_EQ(pack->GetTjsj(), full.tjsj);
  EXPECT_EQ(pack->GetNsrsbhMc(), "n");
  EXPECT_EQ(Load("", {2})->Count(), 1);
  // States match as a set: S1 has 1 and S2 has 2. S3 has state 1 too but stays hidden, so the
  // count is 2 and not 3.
  EXPECT_EQ(Load("", {1, 2})->Count(), 2);
  EXPECT_EQ(Load("D1' OR '1'='1")->Count(), 0);  // a value is never SQL
}

TEST_F(DwjfwgldjTest, UnitsAndSubmittedApplications) {
  std::string error;
  ASSERT_TRUE(carravel::InsertApplications(
      {Application("D", "U1", "A1", "S1", 1), Application("D", "U1", "A2", "S2", 3), Application("D", "U2", "A1", "S3", 1)},
      error));
  auto pack = Load("D");
  EXPECT_EQ(pack->Count(), 3);
  EXPECT_TRUE(pack->UnitExists("U1"));
  // "U" begins both stored unit numbers; only a whole number may match.
  EXPECT_FALSE(pack->UnitExists("U"));
  // The locate key is dwbh and sbjbjg joined by an underscore, so "U1_A2" is the row of S2.
  EXPECT_TRUE(pack->Locate("U1_A2"));
  EXPECT_EQ(pack->GetSqdh(), "S2");
  // Only state 1 counts as submitted, which leaves out S2 with its state 3.
  const auto& submitted = pack->GetSubmittedList();
  ASSERT_EQ(submitted.size(), 2u);
  EXPECT_EQ(submitted[0].sqdh, "S1");
  EXPECT_EQ(submitted[1].sqdh, "S3");
  EXPECT_EQ(submitted[1].record->dwbh, "U2");
  // Building the list leaves the pack at its end, so the row located above is no longer current.
  // Call Locate again before using the getters.
  EXPECT_TRUE(pack->Eof());
  EXPECT_TRUE(Load("D", {3})->GetSubmittedList().empty());
}

TEST_F(DwjfwgldjTest, ReviewResultsAreStored) {
  std::string error;
  ASSERT_TRUE(carravel::InsertApplications({Application("D", "U1", "A", "S1", 1), Application("D", "U2", "A", "S2", 1),
                                            Application("D", "U3", "A", "S3", 1), Application("D", "U4", "A", "S4", 1)},
                                           error));
  auto pack = Load("D");
  // Results are keyed by sqdh. S4 has no entry and must stay untouched.
  nlohmann::json results = {
      {"S1", {{"isOk", true}, {"spjg", "1"}, {"spyj", "同意 'ok'"}}},
      {"S2", {{"isOk", true}, {"spjg", "0"}}},
      {"S3", {{"isOk", false}, {"sbyy", "材料不全; it's missing"}}},
  };
  ASSERT_TRUE(pack->UpdateReviewResults(results));
  EXPECT_EQ(ReviewOf("S1"), (std::vector<host::SqlValue>{3, "", "1", "同意 'ok'"}));
  EXPECT_EQ(ReviewOf("S2"), (std::vector<host::SqlValue>{1, "", "", ""}));  // approved "0": no statement
  // A refusal stores state 3 and spzt "2", and its sbyy text also fills spyj.
  EXPECT_EQ(ReviewOf("S3"), (std::vector<host::SqlValue>{3, "材料不全; it's missing", "2", "材料不全; it's missing"}));
  EXPECT_EQ(ReviewOf("S4"), (std::vector<host::SqlValue>{1, "", "", ""}));
  // The pack does take the "0" for S2 although the table keeps an empty spzt, so here memory and
  // table differ.
  ASSERT_TRUE(pack->Locate("U2_A"));
  EXPECT_EQ(pack->GetSpzt(), "0");
  EXPECT_EQ(pack->GetTjzt(), 1);
  ASSERT_TRUE(pack->Locate("U3_A"));
  EXPECT_EQ(pack->GetSpzt(), "2");
  EXPECT_EQ(pack->GetSpyj(), pack->GetSbyy());
}

TEST_F(DwjfwgldjTest, FailedReviewUpdateChangesNothing) {
  std::string error;
  ASSERT_TRUE(carravel::InsertApplications({Application("D", "U1", "A", "S1", 1), Application("D", "U2", "A", "S2", 1)},
                                           error));
  auto pack = Load("D");
  // The second update fails inside the transaction: the first is rolled back with it.
  TestHost::Instance().Connection()->ExecSQLParams(
      "CREATE TRIGGER refuse BEFORE UPDATE ON sb_dwjfwgldj WHEN NEW.sqdh = 'S2' BEGIN SELECT RAISE(ABORT, 'refused'); END",
      {});
  // nlohmann::json keeps object keys sorted, so S1 comes before the S2 that trips the trigger. In
  // the other order there would be no finished update to roll back.
  nlohmann::json results = {{"S1", {{"isOk", false}, {"sbyy", "a"}}}, {"S2", {{"isOk", false}, {"sbyy", "b"}}}};
  EXPECT_FALSE(pack->UpdateReviewResults(results));
  EXPECT_NE(pack->LastError().find("refused"), std::string::npos) << pack->LastError();
  EXPECT_EQ(ReviewOf("S1"), (std::vector<host::SqlValue>{1, "", "", ""}));
  // The pack's own fields must stay as they were too, or it would show a review that the table
  // does not hold.
  ASSERT_TRUE(pack->Locate("U1_A"));
  EXPECT_EQ(pack->GetTjzt(), 1);
  EXPECT_EQ(pack->GetSbyy(), "");
  EXPECT_FALSE(TestHost::Instance().Connection()->InTransaction());
}

// The group editor keeps a transaction open while the user edits. A write of these objects inside it,
// failed or not, ends only its own part: the editor's work stays, and the editor's commit stores it.
TEST_F(DwjfwgldjTest, WritesInsideTheEditorsTransactionEndOnlyTheirOwnPart) {
  std::string error;
  ASSERT_TRUE(carravel::InsertApplications({Application("D", "U1", "A", "S1", 1)}, error));
  auto pack = Load("D");
  rtl::ComPtr<host::IDBMechanism> connection = TestHost::Instance().Connection();
  // One trigger refuses the insert of S9, the other any update that sets sbyy to 'b'. Both leave
  // other writes alone, so failing and succeeding calls can share one transaction.
  connection->ExecSQLParams(
      "CREATE TRIGGER refuse_s9 BEFORE INSERT ON sb_dwjfwgldj WHEN NEW.sqdh = 'S9' BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END; CREATE TRIGGER refuse_b BEFORE UPDATE ON sb_dwjfwgldj WHEN NEW.sbyy = 'b' BEGIN SELECT RAISE(ABORT, "
      "'refused'); END",
      {});
  connection->BeginTransaction();
  connection->ExecSQLParams("INSERT INTO sb_fzxxb (djxh, name) VALUES (?, ?)", {"D", "edited group"});

  EXPECT_FALSE(pack->UpdateReviewResults({{"S1", {{"isOk", false}, {"sbyy", "b"}}}}));
  // S8 is accepted before S9 is refused, so S8 must be taken back as well; the sqdh query below
  // finds S1 alone.
  EXPECT_FALSE(carravel::InsertApplications({Application("D", "U8", "A", "S8", 1), Application("D", "U9", "A", "S9", 1)},
                                            error));
  EXPECT_NE(error.find("refused"), std::string::npos) << error;
  // A plain rollback of the whole transaction would have closed it here and lost the edited group.
  ASSERT_TRUE(connection->InTransaction());
  EXPECT_TRUE(pack->UpdateReviewResults({{"S1", {{"isOk", false}, {"sbyy", "a"}}}}));
  ASSERT_TRUE(connection->InTransaction());
  connection->CommitTransaction();

  // A separate connection sees only committed data, so these rows prove that the editor's commit
  // stored them.
  auto direct = host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey());
  EXPECT_EQ(direct->Query("SELECT name FROM sb_fzxxb").rows, (std::vector<std::vector<host::SqlValue>>{{"edited group"}}));
  EXPECT_EQ(direct->Query("SELECT sqdh FROM sb_dwjfwgldj").rows, (std::vector<std::vector<host::SqlValue>>{{"S1"}}));
  EXPECT_EQ(ReviewOf("S1"), (std::vector<host::SqlValue>{3, "a", "2", "a"}));
}

TEST_F(DwjfwgldjTest, NoDatabaseGivesFalseAndAnEmptyPack) {
  // With an empty name no company database is current, so the look-up of the connection itself
  // fails.
  TestHost::Instance().MakeCurrent("");
  rtl::ComPtr<carravel::TDwjfwgldjDAOImp> pack;
  std::string error;
  EXPECT_FALSE(carravel::QueryApplications("D", {}, pack, error));
  EXPECT_EQ(error, "No database connection named MIREXMainCon");
  // The pack is set even though the query failed, so it can be counted without a null check.
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->Count(), 0);
  EXPECT_FALSE(carravel::InsertApplications({Application("D", "U", "A", "S", 1)}, error));
}

}  // namespace
