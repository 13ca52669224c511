// The occupational-injury declaration view through the plug-in's view centre: a company without a unit
// number cannot declare; the add dialog chooses the single unit number and agency and queries by itself,
// refuses ticks of items without a standard, takes "1,200" as 1200 and checks what it saves; the base
// amounts are fetched once; submission refuses a duplicate, then confirms, reports a failed group and
// removes every submitted row; deleting asks first and a "no" still clears the boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_ptqy.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/occupational_injury/zyshx_sb_view.h"
#include "velquor/occupational_injury/zyshx_sbjg_dialog.h"
#include "velquor/occupational_injury/zyshx_sbqr_dialog.h"
#include "velquor/occupational_injury/zyshx_xz_dialog.h"
#include "velquor/occupational_injury/ptqy_item_grid.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// Units, base ratios and declarable items share this unit and agency, so that they match each
// other and the dialog finds a single choice.
constexpr char kUnit[] = "30012345";
constexpr char kAgency[] = "44030500";
constexpr int kCount = 10;  // the order-count column of the view
// The order-count column of the add dialog. In both grids the amount stands one column to the
// right of the count.
constexpr int kDialogCount = 6;

// The four codes together tell which base ratio belongs to an item; the tests vary just zszmDm.
nlohmann::json Declarable(const std::string& zspm, const std::string& zszm) {
  return {{"sbjbjgDm", kAgency}, {"zsxmDm", "10201"}, {"zspmDm", zspm}, {"zszmDm", zszm}};
}

// The standard is jfjze times fdbl: A gives 10 × 1.25 = 12.50 and B gives 4 × 1 = 4.00. C and D
// have no ratio, so dialog rows 3 and 4 stand for items without a standard.
nlohmann::json Scenario() {
  return {{"units", {{{"dwbh", kUnit}, {"sbjbjgDm", kAgency}, {"sbjbjgMc", "南山社保"}, {"zgswjgDm", "14403050000"}}}},
          {"baseRatios",
           {{{"sbjbjgDm", kAgency}, {"zsxmDm", "10201"}, {"zspmDm", "102010700"}, {"zszmDm", "A"},
             {"jfjze", "10"}, {"fdbl", "1.25"}},
            {{"sbjbjgDm", kAgency}, {"zsxmDm", "10201"}, {"zspmDm", "102010700"}, {"zszmDm", "B"},
             {"jfjze", "4"}, {"fdbl", "1"}}}},
          {"declarableItems",
           {Declarable("102010700", "A"), Declarable("102010700", "B"), Declarable("102010700", "C"),
            Declarable("102010700", "D")}}};
}

class ZyshxSbViewTest : public ::testing::Test {
protected:
  // The scenario is loaded before a view opens. A test that needs other units or outcomes loads
  // them over it before calling Open.
  ZyshxSbViewTest() : scopedClock(clock) {
    RegisterViewClass(&TfrmZyshxSb::StaticClass(), ViewId(kZyshxSbMenuCode));
    world.services.library->Register(host::IPtqyIntf::IID, component.Get());
    common::ReleaseServiceAccessors();
    component->Load(Scenario(), "ptqyIntf");
  }
  ~ZyshxSbViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // Waits for GetUnitNumbers because opening this view asks for the company's units and not for a
  // list of records.
  void Open() {
    view = testing::MenuView<TfrmZyshxSb>(kZyshxSbMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !Calls("GetUnitNumbers").empty(); }, 5000));
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.journal->CallsOf("IPtqyIntf." + operation);
  }
  grid::TAdvStringGrid& ViewGrid() const { return *view->Items().Grid(); }
  // True only if the cell reports a check box state and that state is ticked; a cell without one
  // counts as not ticked.
  bool Ticked(grid::TAdvStringGrid& grid, int row) const {
    bool state = false;
    return grid.GetCheckBoxState(0, row, state) && state;
  }
  // Adds through the dialog the rows given with their counts.
  void Add(const std::vector<std::pair<int, std::string>>& rows) {
    // Runs inside the click on btnAdd below, which returns after the dialog has closed, so
    // capturing the fixture by reference is fine. Rows are those of the dialog, from 1, and a
    // count is entered before its row is ticked.
    world.driver.OnNextModal([&, rows](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmZyshxXz&>(form);
      for (const auto& [row, count] : rows) {
        world.driver.EditCell(dialog, "grdXz", kDialogCount, row, count);
        world.driver.ClickCell(dialog, "grdXz", 0, row);
      }
      world.driver.Click(*dialog.btnSave);
    });
    world.driver.Click(*view->btnAdd);
  }

  // The period to declare is the month before the clock's date: 15 December 2026 gives "2026-11".
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  rtl::ScopedClock scopedClock;
  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedPtqy> component = rtl::MakeCom<host::ScriptedPtqy>(world.journal);
  TfrmZyshxSb* view = nullptr;
};

