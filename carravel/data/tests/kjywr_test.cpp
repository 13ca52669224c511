/*
 * Checks how companies are stored in KJYWRXXB and how the current company is held in memory and
 * turned into JSON. The DAO tests write through the object under test and read the table over a
 * separate connection. They cover filters, both upserts, deletes and failures, including a damaged
 * file, a locked file and two processes racing to store one company. The last tests need no
 * database: they pair the setters and getters of the company object with its JSON keys and check
 * that saving and loading agree.
 */
#include <gtest/gtest.h>

#include <utility>

#include "carravel/data/kjywr_dao.h"
#include "carravel/data/kjywr_info.h"
#include "carravel/data/tests/company_db_fixture.h"
#include "common/intf/kjywr_info_intf.h"
#include "host/sqlite_connection.h"
#include "host/sqlite_open.h"
#include "rtl/json_parse.h"
#include "rtl/tests/child_process.h"
#include "rtl/tests/test_files.h"

namespace {

using carravel::testing::TestHost;
using common::TKjywrEntity;
using common::TKjywrEntityList;

// Every field set, the 27 stored ones and the 7 that never reach the table.
TKjywrEntity FullEntity(const std::string& djxh, const std::string& kjywrbm) {
  // The string values given here all differ, so two columns swapped in a write or a read would
  // show in the comparison. Designated initializers must keep the order in which the struct
  // declares its members.
  return TKjywrEntity{.BSRXM = "办税员", .BZ = "备注", .CWFZR = "财务", .DJRQ = "2020-01-02", .DJXH = djxh,
                      .DJZCLX = "110", .DJZCLXMC = "国有", .DZXX = "a@b.cn", .FRDB = "法人", .GLQR = "x",
                      .HYDM = "7310", .HYMC = "研究", .KJYWRBM = kjywrbm, .KJYWRMC = "深圳某公司",
                      .LXDH = "0755-1", .LXDZ = "南山", .LXR = "联系人", .SFSSGS = 1, .XZQHDM = "440305",
                      .YZBM = "518000", .ZGSWJG = "14403050000", .ZGSWJGMC = "南山局",
                      .ZGSWSKFJDM = "14403050100", .ZGSWSKFJMC = "一所", .NSRZTDM = "03", .NSRZTMC = "正常",
                      .KZZTDJLXDM = "1", .KZZTDJLXMC = "单位", .FDDBRYDDH = "139", .CWFZRYDDH = "138",
                      .JFRLX = "34C", .JYFW = "y", .shxydm = "91440300", .SCJYDZ = "z"};
}

// What the table gives back: the fields it does not store come back empty.
TKjywrEntity Stored(TKjywrEntity entity) {
  // A field that starts to be stored has to leave this list, or the round trip test fails.
  entity.BSRXM = entity.GLQR = entity.FDDBRYDDH = entity.CWFZRYDDH = entity.JYFW = entity.shxydm = entity.SCJYDZ = "";
  return entity;
}

class KjywrDaoTest : public ::testing::Test {
protected:
  // The DAO is made anew for each test, but the host and its log are shared, so a test that reads
  // the log should rely on its last lines only.
  void SetUp() override {
    file_ = TestHost::Instance().NewCompany();
    dao_ = rtl::MakeCom<carravel::TKjywrDaoImpl>();
  }

  // Reads the table past the object under test.
  host::QueryResult Query(const std::string& sql, const host::SqlParams& params = {}) {
    // A new connection for each query sees only committed data, so a write left open in a
    // transaction does not count as stored.
    return host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey())->Query(sql, params);
  }
  size_t RowCount() { return Query("SELECT DJXH FROM KJYWRXXB").rows.size(); }
  // Fills three columns only and goes around the DAO, so the filter and delete tests do not depend
  // on its upserts.
  void Insert(const std::string& djxh, const std::string& kjywrbm, const std::string& kjywrmc) {
    TestHost::Instance().Connection()->ExecSQLParams("INSERT INTO KJYWRXXB (DJXH, KJYWRBM, KJYWRMC) VALUES (?, ?, ?)",
                                                     {djxh, kjywrbm, kjywrmc});
  }
  std::vector<common::testing::LogLine>& Log() { return TestHost::Instance().Library().debugger->lines; }

