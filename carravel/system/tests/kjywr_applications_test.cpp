// The association applications of the company-account service in a company database made from the
// template: counting, listing, saving the views' changes in one transaction, deleting by unit.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "carravel/data/tests/company_db_fixture.h"
#include "carravel/system/kjywr_service.h"
#include "host/sqlite_connection.h"

namespace {

using carravel::testing::TestHost;

class ApplicationsTest : public ::testing::Test {
protected:
  ApplicationsTest() : file_(TestHost::Instance().NewCompany()) {
    company_.DJXH = "D1";
    rtl::ComPtr<rtl::IInterface> object(carravel::kKjywrServiceImplClass.Create());
    service_ = object.As<common::IKjywrService>();
  }

  host::QueryResult Rows(const std::string& sql) {
    return host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey())->Query(sql);
  }
  void Insert(const std::string& values) {
    host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey())
        ->Query("insert into sb_dwjfwgldj (djxh, dwbh, sbjbjg, tjzt, spzt, yxbz) values " + values);
  }
  static nlohmann::json NewApplication(const std::string& dwbh) {
    return {{"DataState", 1}, {"dwbh", dwbh}, {"sbjbjg", "J1"}, {"nsrmc", "O'Brien & 张"}, {"rrbj", "1"},
            {"tjzt", 0},      {"pplx", 2},    {"sqdh", ""},     {"tjsj", ""}};
  }
  std::vector<std::string> Listed(const std::string& djxh, const std::string& states) {
    rtl::ComPtr<common::IDwjfwgldjDAORIntf> pack;
    service_->queryGldjsq(djxh, states, pack);
    std::vector<std::string> listed;
    for (bool more = pack->First(); more; more = pack->Next()) {
      listed.push_back(pack->GetDjxh() + "/" + pack->GetDwbh() + "/" + std::to_string(pack->GetTjzt()) + "/" +
                       pack->GetSpzt() + "/" + pack->GetSbjbjg());
    }
    return listed;
  }

  std::string file_;
  common::TKjywrEntity company_;
  rtl::ComPtr<common::IKjywrService> service_;
};

TEST_F(ApplicationsTest, SavingInsertsUpdatesAndDeletesInOneTransaction) {
  std::string error;
  nlohmann::json applications = nlohmann::json::array();
  EXPECT_FALSE(service_->saveGldjsq(company_, applications, error));

  applications = {NewApplication("U1"), NewApplication("U2")};
  ASSERT_TRUE(service_->saveGldjsq(company_, applications, error)) << error;
  EXPECT_EQ(applications[0]["DataState"], 0);
  EXPECT_EQ(applications[0]["fromDB"], true);
  auto rows = Rows("select djxh, nsrmc, rrbj, pplx, yxbz, id from sb_dwjfwgldj order by dwbh").rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<host::SqlValue>{"D1", "O'Brien & 张", 1, 2, 1, rows[0][5]}));

  // Changed by its id, the other by its unit and agency; then deleted.
  applications[0] = nlohmann::json{{"DataState", 2},         {"id", std::to_string(rows[0][5].Integer())},
                                   {"dwbh", "U1"},           {"sbjbjg", "J1"},
                                   {"sqdh", "S'1"},          {"tjzt", 1},
                                   {"tjsj", "2026-07-01 08:00:00"}, {"pplx", "2"}};
  applications[1]["DataState"] = 2;
  applications[1]["sbyy"] = "x";
  ASSERT_TRUE(service_->saveGldjsq(company_, applications, error)) << error;
  EXPECT_EQ(Rows("select sqdh, tjzt from sb_dwjfwgldj where dwbh = 'U1'").rows[0],
            (std::vector<host::SqlValue>{"S'1", 1}));
  EXPECT_EQ(Rows("select sbyy from sb_dwjfwgldj where dwbh = 'U2'").rows[0][0], host::SqlValue("x"));

  applications[1]["DataState"] = 3;
  applications.push_back({{"dwbh", "U9"}});  // no state: left alone
  ASSERT_TRUE(service_->saveGldjsq(company_, applications, error));
  EXPECT_EQ(applications.size(), 2u);
  EXPECT_EQ(applications[1]["dwbh"], "U9");
  EXPECT_EQ(Rows("select dwbh from sb_dwjfwgldj").rows.size(), 1u);
}

TEST_F(ApplicationsTest, AFailedStatementKeepsEveryApplicationAsItWas) {
  struct Row {
    const char* name;
    nlohmann::json bad;
    std::string error;
  };
  const std::vector<Row> rows = {
      {"id no integer", {{"DataState", 2}, {"id", "7 or 1=1"}}, "第2条申请的id不是整数：7 or 1=1"},
      {"count no integer", {{"DataState", 1}, {"rrbj", "1'"}, {"tjzt", 1}, {"pplx", 1}}, "第2条申请的rrbj不是整数：1'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    nlohmann::json applications = {NewApplication("U1"), row.bad};
    const nlohmann::json before = applications;
    std::string error;
    EXPECT_FALSE(service_->saveGldjsq(company_, applications, error));
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(applications, before);
    EXPECT_TRUE(Rows("select id from sb_dwjfwgldj").rows.empty());
  }
}

TEST_F(ApplicationsTest, PendingApplicationsAreCountedAndListedInOrder) {
  Insert("('D2', 'U1', 'J2', 1, '0', 1), ('D1', 'U2', 'J1', 3, '1', 1), ('D1', 'U1', 'J9', 1, '0', 1),"
         "('D1', 'U1', 'J1', 1, '0', 1), ('D1', 'U1', 'J3', 2, '0', 1), ('D1', 'U3', 'J1', 1, '0', 0)");
  EXPECT_EQ(service_->countGldjsq("D1"), 3);
  EXPECT_EQ(service_->countGldjsq(""), 4);
  EXPECT_EQ(service_->countGldjsq("D1' or '1'='1"), 0);

  EXPECT_EQ(Listed("D1", ""), (std::vector<std::string>{"D1/U1/1/0/J1", "D1/U1/1/0/J9", "D1/U1/2/0/J3", "D1/U2/3/1/J1"}));
  EXPECT_EQ(Listed("", " 1, 3"),
            (std::vector<std::string>{"D1/U1/1/0/J1", "D1/U1/1/0/J9", "D1/U2/3/1/J1", "D2/U1/1/0/J2"}));
  EXPECT_TRUE(Listed("", "1) or (1=1").empty());

  service_->delGldjsqByDwbh("U1");
  EXPECT_EQ(service_->countGldjsq(""), 1);
  service_->delGldjsqByDwbh("' or ''='");
  EXPECT_EQ(service_->countGldjsq(""), 1);
}

}  // namespace