TEST_F(ZyshxSbViewTest, NoUnitNumberClosesTheView) {
  // An empty list replaces the scenario's unit, so the company has nothing to declare for.
  component->Load({{"units", nlohmann::json::array()}}, "ptqyIntf");
  Open();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"该平台企业无有效社保经办机构+单位编号，无法进行申报！"});
  // The view does not have to be hidden yet when the message appears, so its closing is waited
  // for.
  EXPECT_TRUE(world.driver.WaitUntil([&] { return !view->Visible(); }, 2000));
}

TEST_F(ZyshxSbViewTest, TheAddDialogChoosesQueriesAndChecksWhatItSaves) {
  Open();
  // Both are filled while the dialog is open and compared after it has closed, when its controls
  // may no longer be read.
  std::vector<std::string> standards, seen;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmZyshxXz&>(form);
    auto& grid = *dialog.Items().Grid();
    // Read before any click: the period, the unit and the agency were set by the dialog itself.
    seen = {dialog.lblFkssq->Caption(), dialog.cbbDwbh->Text(), dialog.cbbSbjbjg->Text()};
    standards = testing::GridColumnTexts(grid, 5);
    // The header unticks both rows without a standard and says so once.
    world.driver.ClickCell(dialog, "grdXz", 0, 0);
    seen.push_back(std::to_string(Ticked(grid, 1)) + std::to_string(Ticked(grid, 3)) + std::to_string(Ticked(grid, 4)));
    // The second header click clears rows 1 and 2 again; otherwise the single clicks further down
    // would untick them. Row 3 has no standard and refuses its tick.
    world.driver.ClickCell(dialog, "grdXz", 0, 0);
    world.driver.ClickCell(dialog, "grdXz", 0, 3);
    seen.push_back(std::to_string(Ticked(grid, 3)));
    world.driver.ClickCell(dialog, "grdXz", 0, 1);
    // Row 1 is ticked but its count is 0, so saving is refused and the dialog stays open for the
    // edits that follow.
    world.driver.Click(*dialog.btnSave);  // a count of 0
    // Spaces and the separator are dropped, leaving 1200, and 1200 × 12.50 = 15000.00.
    world.driver.EditCell(dialog, "grdXz", kDialogCount, 1, " 1,200 ");
    seen.push_back(grid.Cells(kDialogCount, 1) + " " + grid.Cells(kDialogCount + 1, 1));
    // The amount follows the edit at once, even before the row is ticked: 3 × 4.00 = 12.00.
    world.driver.EditCell(dialog, "grdXz", kDialogCount, 2, "3");
    seen.push_back(grid.Cells(kDialogCount + 1, 2));
    world.driver.ClickCell(dialog, "grdXz", 0, 2);
    world.driver.Click(*dialog.btnSave);
  });
  world.driver.Click(*view->btnAdd);
  EXPECT_EQ(seen, (std::vector<std::string>{"2026-11", kUnit, "南山社保", "100", "0", "1200 15000.00", "12.00"}));
  EXPECT_EQ(standards, (std::vector<std::string>{"12.50", "4.00", "", ""}));
  EXPECT_EQ(Calls("QueryDeclarableItems").at(0).arguments[0], kUnit);  // queried without a click
  const std::vector<std::string> messages = world.Messages();
  // One message from the header click, one from the tick on row 3 and one from the refused save;
  // the second save adds none.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "存在无缴费标准的待申报数据。");
  EXPECT_NE(messages[1].find("征收子目【"), std::string::npos);
  EXPECT_NE(messages[1].find("】不存在有效的缴费标准，无法办理申报。"), std::string::npos);
  EXPECT_EQ(messages[2].rfind("征收项目【", 0), 0u);
  EXPECT_NE(messages[2].find("】总单量须大于0"), std::string::npos);

  // Only the two ticked rows reach the view, with their unit, period, counts and amounts.
  EXPECT_EQ(testing::GridColumnTexts(ViewGrid(), 2), (std::vector<std::string>{kUnit, kUnit}));
  EXPECT_EQ(testing::GridColumnTexts(ViewGrid(), 7), (std::vector<std::string>{"2026-11", "2026-11"}));
  EXPECT_EQ(testing::GridColumnTexts(ViewGrid(), kCount), (std::vector<std::string>{"1200", "3"}));
  EXPECT_EQ(testing::GridColumnTexts(ViewGrid(), kCount + 1), (std::vector<std::string>{"15000.00", "12.00"}));
  // Typed in the view: the same rule.
  world.driver.EditCell(*view, "grdZyshx", kCount, 2, "-5");
  // A count below zero is worth nothing: the amount becomes 0.00 and not a negative one.
  EXPECT_EQ(ViewGrid().Cells(kCount + 1, 2), "0.00");
  // The same item may be added again and becomes a row of its own, 3 × 12.50 = 37.50; duplicates
  // are looked for at submission.
  Add({{1, "3"}});
  EXPECT_EQ(Calls("QueryBaseRatio").size(), 1u);  // fetched once
  EXPECT_EQ(testing::GridColumnTexts(ViewGrid(), kCount + 1), (std::vector<std::string>{"15000.00", "0.00", "37.50"}));
}

