// The scripted manager's rows-to-columns merge: which items share a row, a type group and a detail group,
// what the row counts, and the scripted answer or failure taking precedence.

#include <gtest/gtest.h>

#include "host/rcsb_mx_items.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/json_parse.h"

namespace {

// The rows differ only in unit, period, type, second type and amount, so whatever separates two of
// them in a merge is one of these, or a member the test adds. The period is one month, used as
// start and end.
nlohmann::json MergeItemRow(const char* dwbh, const char* ssq, const char* xzlx, const char* sylx, double zje) {
  return {{"dwbh", dwbh}, {"ssqq", ssq},       {"ssqz", ssq}, {"swjgDm", "14403050000"}, {"sbjbjgDm", "440305000"},
          {"jhsx", "00"}, {"sjly", "01"},      {"xzlxDm", xzlx}, {"sylxDm", sylx},       {"mergeText", dwbh},
          {"jfjs", 1000}, {"jfrs", 2},         {"fl", 0.16},  {"zje", zje}};
}

class HdsbMergeTest : public ::testing::Test {
protected:
  // The scripted MergeByXzlx step has a result but no "out", so the manager works the merge out
  // from the items itself.
  rtl::ComPtr<host::IRcsbMxItems> Items(const nlohmann::json& rows) {
    manager_->Load({{"MergeByXzlx", {{"result", true}}}, {"items", rows}}, "hdsbMgr");
    rtl::ComPtr<host::IRcsbMxItems> items;
    manager_->LoadUndeclaredItems(items, "", "", "", "", "", "", "", "");
    return items;
  }

  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager_ = rtl::MakeCom<host::ScriptedHdsbMgr>(journal_);
};

TEST_F(HdsbMergeTest, ItemsOfOneUnitPeriodAndNoticeShareARowWithAGroupPerTypeAndSecondType) {
  nlohmann::json otherNotice = MergeItemRow("U1", "2024-05", "310", "01", 5);
  otherNotice["zjtzlsh"] = "ZJ1";
  // Positions matter, as the merged lists refer to items by index: 0 to 2 are U1 without a notice,
  // 3 is U2, and 4 is U1 again under notice ZJ1.
  auto items = Items({MergeItemRow("U1", "2024-05", "110", "01", 160), MergeItemRow("U1", "2024-05", "310", "01", 80),
                      MergeItemRow("U1", "2024-05", "110", "02", 40), MergeItemRow("U2", "2024-05", "410", "01", 8),
                      otherNotice});
  nlohmann::json merged;
  ASSERT_TRUE(manager_->MergeByXzlx(items.Get(), merged));
  // Types 110 and 310 each occur in two items but make one column, shared by all rows.
  EXPECT_EQ(merged["collist"], rtl::ParseJson(R"([{"xzlxdm":"110"},{"xzlxdm":"310"},{"xzlxdm":"410"}])"));
  ASSERT_EQ(merged["rowlist"].size(), 3u);
  const nlohmann::json& first = merged["rowlist"][0];
  EXPECT_EQ(first["dwsbbm"], "U1");
  EXPECT_EQ(first["MergeText"], "U1");
  EXPECT_EQ(first["hdmxCount"], 3);
  // This is the height of the row, the largest number of detail groups under one type: 110 has two
  // (01 and 02) and 310 has one, so 2 and not their sum of 3.
  EXPECT_EQ(first["rows"], 2);
  // The row total covers items 0 to 2: 160 + 80 + 40. The total of type 110 below leaves out the
  // 80.
  EXPECT_DOUBLE_EQ(first["yjfehj"].get<double>(), 280);
  ASSERT_EQ(first["xzlxgroup"].size(), 2u);
  const nlohmann::json& pension = first["xzlxgroup"][0];
  EXPECT_EQ(pension["xzlxdm"], "110");
  EXPECT_DOUBLE_EQ(pension["yjfehj"].get<double>(), 200);
  // Items 0 and 2 share type 110, and the second one alone has sylx 02.
  EXPECT_EQ(pension["mxlist"], rtl::ParseJson("[0, 2]"));
  ASSERT_EQ(pension["mxgroup"].size(), 2u);
  EXPECT_EQ(pension["mxgroup"][1]["sylxdm"], "02");
  EXPECT_EQ(pension["mxgroup"][1]["mxlist"], rtl::ParseJson("[2]"));
  EXPECT_EQ(pension["mxgroup"][0]["zrs"], 2);
  EXPECT_DOUBLE_EQ(pension["mxgroup"][0]["fl"].get<double>(), 0.16);
  EXPECT_EQ(merged["rowlist"][1]["rows"], 1);
  EXPECT_EQ(merged["rowlist"][2]["zjtzlsh"], "ZJ1");
  // The index counts through the whole item list, not from the start of the row.
  EXPECT_EQ(merged["rowlist"][2]["xzlxgroup"][0]["mxlist"], rtl::ParseJson("[4]"));
}

TEST_F(HdsbMergeTest, AnItemWithoutTypeFailsAndAScriptedAnswerOrFailureComesFirst) {
  // One item with an empty type fails the merge as a whole, although the first item is complete.
  auto items = Items({MergeItemRow("U1", "2024-05", "110", "01", 1), MergeItemRow("U1", "2024-05", "", "01", 1)});
  nlohmann::json merged;
  EXPECT_FALSE(manager_->MergeByXzlx(items.Get(), merged));
  std::string error;
  manager_->GetErrorText(error);
  EXPECT_EQ(error, "险种类型未配置");

  // The same items, one still without a type, now succeed: a scripted "merged" is handed back as
  // it stands, before the items are checked.
  manager_->Load({{"MergeByXzlx", {{"result", true}, {"out", {{"merged", {{"rowlist", nlohmann::json::array()}}}}}}}},
                 "hdsbMgr");
  ASSERT_TRUE(manager_->MergeByXzlx(items.Get(), merged));
  EXPECT_EQ(merged, rtl::ParseJson(R"({"rowlist":[]})"));
  manager_->Load({{"MergeByXzlx", {{"result", false}, {"error", "未配置"}}}}, "hdsbMgr");
  EXPECT_FALSE(manager_->MergeByXzlx(items.Get(), merged));
}

}  // namespace