  // Keeps the order of the list, so comparisons also check the order of the rows.
  std::vector<std::string> Djxhs(const TKjywrEntityList& list) {
    std::vector<std::string> djxhs;
    for (const TKjywrEntity& entity : list) djxhs.push_back(entity.DJXH);
    return djxhs;
  }

  std::string file_;
  rtl::ComPtr<carravel::TKjywrDaoImpl> dao_;
};

TEST_F(KjywrDaoTest, CompanyRoundTripsAndASecondWriteUpdatesItsRow) {
  TKjywrEntity entity = FullEntity("10114403000001", "91440300MA5");
  std::string error = "stale";
  ASSERT_TRUE(dao_->addOrUpdateData(entity, error));
  EXPECT_EQ(error, "");
  // Starts with three blank entries: getData has to replace the list, not append to it.
  TKjywrEntityList list(3);
  ASSERT_TRUE(dao_->getData(list, error, "", "", ""));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], Stored(entity));

  entity.KJYWRMC = "新名称";
  entity.SFSSGS = 0;
  // The serial number is already stored, so this write must change that row and add none.
  ASSERT_TRUE(dao_->addOrUpdateData(entity, error));
  EXPECT_EQ(RowCount(), 1u);
  ASSERT_TRUE(dao_->getData(list, error, "10114403000001", "", ""));
  ASSERT_EQ(list.size(), 1u);
  // A text and a number changed together, and 1 became 0: a zero has to be written like any other
  // value.
  EXPECT_EQ(list[0].KJYWRMC, "新名称");
  EXPECT_EQ(list[0].SFSSGS, 0);
}

TEST_F(KjywrDaoTest, FiltersMatchLiteralSubstrings) {
  // "12" lies inside both 10120 and 212, so a match on the whole value or only on its start would
  // lose a row.
  Insert("10120", "A1", "深圳甲公司");
  Insert("212", "B2", "广州乙公司");
  Insert("999", "C%3", "深圳丙'公司");
  struct Case {
    // Empty filters are left out and the others must all match: "12" finds 10120 and 212, and
    // adding "深圳" leaves only 10120.
    std::string djxh, kjywrbm, kjywrmc;
    std::vector<std::string> expected;
  } cases[] = {
      {"", "", "", {"10120", "212", "999"}},
      {"12", "", "", {"10120", "212"}},
      {"12", "", "深圳", {"10120"}},
      {"", "2", "", {"212"}},
      {"", "%", "", {"999"}},     // '%' matches only itself
      {"", "_", "", {}},          // so does '_'
      {"", "", "丙'", {"999"}},   // a quote is a plain character
      {"1' or '1'='1", "", "", {}},
  };
  for (const Case& c : cases) {
    // Begins with two blank entries, so a search without a match must really empty the list.
    TKjywrEntityList list(2);
    std::string error;
    ASSERT_TRUE(dao_->getData(list, error, c.djxh, c.kjywrbm, c.kjywrmc)) << error;
    EXPECT_EQ(Djxhs(list), c.expected) << c.djxh << "|" << c.kjywrbm << "|" << c.kjywrmc;
  }
}

