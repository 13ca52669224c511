// 查看职工未申报明细 of the assessed declaration view on a virtual clock: the two download steps of every
// item started and polled until every task key finished, a failing task told with its text, the count-down
// after 60 rounds whose cancel ends the wait, and the details dialog opened after a complete download.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "dialogs/djs_dialog.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/declaration/all_ycl_zgmx_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/merged_columns.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

class AllZgmxDownloadTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  // Two items with details, their steps scripted by the item script.
  void OpenWithSteps(const nlohmann::json& itemScript) {
    // Two items are used so that the tests can tell a step that waits for all of them from one
    // that stops at the first.
    nlohmann::json first = testing::DeclItemRow("DW001", "2026-05", "G1", 1000, 160);
    nlohmann::json second = testing::DeclItemRow("DW002", "2026-05", "G2", 1000, 160);
    first["hasZgmx"] = second["hasZgmx"] = true;
    first["taskKey"] = "K1";
    second["taskKey"] = "K2";
    // The answer that not everything is downloaded yet is what gives the button work to do. The
    // "item" script serves both items, so their calls draw on the same answers.
    Script({{"PrepareWorkData", {{"result", true}}},
            {"DownloadUndeclaredItems", {{"result", 2}}},
            {"HasZgmx", {{"result", true}}},
            {"IsAllZgmxDownloaded", {{"result", false}}},
            {"items", {first, second}},
            {"item", itemScript}});
    companyService->Script().Load({{"GetXzlxList", {{"out", {{"list", {"110"}}}}}}}, "companyService", {});
    Open();
    // Drops what opening the view told, leaving only the button's messages to the tests.
    Messages();
  }

  // Declared before scopedClock, which refers to it: members are built in this order and destroyed
  // in reverse, so the clock outlives its user.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
};

TEST_F(AllZgmxDownloadTest, BothStepsOfEveryItemRunBeforeTheDialogOpens) {
  OpenWithSteps({{"BeginZgmxStep1", {{"out", {{"taskId", "S1"}}}}},
                 {"PollZgmxStep1", {{"polls", 3}, {"result", 0}}},
                 {"BeginZgmxStep2", {{"out", {{"taskId", "S2"}}}}},
                 {"PollZgmxStep2", {{"result", 0}}}});
  bool opened = false;
  // Set before the click because the dialog opens inside it; without an answer that closes the
  // form the click would not return.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    opened = dynamic_cast<TFrmAllYclZgmx*>(&form) != nullptr;
    dynamic_cast<TFrmAllYclZgmx&>(form).btn_CloseClick(nullptr);
  });
  const uint64_t start = clock.Elapsed();
  view->btnAllZgmxClick(nullptr);
  EXPECT_TRUE(opened);
  EXPECT_EQ(Messages(), std::vector<std::string>{"职工未申报明细数据量较大，下载时间较长，请耐心等待"});
  EXPECT_EQ(journal->CallsOf("IRcsbMx.BeginZgmxStep1").size(), 2u);
  EXPECT_EQ(journal->CallsOf("IRcsbMx.BeginZgmxStep2").size(), 2u);
  // Three "running" answers: the first round gives none finished, the second one finished, the third both.
  EXPECT_EQ(journal->CallsOf("IRcsbMx.PollZgmxStep1").size(), 6u);
  // Three rounds have two waits of at least 2000 between them, which pass on the virtual clock
  // without delaying the test.
  EXPECT_GE(clock.Elapsed() - start, 2u * 2000u);
  EXPECT_TRUE(view->Enabled());
  EXPECT_TRUE(view->btnAllZgmx->Enabled());
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST_F(AllZgmxDownloadTest, TheMergedGridIsMergedAgainAndShowsTheDetailsDownloaded) {
  differ->values["/EnableHzl"] = "Y";
  // Needed for the merged display; the journal shows one merge on opening and a second one after
  // the download.
  manager->Load({{"MergeByXzlx", {{"result", true}}}}, "hdsbMgr");
  OpenWithSteps({{"BeginZgmxStep1", {{"out", {{"taskId", "S1"}}}}},
                 {"PollZgmxStep1", {{"result", 0}}},
                 {"BeginZgmxStep2", {{"out", {{"taskId", "S2"}}}}},
                 {"PollZgmxStep2", {{"result", 0}}}});
  ASSERT_TRUE(view->MergedDisplay());
  view->btnExpandMx->Click();
  const int countCol = kMergedLeadColumns + kTypeZrs;  // one insurance type
  // The pending picture is checked before the click so that the downloaded picture below is known
  // to come from it.
  EXPECT_EQ(Grid().ImageIdx(countCol, 2), kZgmxPendingPicture);
  driver.OnNextModal([&](vcl::TCustomForm& form) { dynamic_cast<TFrmAllYclZgmx&>(form).btn_CloseClick(nullptr); });
  view->btnAllZgmxClick(nullptr);
  EXPECT_EQ(manager_calls("MergeByXzlx").size(), 2u);
  ASSERT_TRUE(view->MergedDisplay());
  EXPECT_EQ(Grid().ImageIdx(countCol, 2), kZgmxDownloadedPicture);
  EXPECT_EQ(Grid().ImageIdx(countCol, 3), kZgmxDownloadedPicture);
}

