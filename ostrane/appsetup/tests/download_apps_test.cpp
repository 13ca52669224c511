// The collection of present packages: items carry their entry's facts and sort by position, the first
// found staying first among equals.

#include <gtest/gtest.h>

#include "ostrane/appsetup/download_apps.h"

namespace ostrane::appsetup {
namespace {

TEST(DownloadAppsTest, SortByIndexSelectsTheSmallestFirstFound) {
  const auto root = NewJsonPredownloadUrlsType(rtl::SuperParse(
      R"({"appUrls": [{"id": "A", "desc": "a", "ver": "1", "pqmSetupFile": "a.ezp", "userData": [{"k": 1}]},
                      {"id": "B"}, {"id": "C"}, {"id": "D"}]})"));
  const auto entries = root->AppUrls();
  TDownloadApps apps;
  const int32_t positions[] = {2, 0, 1, 0};
  for (int32_t i = 0; i < 4; ++i) apps.Add(*entries->Items(i), "/setup/" + std::to_string(i), positions[i]);
  apps.SortByIndex();
  std::string order;
  for (int32_t i = 0; i < apps.Count(); ++i) order += apps.Items(i).Id;
  EXPECT_EQ(order, "BDCA");
  const TDownloadApp& a = apps.Items(3);
  EXPECT_EQ(a.LocalFile, "/setup/0");
  EXPECT_EQ(a.Desc, "a");
  EXPECT_EQ(a.Ver, "1");
  EXPECT_EQ(a.pqmSetupFile, "a.ezp");
  EXPECT_EQ(a.Index, 2);
  EXPECT_EQ(a.UserData->Count(), 1);
}

}  // namespace
}  // namespace ostrane::appsetup