TEST_F(KjywrDaoTest, UpsertByTaxpayerIdKeysOnBothColumns) {
  std::string error;
  ASSERT_TRUE(dao_->addOrUpdateByNsrsbh("A1", "100", FullEntity("100", "A1"), error));
  // Same serial number, another taxpayer id: a second row.
  ASSERT_TRUE(dao_->addOrUpdateByNsrsbh("B2", "100", FullEntity("100", "B2"), error));
  // The pair of both values is the key here, so 100 may appear once for A1 and once for B2.
  EXPECT_EQ(RowCount(), 2u);
  // Both keys known: that row changes.
  TKjywrEntity renamed = FullEntity("100", "B2");
  // Only the name differs from the stored row, so the query below shows which of the two rows was
  // changed.
  renamed.KJYWRMC = "改名";
  ASSERT_TRUE(dao_->addOrUpdateByNsrsbh("B2", "100", renamed, error));
  EXPECT_EQ(Query("SELECT KJYWRBM, KJYWRMC FROM KJYWRXXB ORDER BY KJYWRBM").rows,
            (std::vector<std::vector<host::SqlValue>>{{"A1", "深圳某公司"}, {"B2", "改名"}}));
  // A key holding a quote is only a key.
  ASSERT_TRUE(dao_->addOrUpdateByNsrsbh("x' or '1'='1", "100", FullEntity("100", "x' or '1'='1"), error));
  // If the quote ended the value, the condition would match existing rows and change them instead
  // of adding a third.
  EXPECT_EQ(RowCount(), 3u);
}

TEST_F(KjywrDaoTest, DeleteRemovesOnlyThatCompany) {
  Insert("100", "A", "甲");
  Insert("200", "B", "乙");
  std::string error;
  // A delete that matches no row still returns true; the row count shows that nothing was removed.
  ASSERT_TRUE(dao_->delData("100' or '1'='1", error));
  EXPECT_EQ(RowCount(), 2u);
  ASSERT_TRUE(dao_->delData("100", error));
  EXPECT_EQ(Query("SELECT DJXH FROM KJYWRXXB").rows, (std::vector<std::vector<host::SqlValue>>{{"200"}}));
}

TEST_F(KjywrDaoTest, UnitNumberMustBelongToTheCompany) {
  TestHost::Instance().Connection()->ExecSQLParams("INSERT INTO sb_dwcbjgxxb (djxh, dwsbbm) VALUES (?, ?)",
                                                   {"100", "U1"});
  // U1 exists, but not for company 200, so looking up the unit number alone would wrongly accept
  // the third case.
  struct Case {
    std::string djxh, dwsbbm;
    bool belongs;
  } cases[] = {{"100", "U1", true}, {"100", "U2", false}, {"200", "U1", false}, {"100", "x' or '1'='1", false}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(dao_->checkDwbh(c.djxh, c.dwsbbm, error), c.belongs) << c.djxh << " " << c.dwsbbm;
    // The message is there for the matching pair too, so callers must go by the returned value and
    // not by whether error is empty.
    EXPECT_EQ(error, "企业与单位编号不匹配。");
  }
}

TEST_F(KjywrDaoTest, TaxOfficesOfOneCompany) {
  std::string error;
  TKjywrEntity entity = FullEntity("100", "A");
  ASSERT_TRUE(dao_->addOrUpdateData(entity, error));
  // An old key must be gone afterwards: the result is replaced, not merged.
  nlohmann::json offices = {{"stale", 1}};
  dao_->getDataByDjxh("100", offices);
  // Three of the office fields are returned; ZGSWSKFJMC is stored as well but is not part of the
  // result.
  EXPECT_EQ(offices, rtl::ParseJson(
                         R"({"ZGSWJG":"14403050000","ZGSWJGMC":"南山局","ZGSWSKFJDM":"14403050100"})"));
  // The match here is on the whole number, unlike the substring search of getData, so "10" does
  // not find 100. An unknown company gives an empty object, not null.
  for (const char* unknown : {"101", "100' or '1'='1", "10"}) {
    dao_->getDataByDjxh(unknown, offices);
    EXPECT_EQ(offices, nlohmann::json::object()) << unknown;
  }
}

