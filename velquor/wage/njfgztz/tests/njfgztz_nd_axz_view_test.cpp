// The wage adjustment by insurance type over the wage services' stand-in: the first load empties the
// staged persons, the year label, the organ code-table columns hidden until "加载机关码表工资", wages taken
// without the service's check, the switch to the view by person, and the may-close question.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/wage/njfgztz/njfgztz_dglr_nd_axz_form.h"
#include "velquor/wage/njfgztz/njfgztz_nd_axz_form.h"
#include "velquor/wage/tests/annual_type_wage_view_world.h"
#include "velquor/wage/tests/crowded_header.h"

namespace velquor {
namespace {

using nlohmann::json;

// P1 and P2 start staged under tz_nd_axz; P3 and P4 do not. A wage of -1 stands for no wage: P1's
// organ entry 410 has one and later shows an empty cell, while P2 has no organ wages at all and
// shows "--".
constexpr char kOrganScenario[] = R"({
  "organCodes": ["510", "410"],
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "oldWage": 5000,
     "organWages": {"510": 5200, "410": -1}},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "oldWage": 6000,
     "types": ["110", "310"]},
    {"personId": "P3", "name": "王五", "idType": "201", "idNumber": "110101199303033456", "oldWage": -1},
    {"personId": "P4", "name": "赵六", "idType": "201", "idNumber": "110101199404044567", "oldWage": -1}],
  "staged": {"tz_nd_axz": [{"personId": "P1", "newWage": 6000}, {"personId": "P2"}]}})";

