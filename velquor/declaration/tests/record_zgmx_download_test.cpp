// The details behind the count of a submitted declaration's item, fetched by the declaration's voucher
// number on a virtual clock: done, failed, past a round of 60 polls declined ("查询超时") or extended.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/tests/grid_test_support.h"
#include "host/platform_manager.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/declaration/hdsbbbtx/hdsb_mx_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsb_columns.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

// Runs the download from a click in the detail dialog to the persons form, with scripted service
// answers and a virtual clock in place of real waiting. ScriptRecord prepares one item and the
// poll answers, ClickCount opens the dialog and clicks the count, and the test then checks
// messages, wait hints and service calls. Answers and modal handlers have to be queued before the
// click that uses them up.
constexpr int kVoucherRecordId = 9301;

class RecordZgmxDownloadTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  // The item has details not yet downloaded, so a click on its count has to ask first. The keys
  // set here come back as the arguments of the service calls.
  void ScriptRecord(const nlohmann::json& polls) {
    nlohmann::json item = testing::DeclItemRow("DW001", "2024-05", "G1", 1000, 160);
    item["hasZgmx"] = true;
    item["recordNo"] = kVoucherRecordId;
    item["sblsh"] = "SB0001";
    item["mxKey"] = "MX0001";
    item["taskKey"] = "T1";
    Script({{"records", {{{"id", std::to_string(kVoucherRecordId)}, {"sbms", 0}, {"items", {item}}}}},
            {"BeginRecordZgmx", {{"out", {{"requestId", "R1"}}}}},
            {"PollRecordZgmx", polls}});
  }
  // Clicks the item's count in the detail dialog; true when the expected persons form opened.
  bool ClickCount(bool personsExpected) {
    bool personsShown = false;
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmHdsbMx&>(form);
      if (personsExpected) {
        // Queued from inside the outer handler and only when the form is expected. A handler left
        // over would otherwise catch the detail dialog of the next case.
        driver.OnNextModal([&](vcl::TCustomForm& persons) {
          personsShown = dynamic_cast<TfrmHdsbryxx*>(&persons) != nullptr;
          persons.Close();
        });
      }
      grid::testing::ClickCellCentre(*dialog.View()->Grid(), kColJfrs, 1);
      dialog.btn_CloseClick(nullptr);
    });
    ShowHdsbMx(kVoucherRecordId, 0, 1, "YZ0001");
    return personsShown;
  }

  // Declared before scopedClock, which refers to it; members are destroyed in reverse order, so
  // the scope ends first.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
};

TEST_F(RecordZgmxDownloadTest, TheVoucherDownloadPollsInRoundsOfSixtyAndAsksBeforeWaitingLonger) {
  // The script's "polls" is the number of unfinished answers before the result: 2 gives three
  // polls, 69 gives seventy, ten of them in the second round.
  struct RecordZgmxCase {
    const char* name;
    nlohmann::json polls;
    std::vector<int> answers;  // after the download question
    bool opened;
    size_t pollCount;
    std::vector<std::string> messages;
    size_t hintsShown;  // the wait hint goes before the question and comes back after a yes
  } const cases[] = {
      {"done", {{"polls", 2}, {"result", 0}, {"out", {{"count", 3}}}}, {}, true, 3, {"是否下载职工明细数据？"}, 1},
      {"failed", {{"result", -1}, {"error", "明细不存在"}}, {}, false, 1,
       {"是否下载职工明细数据？", "获取职工明细数据失败：明细不存在"}, 1},
      {"declined after 60", {{"polls", 200}, {"result", 0}}, {host::kAnswerNo}, false, 60,
       {"是否下载职工明细数据？", "下载职工明细数据超时，是否继续等待？", "获取职工明细数据失败：查询超时"}, 1},
      {"extended", {{"polls", 69}, {"result", 0}, {"out", {{"count", 3}}}}, {host::kAnswerYes}, true, 70,
       {"是否下载职工明细数据？", "下载职工明细数据超时，是否继续等待？"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRecord(c.polls);
    // Drops the calls of the previous case, so the counts below belong to this one.
    journal->Clear();
    services.host.ui->QueueAnswer(host::kAnswerYes);
    for (int answer : c.answers) services.host.ui->QueueAnswer(answer);
    const uint64_t start = clock.Elapsed();
    // The list of shown hints keeps growing over the cases, so only the difference is compared.
    const size_t hintsBefore = services.host.platform->WaitHint().shown.size();
    EXPECT_EQ(ClickCount(c.opened), c.opened);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(services.host.platform->WaitHint().shown.size() - hintsBefore, c.hintsShown);
    EXPECT_FALSE(services.host.platform->WaitHint().visible);
    ASSERT_EQ(manager_calls("BeginRecordZgmx").size(), 1u);
    EXPECT_EQ(manager_calls("BeginRecordZgmx")[0].arguments, nlohmann::json({"YZ0001", "SB0001", "MX0001"}));
    const auto polls = manager_calls("PollRecordZgmx");
    ASSERT_EQ(polls.size(), c.pollCount);
    // R1 is the request id answered by BeginRecordZgmx, while T1 comes from the item.
    EXPECT_EQ(polls[0].arguments, nlohmann::json({"R1", "T1", kVoucherRecordId}));
    // There is a wait of 2000 between two polls, so seventy polls take at least 69 * 2000 = 138000
    // on the virtual clock.
    EXPECT_GE(clock.Elapsed() - start, (c.pollCount - 1) * 2000u);
  }
}

}  // namespace
}  // namespace velquor
