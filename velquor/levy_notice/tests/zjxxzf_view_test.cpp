// The levy-notice voiding view through the plug-in's view centre: one merged box over a notice of three
// lines, the filters, a failed download, and two voids of which one fails told in one warning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/progress_view.h"
#include "host/scripted/scripted_zjxxlr.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/levy_notice/zjxxzf_view.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// One downloaded line. Numbers are texts, and periods and dates have no dashes, so the view has to
// format them itself.
nlohmann::json NoticeLine(const std::string& zjtzlsh, const std::string& sbywxtbm, const std::string& unit,
                    const std::string& xzlx) {
  return {{"zjtzlsh", zjtzlsh}, {"sbywxtbm", sbywxtbm}, {"sbjbjgDm", "440305000"}, {"dwbh", unit},
          {"xzlx_dm", xzlx},   {"fkssqq", "202611"},    {"fkssqz", "202611"},      {"jflx_dm", "00"},
          {"jfrs", "12"},      {"zggzze", "120000"},    {"dwjfjsze", "100000"},    {"swjffl", "0.16"},
          {"dwjfje", "16000"}, {"grjfjsze", "100000"},  {"grjffl", "0.08"},        {"grjfje", "8000"},
          {"znj", "0"},        {"lx", "12.5"},          {"jfxxscrq", "20261120"},  {"zjyxrq", ""}};
}

// The five lines make three notices: ZJ01/XT1 with three lines, one of them spelled in lower case
// and standing after ZJ02, then ZJ02/XT1, and ZJ01/XT2, which shares only the first half of the
// key.
class ZjxxzfViewTest : public ::testing::Test {
protected:
  ZjxxzfViewTest() : scopedClock(clock) {
    RegisterViewClass(&TFrmZjxxzf::StaticClass(), ViewId(kZjxxzfMenuCode));
    world.services.library->Register(host::IZjxxlrServiceIntf::IID, service.Get());
    common::ReleaseServiceAccessors();
    // The last notice came without its periods and data date, and with a valid-until date.
    nlohmann::json undated = NoticeLine("ZJ01", "XT2", "DW2", "110");
    undated.update({{"fkssqq", ""}, {"fkssqz", ""}, {"jfxxscrq", ""}, {"zjyxrq", "20270131"}});
    service->Load({{"voidable",
                    {NoticeLine("ZJ01", "XT1", "DW1", "110"), NoticeLine("ZJ01", "XT1", "DW1", "210"), NoticeLine("ZJ02", "XT1", "DW2", "110"),
                     NoticeLine("zj01", "xt1", "DW1", "310"), undated}},
                   {"voidOutcomes", {{"ZJ02/XT1", {{"error", "已缴费不能作废"}}}}}},
                  "zjxxlr");
  }
  ~ZjxxzfViewTest() override {
    // The view must be gone before the host protocol is finalized.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // The download starts after Show, so the helper waits for its call to appear in the journal.
  void Open() {
    view = testing::MenuView<TFrmZjxxzf>(kZjxxzfMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !Calls("DownloadVoidable").empty(); }, 5000));
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.journal->CallsOf("IZjxxlrServiceIntf." + operation);
  }
  std::vector<std::string> Column(int col) const { return testing::GridColumnTexts(*view->Grid(), col); }

  // Half a day added to the date gives noon. The clock is declared before scopedClock, which takes
  // it in the constructor, since members are initialized in the order of declaration.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.5};
  rtl::ScopedClock scopedClock;
  testing::PaymentWorld world;
  // Declared after world, whose journal it records its calls in.
  rtl::ComPtr<host::ScriptedZjxxlr> service = rtl::MakeCom<host::ScriptedZjxxlr>(world.journal);
  TFrmZjxxzf* view = nullptr;
};