TEST_F(KjywrDaoTest, DamagedDatabaseGivesFalseAndTheMessage) {
  TestHost::Instance().Platform().CloseConnections();
  rtl::testing::WriteBytes(file_, std::string(4096, 'x'));
  // Emptied so that the last line checked below comes from this test.
  Log().clear();
  TKjywrEntityList list(1);
  std::string error;
  EXPECT_FALSE(dao_->getData(list, error, "1", "", ""));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(error, carravel::testing::NotADatabaseError(file_));
  // The whole log line is compared, so its kind counts too: this failure is logged as
  // "Information".
  EXPECT_EQ(Log().back(), (common::testing::LogLine{"Information", "[异常]TKjywrDaoImpl.getData：[" + error + "]", "", 0}));

  TKjywrEntity entity = FullEntity("1", "A");
  // The name serves twice: it labels a failed check and it is the method name expected in the log
  // line.
  struct Operation {
    const char* name;
    std::function<bool(std::string&)> run;
  } operations[] = {
      {"addOrUpdateData", [&](std::string& e) { return dao_->addOrUpdateData(entity, e); }},
      {"delData", [&](std::string& e) { return dao_->delData("1", e); }},
      {"checkDwbh", [&](std::string& e) { return dao_->checkDwbh("1", "U", e); }},
      {"addOrUpdateByNsrsbh", [&](std::string& e) { return dao_->addOrUpdateByNsrsbh("A", "1", entity, e); }},
  };
  for (const Operation& operation : operations) {
    std::string message;
    EXPECT_FALSE(operation.run(message)) << operation.name;
    // Each operation has to pass on the engine's message, with no general text in its place.
    EXPECT_EQ(message, carravel::testing::NotADatabaseError(file_)) << operation.name;
    EXPECT_EQ(Log().back().text, std::string("[异常]TKjywrDaoImpl.") + operation.name + "：[" + message + "]");
  }
  nlohmann::json offices;
  // This method returns no status, so the caller sees only an empty object and the failure shows
  // just in the log, with a kind that starts with "Error".
  dao_->getDataByDjxh("1", offices);
  EXPECT_EQ(offices, nlohmann::json::object());
  EXPECT_EQ(Log().back().kind.substr(0, 5), "Error");
  EXPECT_EQ(Log().back().text.rfind("[TKjywrDaoImpl.getDataByDjxh]异常：", 0), 0u) << Log().back().text;
  // Drops any connection to the damaged file, since the platform is shared with the tests that
  // follow.
  TestHost::Instance().Platform().CloseConnections();
}

TEST_F(KjywrDaoTest, LockedDatabaseNeverReportsAFailedWriteAsDone) {
  std::string error;
  TKjywrEntity entity = FullEntity("100", "A");
  ASSERT_TRUE(dao_->addOrUpdateData(entity, error));
  auto other = host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey());
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write.
  other->Execute("BEGIN IMMEDIATE");  // another writer holds the file
  entity.KJYWRMC = "blocked";
  EXPECT_FALSE(dao_->addOrUpdateData(entity, error));
  // The busy error must reach the caller, who would otherwise take the new name for stored.
  EXPECT_EQ(error, "SQL error: " + carravel::testing::EngineReason(SQLITE_BUSY));
  EXPECT_FALSE(dao_->addOrUpdateByNsrsbh("A", "100", entity, error));
  EXPECT_FALSE(dao_->delData("100", error));
  other->Rollback();
  // The name from before the lock is still there: none of the three refused writes took effect
  // later.
  EXPECT_EQ(Query("SELECT KJYWRMC FROM KJYWRXXB").rows, (std::vector<std::vector<host::SqlValue>>{{"深圳某公司"}}));
}

