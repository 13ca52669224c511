#include "common/jexportal_react.h"

#include <gtest/gtest.h>

#include "carravel/core/tests/service_host.h"

namespace {

using carravel::testing::ServiceHost;

struct PortalUserSeen {
  int32_t found;
  std::string id, mobile, loginName, displayName, options;
};

PortalUserSeen FindPortalUser() {
  PortalUserSeen user;
  user.found = ServiceHost::Instance().platform->FindPortalUser(user.id, user.mobile, user.loginName,
                                                                user.displayName, user.options);
  return user;
}

// The platform manager keeps its portal user for the program's life, so the story runs in one test.
TEST(JexportalReactTest, TheDefaultAdministratorIsMadeOnceAndCompaniesBoundToIt) {
  ServiceHost& host = ServiceHost::Instance();
  host.Prepare("");

  // The portal cannot make its user: no user, no binding.
  host.platform->portalOffline = true;
  std::string user = "unchanged";
  EXPECT_FALSE(common::TJexportalReact::CheckBSYExist(user));
  EXPECT_FALSE(common::TJexportalReact::AddHostCompany("91440300MA5FXK7Q2B", "深圳市南山区云帆科技有限公司"));
  EXPECT_NE(FindPortalUser().found, 0);
  ASSERT_FALSE(host.Errors().empty());
  EXPECT_EQ(host.Errors().front(), "[TJexportalReact.CheckBSYExist]portal offline");

  host.platform->portalOffline = false;
  ASSERT_TRUE(common::TJexportalReact::CheckBSYExist(user));
  PortalUserSeen made = FindPortalUser();
  ASSERT_EQ(made.found, 0);
  EXPECT_EQ(made.id, user);
  EXPECT_EQ(made.mobile, "18888888888");
  EXPECT_EQ(made.loginName, "admin");
  EXPECT_EQ(made.displayName, "超级管理员");
  EXPECT_EQ(made.options, "SyncType=2");

  // Found the next time, not made again (the portal would refuse a second "admin").
  host.platform->portalOffline = true;
  std::string again;
  ASSERT_TRUE(common::TJexportalReact::CheckBSYExist(again));
  EXPECT_EQ(again, user);

  EXPECT_TRUE(common::TJexportalReact::AddHostCompany("91440300MA5FXK7Q2B", "深圳市南山区云帆科技有限公司"));
  // The portal refuses a company without a taxpayer id.
  EXPECT_FALSE(common::TJexportalReact::AddHostCompany("", "无识别号单位"));

  // The added company becomes the host's current one by its taxpayer id, and goes with its removal.
  std::string companyId;
  host.platform->FindHostCompany("91440300MA5FXK7Q2B", companyId);
  ASSERT_FALSE(companyId.empty());
  common::TJexportalReact::SwitchHostCompany("91440300MA5FXK7Q2B");
  EXPECT_EQ(host.platform->Requests().currentCompanyId, companyId);
  common::TJexportalReact::RemoveHostCompany("91440300MA5FXK7Q2B");
  std::string gone = "unchanged";
  host.platform->FindHostCompany("91440300MA5FXK7Q2B", gone);
  EXPECT_EQ(gone, "");
  EXPECT_EQ(host.platform->Requests().currentCompanyId, "");
}

}  // namespace