TEST_F(AllZgmxDownloadTest, AFailingTaskIsToldAndAWaitCancelledAtTheCountDownEndsIt) {
  struct ZgmxFailureCase {
    nlohmann::json itemScript;
    std::vector<std::string> messages;
    bool countDown;
  };
  // The cases fail at the creation of the task, fail at a poll with -1, and stay at 1, still
  // running, so that only the count-down can end the wait.
  const ZgmxFailureCase cases[] = {
      {{{"BeginZgmxStep1", {{"result", false}, {"error", "明细任务创建失败"}}}}, {"明细任务创建失败"}, false},
      {{{"BeginZgmxStep1", {{"out", {{"taskId", "S1"}}}}}, {"PollZgmxStep1", {{"result", -1}, {"error", "明细下载失败"}}}},
       {"明细下载失败"},
       false},
      {{{"BeginZgmxStep1", {{"out", {{"taskId", "S1"}}}}}, {"PollZgmxStep1", {{"result", 1}}}}, {}, true},
  };
  for (const ZgmxFailureCase& c : cases) {
    // The poll count below belongs to one case, so earlier calls must be gone.
    journal->Clear();
    OpenWithSteps(c.itemScript);
    bool countedDown = false;
    if (c.countDown) {
      driver.OnNextModal([&](vcl::TCustomForm& form) {
        countedDown = dynamic_cast<dialogs::TFrmDjs*>(&form) != nullptr;
        driver.Click(form, "btnCancel");
      });
    }
    view->btnAllZgmxClick(nullptr);
    std::vector<std::string> messages = Messages();
    // The notice about the long download comes first in each case and is dropped, leaving the
    // failure text or nothing.
    messages.erase(messages.begin());
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(countedDown, c.countDown);
    // Zero also proves that the count-down dialog used up its answer, so none is left for the next
    // case.
    EXPECT_EQ(driver.PendingModalAnswers(), 0u);
    // Both items are polled in each of the 60 rounds before the count-down: 2 * 60 = 120.
    if (c.countDown) { EXPECT_EQ(journal->CallsOf("IRcsbMx.PollZgmxStep1").size(), 2u * 60u); }
    // The second step must not begin for one item while the first step has failed or is unfinished
    // for another.
    EXPECT_TRUE(journal->CallsOf("IRcsbMx.BeginZgmxStep2").empty());
    EXPECT_FALSE(services.host.platform->WaitHint().visible);
    // The next case opens its own view, so this one is released and its pointer cleared.
    view->Free();
    view = nullptr;
  }
}

}  // namespace
}  // namespace velquor