// Two processes store the same company while a third writes: both find no row before either can write.
// The look-up and the write are one step, so the company's row is there once.
TEST_F(KjywrDaoTest, ConcurrentUpsertsOfOneCompanyStoreItOnce) {
  TestHost::Instance().Platform().CloseConnections();  // each process opens its own
  // One signal lets the children go; the other tells the parent that a child is waiting for the
  // lock.
  rtl::testing::ProcessSignal start;
  rtl::testing::ProcessSignal waiting;
  // Runs in a child process, where a result of true shows up as exit code 0.
  auto upsert = [&](bool byTaxpayerId) {
    std::string error;
    TKjywrEntityList none;
    // Opens the connection and reads the still empty table ahead of the race, so that the time for
    // opening the file does not decide who comes first.
    if (!dao_->getData(none, error, "", "", "")) return false;  // connected before the start
    if (!start.Await()) return false;
    host::SetLockWaitObserverForTesting([&, told = false]() mutable {
      // The observer may be called again while the wait goes on. Raising only once keeps one child
      // from being counted as two.
      if (!std::exchange(told, true)) waiting.Raise();
    });
    TKjywrEntity entity = FullEntity("500", "A");
    return byTaxpayerId ? dao_->addOrUpdateByNsrsbh("A", "500", entity, error) : dao_->addOrUpdateData(entity, error);
  };
  rtl::testing::ChildProcess first([&] { return upsert(false); });
  rtl::testing::ChildProcess second([&] { return upsert(true); });
  auto writer = host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey());
  writer->Execute("BEGIN IMMEDIATE");  // others may read, none may write
  // One count for each child, as each awaits the signal once.
  start.Raise(2);
  // Two awaits, one for each child. Releasing the lock after only one would let that child finish
  // before the other had started, and the race would not be tested.
  ASSERT_TRUE(waiting.Await() && waiting.Await()) << "both never waited for the writer";
  writer->Rollback();
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
  // With a look-up separate from the write, both could find no row and both insert, which would
  // give 2.
  EXPECT_EQ(RowCount(), 1u);
}

// A company without its serial number could never be found again, and a NUL would end the search
// pattern early and match every company: both are refused, without repeating the filter.
TEST_F(KjywrDaoTest, EmptySerialNumberAndNulInAFilterAreRefused) {
  std::string error;
  Insert("100", "A", "甲公司");
  TKjywrEntity nameless = FullEntity("", "A");
  EXPECT_FALSE(dao_->addOrUpdateData(nameless, error));
  EXPECT_EQ(error, "A company is stored only under its registration serial number");
  EXPECT_FALSE(dao_->addOrUpdateByNsrsbh("A", "", nameless, error));
  // The entity has its number, but the key passed beside it is empty, and that alone is enough to
  // refuse the write.
  EXPECT_FALSE(dao_->addOrUpdateByNsrsbh("A", "", FullEntity("100", "A"), error));
  EXPECT_EQ(RowCount(), 1u);

  TKjywrEntityList list(1);
  // The length must be given: built from the literal alone, the string would stop at the NUL and
  // be empty, which means no filter at all.
  const std::string nul("\0", 1);
  // Each case puts the NUL into one filter, so every filter has to be checked; the last has text
  // before it, which must not be searched for on its own.
  for (const auto& [djxh, kjywrbm, kjywrmc] : {std::tuple{nul, std::string(), std::string()},
                                               std::tuple{std::string(), nul, std::string()},
                                               std::tuple{std::string(), std::string(), "乙" + nul}}) {
    EXPECT_FALSE(dao_->getData(list, error, djxh, kjywrbm, kjywrmc));
    // The list held an entry before, so a refusal clears it just as a failed query does.
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(error, "A search filter holds a NUL character");
  }
}

// Inside the caller's transaction the upserts are the caller's work: the insert and the update of one
// company land in one row, and the caller's rollback takes both back.
TEST_F(KjywrDaoTest, UpsertsInsideTheCallersTransactionEndWithIt) {
  rtl::ComPtr<host::IDBMechanism> connection = TestHost::Instance().Connection();
  std::string error;
  TKjywrEntity entity = FullEntity("700", "A");
  // Round one is rolled back, so round two has to insert again. Had the first row survived, the
  // final query could still show one row but would no longer start from an empty table.
  for (bool commit : {false, true}) {
    connection->BeginTransaction();
    ASSERT_TRUE(dao_->addOrUpdateData(entity, error)) << error;
    entity.KJYWRMC = commit ? "提交" : "回滚";
    ASSERT_TRUE(dao_->addOrUpdateByNsrsbh("A", "700", entity, error)) << error;
    // Neither upsert may end the transaction it found open; that is left to the caller.
    EXPECT_TRUE(connection->InTransaction());
    if (commit) {
      connection->CommitTransaction();
    } else {
      connection->RollbackTransaction();
    }
  }
  // One row with the name of the committed round: its insert and its update met in the same row.
  EXPECT_EQ(Query("SELECT KJYWRMC FROM KJYWRXXB").rows, (std::vector<std::vector<host::SqlValue>>{{"提交"}}));
}