TEST_F(ZyshxSbViewTest, AFailedBaseRatioQueryOffersNothingUntilItSucceeds) {
  // Results are used in order: the first query fails, the second succeeds.
  component->Script().Load({{"QueryBaseRatio", {{{"result", false}, {"error", "基准额未维护"}}, {{"result", true}}}}},
                           "ptqyIntf", {});
  Open();
  // No dialog handler is set here: the failure is told by a message and the dialog does not open.
  world.driver.Click(*view->btnAdd);
  EXPECT_EQ(world.Messages(),
            std::vector<std::string>{"平台企业职业伤害保障缴费基准额及浮动比例信息查询失败：基准额未维护"});
  Add({{1, "2"}});
  Add({{2, "2"}});
  // A failed query is not remembered, so the next click asks again; the third click uses what the
  // second fetched. Hence two calls for three clicks.
  EXPECT_EQ(Calls("QueryBaseRatio").size(), 2u);
  EXPECT_EQ(ViewGrid().RowCount(), 3);
}

TEST_F(ZyshxSbViewTest, SubmissionRefusesDuplicatesThenRemovesEverySubmittedRow) {
  // The outcome is scripted for the whole agency group, so both rows submitted later fail
  // together.
  component->Load({{"groupOutcomes", {{{"sbjbjgDm", kAgency}, {"sbzt", "2"}, {"code", "E0001"}, {"message", "单位已注销"}}}}},
                  "ptqyIntf");
  Open();
  Add({{1, "2"}, {2, "4"}});
  // Item A for the second time, which makes row 3 a duplicate of row 1.
  Add({{1, "5"}});
  ASSERT_EQ(ViewGrid().RowCount(), 4);
  // The buttons follow the ticks: disabled with none, enabled once the header has ticked the rows.
  EXPECT_FALSE(view->btnTjsb->Enabled());
  world.driver.ClickCell(*view, "grdZyshx", 0, 0);
  EXPECT_TRUE(view->btnTjsb->Enabled() && view->btnDelete->Enabled());
  world.driver.Click(*view->btnTjsb);
  const std::vector<std::string> refused = world.Messages();
  ASSERT_EQ(refused.size(), 1u);
  // rfind with position 0 tests the beginning of the text: the message names the unit, the agency
  // and the item of the duplicate.
  EXPECT_EQ(refused[0].rfind(std::string("单位编号【") + kUnit + "】，社保经办机构【" + kAgency + "】，征收项目【", 0), 0u);
  EXPECT_NE(refused[0].find("征收子目【"), std::string::npos);
  EXPECT_NE(refused[0].find("存在重复数据，请核对后再提交!"), std::string::npos);
  // The check comes before the grouping, so the service has not been asked at all.
  EXPECT_TRUE(Calls("GroupDeclarations").empty());

  // "no" to the deletion keeps the rows and clears the boxes.
  world.services.host.ui->QueueAnswer(2);
  world.driver.Click(*view->btnDelete);
  EXPECT_EQ(ViewGrid().RowCount(), 4);
  EXPECT_FALSE(Ticked(ViewGrid(), 1) || Ticked(ViewGrid(), 3));
  EXPECT_FALSE(view->btnTjsb->Enabled() || view->btnDelete->Enabled());
  // Ticks the duplicate alone; after the yes, the counts 2 and 4 are left and the 5 is gone.
  world.driver.ClickCell(*view, "grdZyshx", 0, 3);
  world.services.host.ui->QueueAnswer(1);
  world.driver.Click(*view->btnDelete);
  EXPECT_EQ(testing::GridColumnTexts(ViewGrid(), kCount), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"确定删除？", "确定删除？"}));

  // Cancelled at the confirmation: nothing sent, the rows kept.
  world.driver.ClickCell(*view, "grdZyshx", 0, 0);
  std::string hint;
  // The hint is copied while the dialog is open, and the cancel then ends the submission.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& confirm = dynamic_cast<TfrmZyshxSbqr&>(form);
    hint = confirm.lblHint->Caption();
    world.driver.Click(*confirm.btnCancel);
  });
  world.driver.Click(*view->btnTjsb);
  // Two rows of the same unit and agency form one group, hence 2 entries and 1 declaration.
  EXPECT_EQ(hint, "温馨提示：您本次共勾选 2 条待申报信息，一共将产生 1 笔申报，请核对单位编号及社保经办机构。");
  EXPECT_TRUE(Calls("SubmitDeclarations").empty());
  EXPECT_EQ(ViewGrid().RowCount(), 3);

  std::vector<std::string> confirmed, result;
  // Two handlers are queued for one click: the first meets the confirmation, the second the report
  // that follows it.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& confirm = dynamic_cast<TfrmZyshxSbqr&>(form);
    for (int col = 1; col < 5; ++col) confirmed.push_back(confirm.Grid()->Cells(col, 1));
    world.driver.Click(*confirm.btnLjtj);
  });
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& report = dynamic_cast<TfrmZyshxSbjg&>(form);
    // Reading starts at column 1, so result[4] is column 5, the state, and result[5] the message.
    for (int col = 1; col < 7; ++col) result.push_back(report.Grid()->Cells(col, 1));
    world.driver.Click(*report.btnOk);
  });
  EXPECT_TRUE(view->btnTjsb->Enabled());  // the cancel kept the selection
  world.driver.Click(*view->btnTjsb);
  EXPECT_EQ(confirmed, (std::vector<std::string>{"2", "国家税务总局深圳市南山区税务局", kUnit, confirmed[3]}));
  EXPECT_EQ(result[0], "2");
  EXPECT_EQ(result[4], "申报失败");
  EXPECT_EQ(result[5], "单位已注销");
  // An empty grid still counts 2 rows: the header and one blank row, hidden by the height 0
  // checked next.
  EXPECT_EQ(ViewGrid().RowCount(), 2);  // the failed group's rows are gone all the same
  EXPECT_EQ(ViewGrid().RowHeights(1), 0);
  EXPECT_FALSE(view->btnTjsb->Enabled());
}

}  // namespace
}  // namespace velquor