TEST_F(ZjxxzfViewTest, LinesOfANoticeShareOneBox) {
  Open();
  auto& grid = *view->Grid();
  // The header and five lines.
  ASSERT_EQ(grid.RowCount(), 6);
  // The lower-case line, fourth in the download, moves up to its notice, and ZJ02 follows.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"ZJ01", "ZJ01", "zj01", "ZJ02", "ZJ01"}));
  EXPECT_EQ(grid.CellSpan(0, 1).Y, 3);  // one box over the notice's three lines
  EXPECT_FALSE(grid.IsMergedCell(0, 4));
  EXPECT_EQ(grid.Cells(6, 1), "2026-11");
  EXPECT_EQ(grid.Cells(10, 1), "120,000.00");
  EXPECT_EQ(grid.Cells(12, 1), "0.16");
  EXPECT_EQ(grid.Cells(18, 1), "12.50");
  EXPECT_EQ(grid.Cells(19, 1), "2026-11-20");
  EXPECT_EQ(grid.Cells(20, 1), "");
  // Empty periods and dates keep their dashes; only an empty valid-until date shows nothing.
  EXPECT_EQ((std::vector<std::string>{grid.Cells(6, 5), grid.Cells(7, 5), grid.Cells(19, 5), grid.Cells(20, 5)}),
            (std::vector<std::string>{"-", "-", "--", "2027-01-31"}));
  EXPECT_EQ(view->cbbDwbh->Items().Count(), 3);  // "请选择", DW1, DW2
  EXPECT_FALSE(view->btnZf->Enabled());
  // The merged box belongs to the first row of the notice.
  world.driver.ClickCell(*view, "grdZjxx", 0, 1);
  EXPECT_TRUE(view->btnZf->Enabled());
  // A filter arranges anew: every box clear.
  world.driver.Pick(*view, "cbbDwbh", "DW2");
  // Only ZJ02/XT1 and ZJ01/XT2 have lines of unit DW2.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"ZJ02", "ZJ01"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"XT1", "XT2"}));
  EXPECT_FALSE(view->btnZf->Enabled());
}

// Two ticked boxes stand for four lines, yet each notice is voided by a single call. The failure
// of ZJ02 must not hide the success of ZJ01.
TEST_F(ZjxxzfViewTest, VoidsEachNoticeOnceAndTellsAllOutcomesTogether) {
  Open();
  world.driver.ClickCell(*view, "grdZjxx", 0, 1);  // the three lines of ZJ01/XT1
  world.driver.ClickCell(*view, "grdZjxx", 0, 4);  // ZJ02/XT1
  // Here 2 declines the question and 1 agrees to it.
  world.services.host.ui->QueueAnswer(2);
  world.driver.Click(*view->btnZf);
  EXPECT_TRUE(Calls("VoidNotice").empty());
  world.services.host.ui->QueueAnswer(1);
  world.driver.Click(*view->btnZf);
  const auto voids = Calls("VoidNotice");
  ASSERT_EQ(voids.size(), 2u);
  // The call takes the "sbywxtbm" code first and the notice number second, the reverse of their
  // order in the key.
  EXPECT_EQ(voids[0].arguments[0], "XT1");
  EXPECT_EQ(voids[0].arguments[1], "ZJ01");
  const std::vector<std::string> messages = world.Messages();
  // Two questions, then one message with both outcomes.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[2],
            "征集通知流水号：ZJ01，社保业务系统编码：XT1作废成功\r\n\r\n"
            "征集通知流水号：ZJ02，社保业务系统编码：XT1作废失败：已缴费不能作废\r\n");
  EXPECT_EQ(Calls("DownloadVoidable").size(), 2u);  // refreshed: what remains
  // The lower-case line is still there, as the call named the notice in upper case and the
  // scripted service kept the other spelling.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"ZJ02", "zj01", "ZJ01"}));
  EXPECT_FALSE(world.services.host.ui->Progress()->State().visible);
}

TEST_F(ZjxxzfViewTest, AFailedDownloadLeavesItEmpty) {
  service->Script().Load({{"DownloadVoidable", {{"result", false}, {"error", "网络超时"}}}}, "zjxxlr", {});
  Open();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"刷新失败：网络超时"});
  // An empty grid keeps one blank row below its header.
  EXPECT_EQ(view->Grid()->RowCount(), 2);
  // Without lines the filter does not even get "请选择".
  EXPECT_EQ(view->cbbSbjbjg->Items().Count(), 0);
}

}  // namespace
}  // namespace velquor
