// The offset page of the new application on the virtual clock: the query on showing, one summed row per
// levy item and period while every item is applied for, the tax kind used only by the next query, and
// the declined wait that tells nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/wait_hint.h"
#include "controls/nuv_combo_box.h"
#include "grid/adv_string_grid.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/offset_rows.h"
#include "velquor/refund/tests/refund_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// Periods run from day 01 to day 28 of the given month, so two items share a period exactly when
// their month is the same. Amounts are strings, which allows a test to pass one that is not a
// number.
json OffsetItem(const std::string& id, const std::string& zspmDm, const std::string& month, const std::string& skzlDm,
                const std::string& amount) {
  return {{"id", id},         {"sbjbjg_dm", "JG01"}, {"sbbm", "DW01"},          {"zsxm_dm", "10201"},
          {"zspm_dm", zspmDm}, {"zszm_dm", "null"},  {"skssqq", month + "-01"}, {"skssqz", month + "-28"},
          {"skzl_dm", skzlDm}, {"bcsqtfe", amount}};
}

// Items 1 and 3 share levy item and month and differ in skzl_dm, so they form one row; item 2 has
// a month of its own.
json OffsetItems() {
  return json::array({OffsetItem("1", "P", "2024-02", "10", "100.10"), OffsetItem("2", "P", "2024-01", "10", "50"),
                      OffsetItem("3", "P", "2024-02", "20", "0.20")});
}

TEST(OffsetRowsTest, ItemsOfOneLevyItemAndPeriodShowAsOneSummedRow) {
  json items = OffsetItems();
  items.push_back(OffsetItem("4", "P", "2024-01", "20", "abc"));
  // Also reorders items in place, which is why the order is read from items after this call.
  const json shown = OffsetShownRows(items);
  Texts order;
  for (const auto& item : items) order.push_back(item["id"]);
  // Items of one group now stand together, here with February first, while the shown rows start
  // with January.
  EXPECT_EQ(order, (Texts{"1", "3", "2", "4"}));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["id"], "2");
  // 50 plus "abc" stays 50: an amount that is not a number adds nothing.
  EXPECT_EQ(shown[0]["bcsqtfe"], "50");
  EXPECT_EQ(shown[1]["id"], "1");
  // 100.10 + 0.20, without the trailing zero; the grid shows the same sum as 100.30.
  EXPECT_EQ(shown[1]["bcsqtfe"], "100.3");
}

class OffsetPageTest : public ::testing::Test {
protected:
  // clock is declared before scopedClock, so it exists when it is passed here. The selection set
  // in the body is what the query sends as sbjbjgDm and dwbh.
  OffsetPageTest() : scopedClock(clock) { SelectedSbjbjgDwbh() = {"JG01", "DW01"}; }
  ~OffsetPageTest() override {
    if (dialog != nullptr) dialog->Free();
  }
  // Showing starts the query, so "S1" must be scripted before this is called. The arguments are
  // set before Show, and the message loop is run so that the query is finished on return.
  void Open() {
    dialog = vcl::Create<TfrmNewDwtfsq>(nullptr);
    dialog->SetArguments(json::object(), "3", static_cast<int32_t>(NewRefundMode::kOffsetToRefund), RefundCaches{});
    dialog->Show();
    vcl::Application->ProcessMessages();
  }

  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::RefundTestWorld world;
  TfrmNewDwtfsq* dialog = nullptr;
};

TEST_F(OffsetPageTest, ShowingQueriesAndAPrincipalWithItsLateFeeIsOneRow) {
  // Two polls answer "not yet" and the third delivers the three items.
  world.service->polls["S1"] = {2, 0, OffsetItems()};
  Open();
  ASSERT_EQ(world.service->submits.size(), 1u);
  EXPECT_EQ(world.service->submits[0]["args"], (json{{"sbjbjgDm", "JG01"}, {"dwbh", "DW01"}}));
  EXPECT_EQ(world.Messages(), Texts{});
  EXPECT_EQ(dialog->ShownOffsets().size(), 2u);
  grid::TAdvStringGrid& grid = *dialog->Grid();
  // One header row plus two summed rows; February is the second of these, hence row 2 below.
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cells(6, 2), "2024-02");
  EXPECT_EQ(grid.Cells(8, 2), "正税");
  EXPECT_EQ(grid.Cells(9, 2), "100.30");
  EXPECT_EQ(grid.Cells(10, 2), "100.30");
  // The three single items are kept although only two rows are shown.
  EXPECT_EQ(dialog->WayItems().size(), 3u);
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_offset_page.png");

  dialog->cbb_skzl_dzt->SetItemIndex(2);
  // Still one submit: changing the tax kind does not query until the search button is clicked.
  EXPECT_EQ(world.service->submits.size(), 1u);
  world.service->polls["S2"] = {0, 0, json::array()};
  dialog->btn_dzt_searchClick(nullptr);
  EXPECT_EQ(world.service->submits[1]["args"]["skzlDm"], "20");
  EXPECT_EQ(world.Messages(), Texts{"未查询到抵缴信息"});
  // An empty list keeps one row under the header, so 2 here does not mean a result.
  EXPECT_EQ(grid.RowCount(), 2);
  common::TWaitHint hint("正在处理");
  EXPECT_FALSE(dialog->CollectOffsetApplication(hint));
  EXPECT_EQ(world.Messages(), Texts{"当前无抵缴信息"});
  EXPECT_FALSE(world.services.host.platform->WaitHint().visible);
}

TEST_F(OffsetPageTest, FailedAndDeclinedQueriesLeaveTheListEmpty) {
  // One pending poll, then the failure state, whose error text follows the prefix in the message.
  world.service->polls["S1"] = {1, -1, json()};
  Open();
  EXPECT_EQ(world.Messages(), Texts{"查询失败：网关拒绝"});
  EXPECT_TRUE(dialog->WayItems().empty());

  // This serial stays pending, so the wait runs into its timeout on the virtual clock, and the
  // queued answer declines to go on.
  world.service->polls["S2"] = {-1, 0, json()};
  world.services.host.ui->QueueAnswer(host::kAnswerNo);
  dialog->btn_dzt_searchClick(nullptr);
  // Only the question appears; declining adds no failure message.
  EXPECT_EQ(world.Messages(), Texts{"查询超时，是否继续等待？"});
  EXPECT_TRUE(dialog->WayItems().empty());
  EXPECT_EQ(dialog->Grid()->RowCount(), 2);
}

}  // namespace
}  // namespace velquor
