// The count cell of a detail group in the merged grid's detailed form: the question, the downloads of
// the group's items that lack their details, a failure told once and leaving the cell's icon, and after a
// complete download the downloaded icon and the persons of the group without asking again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/image_list.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/declaration/merged_columns.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

// DW001 has three items of one detail group (the first without details) and a second detail group whose
// details are there already; DW002 has none.
nlohmann::json GroupZgmxScript(const nlohmann::json& download) {
  auto item = [](const std::string& dwbh, const std::string& merge, const std::string& sylx, bool details,
                 bool downloaded) {
    nlohmann::json row = testing::DeclItemRow(dwbh, "2024-05", merge, 1000, 160);
    row["sylxDm"] = sylx;
    row["hasZgmx"] = details;
    row["zgmxDownloaded"] = downloaded;
    return row;
  };
  return {{"PrepareWorkData", {{"result", true}}},
          {"DownloadUndeclaredItems", {{"result", 5}}},
          {"HasZgmx", {{"result", true}}},
          {"MergeByXzlx", {{"result", true}}},
          {"items",
           {item("DW001", "G1", "01", false, false), item("DW001", "G1", "01", true, false),
            item("DW001", "G1", "01", true, false), item("DW001", "G1", "02", true, true),
            item("DW002", "G2", "01", false, false)}},
          {"item", {{"DownloadZgmx", download}, {"CountRymx", {{"result", 0}}}}}};
}

class GroupZgmxDownloadTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  GroupZgmxDownloadTest() { differ->values["/EnableHzl"] = "Y"; }

  // Clicks the cell; true when the persons form opened (and was closed).
  bool ClickForPersons(int col, int row, bool expected) {
    bool opened = false;
    if (expected) {
      driver.OnNextModal([&](vcl::TCustomForm& form) {
        opened = dynamic_cast<TfrmHdsbryxx*>(&form) != nullptr;
        form.Close();
      });
    }
    ClickCell(col, row);
    EXPECT_EQ(driver.PendingModalAnswers(), 0u);
    return opened;
  }
  bool GroupDownloaded(size_t group) {
    return view->Merged()["rowlist"][0]["xzlxgroup"][0]["mxgroup"][group]["sfyxzrymx"].get<bool>();
  }

  // The one insurance type's block starts right after the leading columns.
  static constexpr int kCountCol = kMergedLeadColumns + kTypeZrs;
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
};

TEST_F(GroupZgmxDownloadTest, OnlyDetailedCountCellsWithDetailsCarryIconsAndAnswerClicks) {
  Script(GroupZgmxScript({{"result", true}}));
  Open();
  ASSERT_TRUE(view->MergedDisplay());
  // Compact: one amount cell a type, no icon, a click asks nothing.
  EXPECT_EQ(Grid().ImageIdx(kMergedLeadColumns, 2), -1);
  ClickCell(kMergedLeadColumns, 2);
  EXPECT_TRUE(Messages().empty());

  view->btnExpandMx->Click();
  EXPECT_EQ(Grid().ImageIdx(kCountCol, 2), kZgmxPendingPicture);
  EXPECT_EQ(Grid().ImageIdx(kCountCol, 3), kZgmxDownloadedPicture);
  EXPECT_EQ(Grid().ImageIdx(kCountCol, 4), -1);  // DW002: no details
  ClickCell(kCountCol, 4);
  ClickCell(kMergedLeadColumns + kTypeYjfe, 2);
  EXPECT_TRUE(Messages().empty());
  // A group downloaded already opens its persons at once.
  EXPECT_TRUE(ClickForPersons(kCountCol, 3, true));
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(journal->CallsOf("IRcsbMx.DownloadZgmx").empty());

  // The standard grid: the count of each item with details carries its picture, the others none.
  view->lblChangeDispClick(nullptr);
  ASSERT_FALSE(view->MergedDisplay());
  ASSERT_EQ(view->Items()->GetCount(), 5);
  for (int row = 1; row <= 5; ++row) {
    rtl::ComPtr<host::IRcsbMx> item = view->Items()->GetItem(row - 1);
    const int expected = item->GetHasZgmx() ? ZgmxPicture(item->GetZgmxDownloaded()) : -1;
    EXPECT_EQ(Grid().ImageIdx(kColJfrs, row), expected) << row;
  }
  EXPECT_EQ(view->ilGrid->Count(), 4);
}

TEST_F(GroupZgmxDownloadTest, TheGroupsItemsDownloadAfterTheQuestionAndOneFailureStopsIt) {
  struct GroupZgmxCase {
    const char* name;
    nlohmann::json download;
    int answer;
    std::vector<std::string> messages;
    size_t downloads;
    bool opened;
    int icon;
  } const cases[] = {
      {"declined", {{"result", true}}, host::kAnswerNo, {"是否下载职工明细数据？"}, 0, false, kZgmxPendingPicture},
      {"second fails",
       {{{"result", true}}, {{"result", false}, {"error", "明细不存在"}}},
       host::kAnswerYes,
       {"是否下载职工明细数据？", "获取职工明细数据失败：明细不存在"},
       2,
       false,
       kZgmxPendingPicture},
      {"timed out", {{"result", false}, {"error", "[10042]查询超时"}}, host::kAnswerYes,
       {"是否下载职工明细数据？", "[10042]查询超时"}, 1, false, kZgmxPendingPicture},
      {"both downloaded", {{"result", true}}, host::kAnswerYes, {"是否下载职工明细数据？"}, 2, true,
       kZgmxDownloadedPicture},
  };
  for (const GroupZgmxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script(GroupZgmxScript(c.download));
    Open();
    view->btnExpandMx->Click();
    journal->Clear();
    Messages();
    services.host.ui->QueueAnswer(c.answer);
    EXPECT_EQ(ClickForPersons(kCountCol, 2, c.opened), c.opened);
    EXPECT_EQ(Messages(), c.messages);
    const auto downloads = journal->CallsOf("IRcsbMx.DownloadZgmx");
    ASSERT_EQ(downloads.size(), c.downloads);
    const nlohmann::json arguments = {"10114403000046211548", false, host::PointerArgument(nullptr), 0};
    for (const auto& call : downloads) EXPECT_EQ(call.arguments, arguments);
    EXPECT_EQ(Grid().ImageIdx(kCountCol, 2), c.icon);
    EXPECT_EQ(GroupDownloaded(0), c.icon == kZgmxDownloadedPicture);
    EXPECT_FALSE(services.host.platform->WaitHint().visible);
    if (c.opened) {
      // Complete now: the next click shows the persons without a question or a download.
      EXPECT_TRUE(ClickForPersons(kCountCol, 2, true));
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(journal->CallsOf("IRcsbMx.DownloadZgmx").size(), c.downloads);
    }
    view->Free();
    view = nullptr;
  }
}

}  // namespace
}  // namespace velquor
