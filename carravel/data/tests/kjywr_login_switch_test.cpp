// The company-account service's SMS-login switch, kept in the company's row of KJYWRXXB.
#include <gtest/gtest.h>

#include "carravel/data/tests/company_db_fixture.h"
#include "carravel/system/kjywr_service.h"
#include "host/sqlite_connection.h"

namespace {

using carravel::testing::TestHost;

TEST(KjywrLoginSwitchTest, TheSwitchIsStoredPerCompanyAndQuotesStayValues) {
  const std::string file = TestHost::Instance().NewCompany();
  auto connection = TestHost::Instance().Connection();
  for (const char* djxh : {"D1", "D'2"}) {
    ASSERT_TRUE(connection->ExecSQLParams("INSERT INTO KJYWRXXB (DJXH, KJYWRBM) VALUES (?, ?)", {djxh, "N"}));
  }
  auto service = rtl::MakeCom<carravel::TKjywrServiceImpl>();
  EXPECT_FALSE(service->GetBsryxxLoginSwitch("D1"));  // '0' by default
  EXPECT_TRUE(service->SaveBsryxxLoginSwitch("D'2", true));
  EXPECT_TRUE(service->GetBsryxxLoginSwitch("D'2"));
  EXPECT_FALSE(service->GetBsryxxLoginSwitch("D1"));
  const host::QueryResult rows = host::SqliteConnection::Open(file, carravel::CompanyDatabaseKey())
                                     ->Query("SELECT DJXH, dxdl FROM KJYWRXXB ORDER BY DJXH", {});
  ASSERT_EQ(rows.rows.size(), 2u);

  // A company not stored: the update runs without effect; its switch reads off.
  EXPECT_TRUE(service->SaveBsryxxLoginSwitch("D3", true));
  EXPECT_FALSE(service->GetBsryxxLoginSwitch("D3"));
  EXPECT_TRUE(service->SaveBsryxxLoginSwitch("D'2", false));
  EXPECT_FALSE(service->GetBsryxxLoginSwitch("D'2"));
}

}  // namespace
