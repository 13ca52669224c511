// The construction unit's declaration view through the plug-in's view centre: the due items with names
// for their codes and the boxes of one "mergeText" merged, the filters from the items' own values, the
// declare button following the boxes, a declaration of two projects refused, the confirmation's counts,
// the result of two offices (one declared, one failed with its reason) and the fetch that follows;
// fetch failures and an empty fetch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/progress_view.h"
#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_jg_dialog.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_qr_dialog.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_view.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/input_combobox.h"

namespace velquor {
namespace {

// Each office code pairs with one social insurance branch in DueItem: Nanshan goes with 440305000,
// and every other office with 440306000.
constexpr char kNanshanOffice[] = "14403050000";
constexpr char kBaoanOffice[] = "14403060000";

// The two name fields ("zgswjgMc", "sbjbjgMc") are left empty, so the names expected in the grid
// have to come from the codes. The unit number is built from the project's digits: "GC001" gives
// "DW001". A project shorter than two characters would make substr throw.
nlohmann::json DueItem(const std::string& project, const std::string& office, const std::string& merge,
                       const std::string& notice, const std::string& yjfe) {
  return {{"dwsbbm", "DW" + project.substr(2)}, {"gcxmId", project},  {"zjtzlsh", notice},
          {"zjyxrq", "2026-12-31"},           {"fkssqq", "2026-11-01"}, {"fkssqz", "2026-11-30"},
          {"jfjs", "12000"},                  {"jfbl", "0.16"},        {"yjfe", yjfe},
          {"zsxmDm", "10201"},                {"zspmDm", "102010700"}, {"zszmDm", ""},
          {"sjly", "03"},                     {"jhsx", "00"},          {"zgswjgDm", office},
          {"zgswjgMc", ""},                   {"sbjbjgDm", office == kNanshanOffice ? "440305000" : "440306000"},
          {"sbjbjgMc", ""},                   {"mergeText", merge}};
}

// The first two items differ in merge text only by letter case, and the second has a fee that is
// not a number. GC001 and GC002 share an office, while GC003 has its own; the refusal and the
// two-office declaration both depend on this.
nlohmann::json DueItems() {
  return {DueItem("GC001", kNanshanOffice, "m1", "ZJ01", "1920"), DueItem("GC001", kNanshanOffice, "M1", "ZJ01", "abc"),
          DueItem("GC002", kNanshanOffice, "m2", "ZJ02", "300.5"), DueItem("GC003", kBaoanOffice, "m3", "ZJ03", "80")};
}

// Member order matters here: the clock exists before the scope that installs it, and the world
// before the component that records into its journal.
class CjdwSbfSbViewTest : public ::testing::Test {
protected:
  CjdwSbfSbViewTest() : scopedClock(clock) {
    RegisterViewClass(&TFrmCjdwSbfSb::StaticClass(), ViewId(kCjdwSbfSbMenuCode));
    world.services.library->Register(host::ICjdwSbfSbIntf::IID, component.Get());
    common::ReleaseServiceAccessors();
    // Feedback is listed in the order it is handed out. Nanshan answers 0 (still waiting) and then
    // 1 (declared), while Baoan answers 2 (failed) at once, which makes three result fetches in
    // all.
    component->Load({{"dueItems", DueItems()},
                     {"declarationOutcomes",
                      {{kNanshanOffice, {{"feedback", {{{"sbzt", 0}}, {{"sbzt", 1}}}}}},
                       {kBaoanOffice, {{"feedback", {{{"sbzt", 2}, {"message", "工程项目已注销"}}}}}}}}},
                    "cjdwSbfSbIntf");
  }
  ~CjdwSbfSbViewTest() override {
    // The view goes first, while the world and the component are still alive, because members are
    // destroyed only after this body. It is null when a test stopped before the view was made.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // Showing the view starts the first fetch by itself, so the helper waits until the journal holds
  // exactly one. A failed ASSERT leaves only this helper, not the calling test.
  void Open() {
    view = testing::MenuView<TFrmCjdwSbfSb>(kCjdwSbfSbMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    ASSERT_TRUE(world.driver.WaitUntil([&] { return Calls("DownloadDueItems").size() == 1; }, 5000));
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.journal->CallsOf("ICjdwSbfSbIntf." + operation);
  }
  // A click toggles the box, so a second Tick on the same row clears it. Rows count from 1, since
  // row 0 holds the titles.
  void Tick(int row) { world.driver.ClickCell(*view, "grdYsbxx", 0, row); }
  // A cell without a check box counts as not ticked.
  bool Ticked(int row) const {
    bool state = false;
    return view->Grid()->GetCheckBoxState(0, row, state) && state;
  }
  std::vector<std::string> Entries(vcl::TCustomComboBox& box) const {
    std::vector<std::string> entries;
    for (int i = 0; i < box.Items().Count(); ++i) entries.push_back(box.Items()[i]);
    return entries;
  }

  // The fraction 0.4 of a day is 09:36, so the clock stands at a fixed time on 15 December 2026,
  // before the items' 2026-12-31 date.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  rtl::ScopedClock scopedClock;
  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedCjdwSbfSb> component = rtl::MakeCom<host::ScriptedCjdwSbfSb>(world.journal);
  TFrmCjdwSbfSb* view = nullptr;
};

TEST_F(CjdwSbfSbViewTest, DueItemsShowNamesMergedBoxesAndFiltersFromTheirValues) {
  Open();
  auto& grid = *view->Grid();
  // One title row plus the four due items.
  ASSERT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.ColCount(), 18);
  EXPECT_EQ(grid.Cells(3, 0), "工程项目编号");
  EXPECT_EQ(testing::GridColumnTexts(grid, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(grid.Cells(8, 1), "12,000.00");
  EXPECT_EQ(grid.Cells(9, 1), "16%");
  // "abc" cannot be read as an amount and shows as 0.00 instead of dropping the row; 300.5 is
  // padded to two decimals.
  EXPECT_EQ(testing::GridColumnTexts(grid, 10), (std::vector<std::string>{"1,920.00", "0.00", "300.50", "80.00"}));
  EXPECT_EQ(grid.Cells(11, 1), "企业职工基本养老保险费");
  EXPECT_EQ(grid.Cells(12, 1), "企业职工基本养老保险（单位缴纳）");
  EXPECT_EQ(grid.Cells(14, 1), "征集信息");
  EXPECT_EQ(grid.Cells(15, 1), "正常缴费");
  // GridColumnTexts leaves out the title row, so index 3 is grid row 4, the GC003 item.
  EXPECT_EQ(testing::GridColumnTexts(grid, 16)[3], "国家税务总局深圳市宝安区税务局");
  EXPECT_EQ(testing::GridColumnTexts(grid, 17)[0], "深圳市社会保险基金管理局南山分局");
  // "m1" and "M1" share one box.
  EXPECT_TRUE(grid.IsMergedCell(0, 1));
  // The box spans rows 1 and 2; row 3 has a merge text of its own and keeps a single box.
  EXPECT_EQ(grid.CellSpan(0, 1).Y, 2);
  EXPECT_FALSE(grid.IsMergedCell(0, 3));

  // Each value is listed once, in order of first appearance, after the prompt: GC001 occurs in two
  // items but gives one entry.
  EXPECT_EQ(Entries(*view->cbbDwbh), (std::vector<std::string>{"请选择", "DW001", "DW002", "DW003"}));
  EXPECT_EQ(Entries(*view->cbbGcxmId), (std::vector<std::string>{"请选择", "GC001", "GC002", "GC003"}));
  EXPECT_EQ(Entries(*view->NoticeBox()), (std::vector<std::string>{"请选择", "ZJ01", "ZJ02", "ZJ03"}));
  EXPECT_EQ(Entries(*view->cbbSbjbjg),
            (std::vector<std::string>{"请选择", "深圳市社会保险基金管理局南山分局", "深圳市社会保险基金管理局宝安分局"}));

  world.driver.Pick(*view, "cbbSbjbjg", "深圳市社会保险基金管理局宝安分局");
  world.driver.Click(*view->btnSearch);
  // The branch is picked by name but sent as its code, in the second argument. Only GC003 matches,
  // which leaves the title row and one item.
  EXPECT_EQ(Calls("QueryDueItems").back().arguments, nlohmann::json({"", "440306000", "", ""}));
  EXPECT_EQ(view->Grid()->RowCount(), 2);
  // The first text is there to be wiped by the reset, which also clears the branch picked above.
  // The second is searched for, and it arrives without its spaces and with an empty branch.
  view->NoticeBox()->SetText(" ZJ02 ");
  world.driver.Click(*view->btnReset);
  view->NoticeBox()->SetText(" ZJ02 ");
  world.driver.Click(*view->btnSearch);
  EXPECT_EQ(Calls("QueryDueItems").back().arguments, nlohmann::json({"", "", "", "ZJ02"}));
  world.driver.Click(*view->btnReset);
  EXPECT_EQ(view->NoticeBox()->Text(), "请选择");
  world.driver.Click(*view->btnSearch);
  // The prompt "请选择" is sent as an empty argument, not as a notice number.
  EXPECT_EQ(Calls("QueryDueItems").back().arguments, nlohmann::json({"", "", "", ""}));
  EXPECT_EQ(world.Messages(), std::vector<std::string>{});
}

TEST_F(CjdwSbfSbViewTest, TwoProjectsOfOneOfficeAreRefusedAndTwoOfficesAreDeclared) {
  Open();
  EXPECT_FALSE(view->btnTjsb->Enabled());
  Tick(1);
  EXPECT_TRUE(Ticked(2));  // the merged box ticks its rows
  EXPECT_TRUE(view->btnTjsb->Enabled());
  // Row 3 is GC002 at the same office as the ticked GC001 rows, so that one office would have to
  // declare two projects.
  Tick(3);
  world.driver.Click(*view->btnTjsb);
  EXPECT_EQ(world.Messages(),
            std::vector<std::string>{"单笔只能申报一个工程项目编号的未申报信息，请核对后重新提交。"});
  // This clears row 3 again, and row 4 adds GC003 at the other office, leaving one project for
  // each office.
  Tick(3);
  Tick(4);

  // Cancelled at the confirmation: nothing sent.
  std::string counts;
  // The handler has to be queued before the click, because the modal dialog opens and closes
  // inside it.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& confirm = dynamic_cast<TFrmCjdwSbfSbQr&>(form);
    counts = confirm.lblMxCount->Caption() + "/" + confirm.lblSbjlCount->Caption();
    world.driver.Click(*confirm.btnCancel);
  });
  world.driver.Click(*view->btnTjsb);
  // Three ticked rows (1, 2 and 4) make two declarations, one for each office.
  EXPECT_EQ(counts, "3/2");
  EXPECT_TRUE(Calls("SubmitDeclaration").empty());

  std::vector<std::string> confirmed, results, reasons;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& confirm = dynamic_cast<TFrmCjdwSbfSbQr&>(form);
    confirmed = testing::GridColumnTexts(*confirm.Grid(), 4);
    confirmed.push_back(confirm.Grid()->Cells(1, 1));
    world.driver.Click(*confirm.btnLjtj);
  });
  // Handlers are used in the order they were queued: the confirmation first, then the result.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& result = dynamic_cast<TFrmCjdwSbfSbJg&>(form);
    results = testing::GridColumnTexts(*result.Grid(), 5);
    reasons = testing::GridColumnTexts(*result.Grid(), 6);
    world.driver.Click(*result.btnOk);
  });
  const uint64_t start = clock.TickCount64();
  world.driver.Click(*view->btnTjsb);
  // The first amount is the office's sum, 1920 plus 0 for the unreadable fee; the closing "2" is
  // the extra cell pushed after the column.
  EXPECT_EQ(confirmed, (std::vector<std::string>{"1,920.00", "80.00", "2"}));
  EXPECT_EQ(results, (std::vector<std::string>{"申报成功", "申报失败"}));
  EXPECT_EQ(reasons, (std::vector<std::string>{"", "工程项目已注销"}));
  const auto submissions = Calls("SubmitDeclaration");
  ASSERT_EQ(submissions.size(), 2u);
  EXPECT_EQ(submissions[0].arguments, nlohmann::json({"10114403000046211548",
                                                      {{"zgswjgDm", kNanshanOffice}, {"sbzt", -1}, {"items", 2}}, 0}));
  EXPECT_EQ(submissions[1].arguments[1]["zgswjgDm"], kBaoanOffice);
  // Two fetches for Nanshan, whose first answer was still waiting, and one for Baoan.
  EXPECT_EQ(Calls("FetchSubmitResult").size(), 3u);
  // At least two waits of 2000 ms, 4000 ms together, must pass on the test's clock.
  EXPECT_GE(clock.TickCount64() - start, 2u * 2000u);
  EXPECT_EQ(Calls("DownloadDueItems").size(), 2u);  // fetched again after the result
  // Both GC001 rows are gone once declared. GC002 was never sent and GC003 failed, so both are
  // still due, and the reloaded rows carry no ticks, which disables the button.
  EXPECT_EQ(testing::GridColumnTexts(*view->Grid(), 3), (std::vector<std::string>{"GC002", "GC003"}));
  EXPECT_FALSE(view->btnTjsb->Enabled());
  const host::ProgressState progress = world.services.host.ui->Progress()->State();
  EXPECT_FALSE(progress.visible);
  // Messages() gives only what was shown since its last call, so the earlier refusal does not
  // appear again.
  EXPECT_EQ(world.Messages(), std::vector<std::string>{});
}

TEST_F(CjdwSbfSbViewTest, FetchFailureAndEmptyFetchAreTold) {
  // The script has to be loaded before Open, because showing the view already uses the first
  // answer. That one fails; the second succeeds without any items.
  component->Script().Load({{"DownloadDueItems", {{{"result", -1}, {"error", "10042 网络超时"}}, {{"result", 0}}}}},
                           "cjdwSbfSbIntf", {});
  Open();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"应申报信息查询失败，失败原因：10042 网络超时"});
  // With nothing to show, the grid keeps its title row and one more row.
  EXPECT_EQ(view->Grid()->RowCount(), 2);
  EXPECT_TRUE(view->btnDownload->Enabled());
  world.driver.Click(*view->btnDownload);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"未查询到应申报信息"});
  // An empty fetch leaves the filter without even its prompt entry, and no query is sent to the
  // component.
  EXPECT_EQ(view->cbbDwbh->Items().Count(), 0);
  EXPECT_TRUE(Calls("QueryDueItems").empty());
}

}  // namespace
}  // namespace velquor