// The JSON of the current company: keys and setters/getters paired by hand from the interface table.
struct InfoField {
  // The member pointers go through the interface, so each call is dispatched to the implementation
  // as it would be for other users of the object.
  const char* key;
  void (common::IKjywrInfo::*set)(const std::string&);
  std::string (common::IKjywrInfo::*get)();
};

// SFSSGS is missing here because it is a number and its setter and getter have other types; it is
// checked on its own. A new text field needs a row here to be covered.
constexpr InfoField kInfoFields[] = {
    {"DJXH", &common::IKjywrInfo::SetDjxh, &common::IKjywrInfo::GetDjxh},
    {"KJYWRBM", &common::IKjywrInfo::SetKjywrbm, &common::IKjywrInfo::GetKjywrbm},
    {"KJYWRMC", &common::IKjywrInfo::SetKjywrmc, &common::IKjywrInfo::GetKjywrmc},
    {"ZGSWJG", &common::IKjywrInfo::SetZgswjg, &common::IKjywrInfo::GetZgswjg},
    {"ZGSWJGMC", &common::IKjywrInfo::SetZgswjgmc, &common::IKjywrInfo::GetZgswjgmc},
    {"ZGSWSKFJDM", &common::IKjywrInfo::SetZgswskfjdm, &common::IKjywrInfo::GetZgswskfjdm},
    {"ZGSWSKFJMC", &common::IKjywrInfo::SetZgswskfjmc, &common::IKjywrInfo::GetZgswskfjmc},
    {"LXDZ", &common::IKjywrInfo::SetLxdz, &common::IKjywrInfo::GetLxdz},
    {"LXDH", &common::IKjywrInfo::SetLxdh, &common::IKjywrInfo::GetLxdh},
    {"YZBM", &common::IKjywrInfo::SetYzbm, &common::IKjywrInfo::GetYzbm},
    {"DZXX", &common::IKjywrInfo::SetDzxx, &common::IKjywrInfo::GetDzxx},
    {"CWFZR", &common::IKjywrInfo::SetCwfzr, &common::IKjywrInfo::GetCwfzr},
    {"FRDB", &common::IKjywrInfo::SetFrdb, &common::IKjywrInfo::GetFrdb},
    {"HYDM", &common::IKjywrInfo::SetHydm, &common::IKjywrInfo::GetHydm},
    {"HYMC", &common::IKjywrInfo::SetHymc, &common::IKjywrInfo::GetHymc},
    {"DJZCLX", &common::IKjywrInfo::SetDjzclx, &common::IKjywrInfo::GetDjzclx},
    {"DJZCLXMC", &common::IKjywrInfo::SetDjzclxmc, &common::IKjywrInfo::GetDjzclxmc},
    {"BSRXM", &common::IKjywrInfo::SetBsrxm, &common::IKjywrInfo::GetBsrxm},
    {"XZQHDM", &common::IKjywrInfo::SetXzqhdm, &common::IKjywrInfo::GetXzqhdm},
    {"LXR", &common::IKjywrInfo::SetLxr, &common::IKjywrInfo::GetLxr},
    {"DJRQ", &common::IKjywrInfo::SetDjrq, &common::IKjywrInfo::GetDjrq},
    {"BZ", &common::IKjywrInfo::SetBz, &common::IKjywrInfo::GetBz},
    {"KZZTDJLXDM", &common::IKjywrInfo::SetKzztdjlxdm, &common::IKjywrInfo::GetKzztdjlxdm},
    {"KZZTDJLXMC", &common::IKjywrInfo::SetKzztdjlxmc, &common::IKjywrInfo::GetKzztdjlxmc},
    {"NSRZTDM", &common::IKjywrInfo::SetNsrztdm, &common::IKjywrInfo::GetNsrztdm},
    {"NSRZTMC", &common::IKjywrInfo::SetNsrztmc, &common::IKjywrInfo::GetNsrztmc},
    {"JFRLX", &common::IKjywrInfo::SetJfrlx, &common::IKjywrInfo::GetJfrlx},
};

