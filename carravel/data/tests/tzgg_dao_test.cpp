/*
 * Runs the notice DAO against a company database made fresh for each test, and checks storing,
 * paging, withdrawal, value binding, the validity window and partial failure. The DAO is never
 * handed a path: NewCompany has to run first, since the DAO finds its database through the main
 * connection. Tests build entities with Notice, send them through addOrUpdateData and judge the
 * outcome by what the reading methods return.
 */
#include "carravel/data/tzgg_dao.h"

#include <gtest/gtest.h>

#include "carravel/data/tests/company_db_fixture.h"
#include "host/sqlite_connection.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace {

using carravel::testing::TestHost;

common::TTzggEntity Notice(const std::string& xxId, const std::string& fbgxsj, const std::string& yxqq = "2026-01-01",
                           const std::string& yxqz = "2026-12-31") {
  common::TTzggEntity notice;
  notice.xxId = xxId;
  notice.bt = "通知" + xxId;
  notice.fbgxsj = fbgxsj;
  notice.yxqq = yxqq;
  notice.yxqz = yxqz;
  notice.djs = 3;
  notice.yxbz = "Y";
  return notice;
}

class TzggDaoTest : public ::testing::Test {
protected:
  void SetUp() override {
    file_ = TestHost::Instance().NewCompany();
    dao_ = rtl::MakeCom<carravel::TTzggDaoImpl>();
  }
  std::vector<std::string> Ids(const common::TTzggEntities& list) {
    std::vector<std::string> ids;
    for (const auto& notice : list) ids.push_back(notice.xxId);
    return ids;
  }

  std::string file_;
  rtl::ComPtr<carravel::TTzggDaoImpl> dao_;
};

TEST_F(TzggDaoTest, NoticesAreStoredOncePagedAndWithdrawn) {
  common::TTzggEntities notices;
  // The ids run from "5" to "60". The remainder keeps the day between 1 and 9, so the fixed "0" in
  // front gives a two-digit day: i = 8 gives 09, i = 9 gives 01.
  for (int i = 1; i <= 12; ++i) notices.push_back(Notice(std::to_string(i * 5), "2026-01-0" + std::to_string(i % 9 + 1)));
  std::string error = "left over";
  ASSERT_TRUE(dao_->addOrUpdateData(notices, error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(dao_->getCount(), 12);

  common::TTzggEntities page;
  ASSERT_TRUE(dao_->getData(page, error, 2, 10));
  // Page 2 skips (2 - 1) * 10 rows. Sorted as text, "5" would come before "45" and this page would
  // hold "15" and "10" instead.
  EXPECT_EQ(Ids(page), (std::vector<std::string>{"10", "5"}));  // by xxId as a number, newest first
  ASSERT_TRUE(dao_->getData(page, error, -1, 10));
  EXPECT_EQ(page.size(), 12u);
  EXPECT_EQ(page.front().xxId, "60");
  EXPECT_EQ(page.front().djs, 3);

  // Received again: stored once, read flag reset; withdrawn: gone.
  ASSERT_TRUE(dao_->getData(page, error, -1, 10));
  common::TTzggEntity again = Notice("60", "2026-02-01");
  common::TTzggEntity withdrawn = Notice("55", "");
  withdrawn.yxbz = "N";
  ASSERT_TRUE(dao_->addOrUpdateData({again, withdrawn}, error)) << error;
  EXPECT_EQ(dao_->getCount(), 11);
  common::TTzggEntity latest;
  ASSERT_TRUE(dao_->getLatestData(latest, error));
  EXPECT_EQ(latest.xxId, "60");
  EXPECT_EQ(latest.fbgxsj, "2026-02-01");
  EXPECT_FALSE(dao_->addOrUpdateData({}, error));
}

TEST_F(TzggDaoTest, ValuesAreBoundAndTheValidNoticeIsOfToday) {
  std::string error;
  ASSERT_TRUE(dao_->addOrUpdateData({Notice("1' or '1'='1", "2026-01-02", "2026-01-01", "2026-01-31"),
                                     Notice("2", "2026-01-03", "2026-02-01", "2026-02-28")},
                                    error));
  // Pasted into the delete statement, this id would match every row; the count staying at 2 shows
  // that it was compared as a plain value.
  common::TTzggEntity withdrawn = Notice("x' or 1=1 --", "");
  withdrawn.yxbz = "N";
  ASSERT_TRUE(dao_->addOrUpdateData({withdrawn}, error));
  EXPECT_EQ(dao_->getCount(), 2);

  // 15 January lies only in the first notice's period. The clock is declared before useClock, so
  // it outlives it.
  rtl::VirtualClock clock(rtl::EncodeDate(2026, 1, 15));
  rtl::ScopedClock useClock(clock);
  common::TTzggEntity valid;
  ASSERT_TRUE(dao_->getLatestValidData(valid, error, ""));
  EXPECT_EQ(valid.xxId, "1' or '1'='1");
  clock.Advance(60ull * 86400000);  // mid-March: none valid, entity untouched
  common::TTzggEntity untouched;
  untouched.bt = "mine";
  EXPECT_FALSE(dao_->getLatestValidData(untouched, error, ""));
  EXPECT_EQ(untouched.bt, "mine");
}

TEST_F(TzggDaoTest, AFailedNoticeFailsTheCallButTheOthersAreStored) {
  // The trigger rejects only the middle notice, so the count of 2 proves that the loop went on to
  // the third.
  host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey())
      ->Execute("CREATE TRIGGER refuse BEFORE INSERT ON TZGGXXB WHEN NEW.xxId = '2' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  std::string error;
  EXPECT_FALSE(dao_->addOrUpdateData({Notice("1", "a"), Notice("2", "b"), Notice("3", "c")}, error));
  EXPECT_NE(error, "");
  EXPECT_EQ(dao_->getCount(), 2);
}

}  // namespace