// Registers the view class and loads the scenario up front. A test opens the view itself through
// OpenAdjustment, so that it can change parameters first.
class AdjustmentTypeWageViewTest : public testing::AnnualTypeWageViewTest {
protected:
  AdjustmentTypeWageViewTest() {
    RegisterViewClass(&TfrmNjfgztz_nd_axz::StaticClass(), ViewId(kNjfgztzNdAxzMenuCode));
    Store().Load(rtl::ParseJson(kOrganScenario), "wageServices");
  }
  ~AdjustmentTypeWageViewTest() override {
    // adjustment stays null in a test that opens no view.
    if (adjustment != nullptr) adjustment->Free();
  }
  std::vector<host::WageTypePerson>& StagedAdjustments() { return Store().StagedTypes("tz_nd_axz"); }
  void OpenAdjustment() {
    // A failed ASSERT leaves only this helper, so the calling test still goes on after it.
    adjustment = testing::MenuView<TfrmNjfgztz_nd_axz>(kNjfgztzNdAxzMenuCode);
    ASSERT_NE(adjustment, nullptr);
    adjustment->SetBounds(0, 0, 1400, 700);
    adjustment->Show();
    // The first load counts as over once tmrInit is disabled; waiting up to 5000 ms for that keeps
    // the checks from running before the staged persons are emptied.
    ASSERT_TRUE(driver.WaitUntil([&] { return !adjustment->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  // The staged persons of the scenario again, after the first load emptied them.
  void Restage() {
    Store().Load(rtl::ParseJson(kOrganScenario), "wageServices");
    // Loading the page directly does not repeat the first load's emptying, so the restored persons
    // stay staged.
    adjustment->LoadStagedPage();
  }
  grid::TAdvStringGrid& AdjustmentGrid() { return adjustment->TypeGrid().Grid(); }

  TfrmNjfgztz_nd_axz* adjustment = nullptr;
};

TEST_F(AdjustmentTypeWageViewTest, TheFirstLoadEmptiesTheStagedPersonsAndShowsTheYear) {
  OpenAdjustment();
  EXPECT_TRUE(StagedAdjustments().empty());
  EXPECT_EQ(adjustment->lblPageRecCount->Caption(), "共0条记录");
  EXPECT_EQ(adjustment->lblJfnd->Caption(), "生效年度：2026");
  EXPECT_FALSE(adjustment->btnLoadJggz->Visible());  // "ENABLE_JFGZ_FILTER_JGSYDWXZ" is not "Y"
}

// A window 1024 pixels wide still shows the whole header: the year label, the toolbar with the switch and
// the conditions.
TEST_F(AdjustmentTypeWageViewTest, TheHeaderFitsTheUsualWidthAndA1024PixelWindow) {
  OpenAdjustment();
  EXPECT_TRUE(adjustment->pnlMode->Visible());
  EXPECT_EQ(testing::CrowdedHeaderAt(*adjustment, *adjustment->pnlTop, {1400, 1024}), std::vector<std::string>{});
  vcl::RenderToPng(*adjustment, M7_BIN_DIR "/wage_tz_nd_axz_1024.png");
}

TEST_F(AdjustmentTypeWageViewTest, OrganColumnsStayHiddenUntilLoadedAndAreNeverEditable) {
  // Set before opening, so that the view finds the value while it is being set up.
  syspzxx->xtcs["ENABLE_JFGZ_FILTER_JGSYDWXZ"] = "Y";
  OpenAdjustment();
  Restage();
  grid::TAdvStringGrid& grid = AdjustmentGrid();
  // Five leading columns, three insurance types in columns 5 to 7, then the organ codes 510 and
  // 410 in columns 8 and 9.
  ASSERT_EQ(grid.ColCount(), 5 + 3 + 2);
  EXPECT_TRUE(adjustment->btnLoadJggz->Visible());
  EXPECT_TRUE(grid.IsHiddenColumn(8));
  EXPECT_TRUE(grid.IsHiddenColumn(9));
  EXPECT_EQ(grid.Cells(8, 1), "5,200.00");
  EXPECT_EQ(grid.Cells(9, 1), "");    // an organ entry without a wage
  EXPECT_EQ(grid.Cells(8, 2), "--");  // P2 has no organ wages
  adjustment->btnLoadJggzClick(nullptr);
  EXPECT_FALSE(grid.IsHiddenColumn(8));
  EXPECT_FALSE(grid.IsHiddenColumn(9));
  EXPECT_EQ(grid.ColWidths(8), 150);
  EXPECT_FALSE(grid.CanEditCell(8, 1));
  // Column 7 is a type column of the same row, so the refusal at column 8 belongs to the organ
  // column and not to the row.
  EXPECT_TRUE(grid.CanEditCell(7, 1));
  vcl::RenderToPng(*adjustment, M7_BIN_DIR "/wage_tz_nd_axz.png");
}

TEST_F(AdjustmentTypeWageViewTest, AWageIsStoredWithoutTheServicesCheck) {
  OpenAdjustment();
  Restage();
  // Column 5 is the first insurance type and row 2 is P2, hence index 1 in the staged list and
  // entry 0 below.
  driver.EditCell(*adjustment, "gridWage", 5, 2, "50000");
  EXPECT_TRUE(services.host.ui->Journal().empty());  // no limit question either
  EXPECT_EQ(StagedAdjustments()[1].entries[0].wage, 50000);
  EXPECT_EQ(services.host.components.journal->CallsOf("Injfgztz_nd_axzIntf.CheckTypeWage").size(), 0u);
}

// The single dialog hands the service the text as typed; a blank name and an id number of 3 typed
// characters or fewer ask nothing.
TEST_F(AdjustmentTypeWageViewTest, TheSingleDialogSearchesWithTheTextAsTyped) {
  // The name rule ignores blanks but the id rule counts them: " 234" has four characters and is
  // asked, "234" has three and is not. The name with a blank on both sides must arrive unchanged.
  struct SearchCase {
    const char* typed;
    bool byName;
    bool asked;
  } const cases[] = {{" 张 ", true, true}, {"  ", true, false}, {" 234", false, true}, {"234", false, false}};
  // Registered before ExecNjfgztzDglrNdAxz below, whose modal dialog it answers.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmNjfgztzDglr_nd_axz&>(form);
    for (const SearchCase& c : cases) {
      SCOPED_TRACE(c.typed);
      const auto before = services.host.components.journal->CallsOf("Injfgztz_nd_axzIntf.QueryTypePersons");
      dialog.SearchPersons(c.typed, c.byName);
      const auto after = services.host.components.journal->CallsOf("Injfgztz_nd_axzIntf.QueryTypePersons");
      const bool asked = after.size() > before.size();
      EXPECT_EQ(asked, c.asked);
      // Without a new call the last journal entry would be an older one, or none, so its arguments
      // are not looked at.
      if (!asked || !c.asked) continue;
      EXPECT_EQ(after.back().arguments[3], true);  // the type flag
      EXPECT_EQ(after.back().arguments[c.byName ? 4 : 5], std::string(c.typed));
    }
    dialog.SetModalResult(vcl::mrCancel);
  });
  EXPECT_FALSE(ExecNjfgztzDglrNdAxz());
}

TEST_F(AdjustmentTypeWageViewTest, SwitchingToThePersonViewIsRefusedOrOpensTheAdjustmentByPersonAndCloses) {
  OpenAdjustment();
  Restage();
  Store().Load(rtl::ParseJson(R"({"declaresByPerson": false})"), "wageServices");
  adjustment->rbAryMouseDown(nullptr);
  EXPECT_EQ(LastBox(), "该单位不支持按人员申报");
  EXPECT_TRUE(adjustment->rbAxz->Checked());
  EXPECT_TRUE(Opened().empty());

  // The refusal cleared nothing, so the staged persons are still there and the second try has to
  // ask before emptying them.
  Store().Load(rtl::ParseJson(R"({"declaresByPerson": true})"), "wageServices");
  services.host.ui->QueueAnswer(host::kAnswerYes);
  adjustment->rbAryMouseDown(nullptr);
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  EXPECT_TRUE(StagedAdjustments().empty());
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-01-05");
  std::string noHint, previous;
  common::GetIBaseFuncs()->GetParamValue(Opened()[0].second, "nohint", noHint);
  common::GetIBaseFuncs()->GetParamValue(Opened()[0].second, "PrevFuncCode", previous);
  // nohint=1 lets the view by person open without its year dialog.
  EXPECT_EQ(noHint, "1");
  EXPECT_EQ(previous, "NONFUNCTION001");
  vcl::Application->ProcessMessages();
  // The switch closes this view, unlike the switch in the other direction, which leaves the view
  // by person open.
  EXPECT_FALSE(adjustment->Visible());
}

TEST_F(AdjustmentTypeWageViewTest, MayCloseAsksAndClearsOnlyWhenPersonsAreStaged) {
  OpenAdjustment();
  // Starts false, so that a true result has to come from CanCloseQuery.
  bool canClose = false;
  adjustment->CanCloseQuery(adjustment, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(services.host.ui->Journal().empty());

  Restage();
  // Answering no keeps both staged persons and the view; yes empties the list and lets the view
  // close.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  adjustment->CanCloseQuery(adjustment, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(StagedAdjustments().size(), 2u);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  adjustment->CanCloseQuery(adjustment, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(StagedAdjustments().empty());
}

}  // namespace
}  // namespace velquor