TEST(KjywrInfoTest, NewInstanceSavesEveryKeyEmpty) {
  auto info = rtl::MakeCom<carravel::TKjywrInfoImpl>();
  nlohmann::json saved;
  info->SaveToJson(saved);
  // The keys are there even when nothing was set: texts as "", SFSSGS as the number 0.
  EXPECT_EQ(saved, rtl::ParseJson(R"({"DJXH":"","KJYWRBM":"","KJYWRMC":"","ZGSWJG":"","ZGSWJGMC":"",
      "ZGSWSKFJDM":"","ZGSWSKFJMC":"","LXDZ":"","LXDH":"","YZBM":"","DZXX":"","CWFZR":"","FRDB":"","HYDM":"",
      "HYMC":"","DJZCLX":"","DJZCLXMC":"","BSRXM":"","SFSSGS":0,"XZQHDM":"","LXR":"","DJRQ":"","BZ":"",
      "KZZTDJLXDM":"","KZZTDJLXMC":"","NSRZTDM":"","NSRZTMC":"","JFRLX":""})"));
}

TEST(KjywrInfoTest, EachSetterChangesOnlyItsOwnKey) {
  rtl::ComPtr<common::IKjywrInfo> info = rtl::MakeCom<carravel::TKjywrInfoImpl>();
  for (const InfoField& field : kInfoFields) {
    // The expected state is the one before with this key changed. Any other difference, such as a
    // setter writing a neighbour's field, makes the comparison fail.
    nlohmann::json before;
    info->SaveToJson(before);
    ((*info).*field.set)(std::string("v-") + field.key);
    nlohmann::json after;
    info->SaveToJson(after);
    // The value contains its key, so no two fields hold the same text and a getter reading the
    // wrong field is caught.
    before[field.key] = std::string("v-") + field.key;
    EXPECT_EQ(after, before) << field.key;
    EXPECT_EQ(((*info).*field.get)(), std::string("v-") + field.key);
  }
  info->SetSfssgs(7);
  EXPECT_EQ(info->GetSfssgs(), 7);
}

TEST(KjywrInfoTest, LoadReplacesEveryField) {
  auto info = rtl::MakeCom<carravel::TKjywrInfoImpl>();
  // Only some keys are given; the others read as empty.
  info->LoadFromJson(rtl::ParseJson(R"({"DJXH":"100","KJYWRBM":"A1","SFSSGS":1,"JFRLX":"3C"})"));
  EXPECT_EQ(info->GetDjxh(), "100");
  EXPECT_EQ(info->GetJfrlx(), "3C");
  // A snapshot taken and loaded back restores the company after a temporary switch.
  nlohmann::json snapshot;
  info->SaveToJson(snapshot);
  // Changes two fields only, which is enough to show whether the load below puts the old values
  // back.
  info->SetDjxh("200");
  info->SetKjywrbm("B2");
  info->LoadFromJson(snapshot);
  nlohmann::json restored;
  info->SaveToJson(restored);
  EXPECT_EQ(restored, snapshot);
  // Keys that are missing (or of the wrong kind) read empty.
  info->LoadFromJson(rtl::ParseJson(R"({"KJYWRMC":"乙","SFSSGS":"1"})"));
  info->SaveToJson(restored);
  // DJXH held "100" from the snapshot. A missing key empties the field instead of keeping the old
  // value, so a partial JSON cannot mix two companies.
  EXPECT_EQ(restored["DJXH"], "");
  EXPECT_EQ(restored["KJYWRMC"], "乙");
  // The text "1" is not converted to a number; a value of the wrong kind counts as missing and
  // gives 0.
  EXPECT_EQ(restored["SFSSGS"], 0);
}

}  // namespace
