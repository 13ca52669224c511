// The insurance detail: registrations split by the special periods the employee service gives, stopped
// ones hidden in the insured mode until asked for, and the registration's own category in compatibility
// mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/tests/fake_syspzxx.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/ygcbxx_mx_dialog.h"
#include "velquor/employee/category_periods.h"

namespace velquor {
namespace {

using nlohmann::json;

// Holds one employee with one special period and two registrations, one open and one stopped; the
// tests differ in the mode and in one system parameter.
class YgcbxxMxTest : public ::testing::Test {
protected:
  YgcbxxMxTest() {
    services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    // Taken from the clock so that the second registration counts as stopped on whatever day the
    // test runs; in January it is December of the year before.
    lastMonth = *MonthBefore(rtl::FormatDateTime("yyyy-mm", rtl::Now()));
    json employee = {{"zgdjxh", "Y001"}, {"xm", "张伟"}, {"zjlxDm", "201"}, {"zjhm", "110101199003070011"}};
    // The period lies inside the open registration of type 110, from 2020-03 to 2021-06, so that
    // registration must fall into three pieces.
    employee["specialPeriods"] = json::array({{{"dwbh", "DW001"}, {"rybh", "P01"}, {"sbjbjg_dm", "440305000"},
                                               {"xzlx_dm", "110"}, {"yxqq", "2020-03"}, {"yxqz", "2021-06"},
                                               {"cbrytslb_dm", "2"}}});
    services.host.employees->LoadEmployees(json::array({employee}));
  }
  json Registrations() {
    // The first registration has a category of its own, "3", which differs from the period's "2",
    // so a row shows which of the two was used. The second has none and ended last month.
    return json::array({
        {{"dwsbbm", "DW001"}, {"dwsbbm_mc", "DW001(南山)"}, {"ygsbbm", "P01"}, {"sbjbjgdm", "440305000"},
         {"xzlx_dm", "110"}, {"rycbtslb_dm", "3"}, {"ksjfrq", "2019-01"}, {"tzjfrq", "2099-12"}},
        {{"dwsbbm", "DW001"}, {"dwsbbm_mc", "DW001(南山)"}, {"ygsbbm", "P01"}, {"sbjbjgdm", "440305000"},
         {"xzlx_dm", "210"}, {"rycbtslb_dm", ""}, {"ksjfrq", "2019-01"}, {"tzjfrq", lastMonth}},
    });
  }
  // Each data row as "unit|from..to|category name", "-" for none.
  static std::vector<std::string> Rows(grid::TAdvStringGrid& grid) {
    std::vector<std::string> rows;
    // An empty grid keeps one data row with height 0; without this check it would be reported as a
    // row of blanks.
    if (grid.RowHeights(1) == 0) return rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
      rows.push_back(grid.Cells(0, r) + "|" + grid.Cells(5, r) + ".." + grid.Cells(6, r) + "|" +
                     (grid.Cells(4, r).empty() ? "-" : grid.Cells(4, r)));
    }
    return rows;
  }
  // Shows the detail and hands the filled dialog to check.
  void ShowAndCheck(TYgcbxxMxMode mode, const std::function<void(TfrmYgcbxxMx&)>& check) {
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmYgcbxxMx&>(form);
      // The dialog fills itself after it has opened, so the check has to wait; a name in the label
      // is the sign that the data has arrived.
      ASSERT_TRUE(driver.WaitUntil([&] { return !dialog.lblXm->Caption().empty(); }, 5000));
      check(dialog);
      driver.Click(*dialog.btnClose);
    });
    ShowYgcbxxMx({{"xm", "张伟"}, {"zjlx", "201"}, {"zjhm", "110101199003070011"}}, Registrations(), mode);
  }

  velquor::testing::ViewServices services;
  vcl::driver::TestDriver driver;
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  std::string lastMonth;
};

// The open registration is cut at the special period: the first piece ends in 2020-02 and the last
// begins in 2021-07, so no month is lost or counted twice. The outer pieces show no category
// although the registration has "3".
TEST_F(YgcbxxMxTest, TheInsuredDetailSplitsByPeriodAndShowsStoppedTypesOnlyWhenTicked) {
  ShowAndCheck(TYgcbxxMxMode::Insured, [&](TfrmYgcbxxMx& dialog) {
    EXPECT_EQ(dialog.Caption(), "职工参保明细");
    EXPECT_TRUE(dialog.chkShowAll->Visible());
    EXPECT_EQ(dialog.lblZjhm->Caption(), "110101199003070011");
    EXPECT_EQ(Rows(dialog.Grid()), (std::vector<std::string>{"DW001(南山)|2019-01..2020-02|-",
                                                             "DW001(南山)|2020-03..2021-06|失业人员",
                                                             "DW001(南山)|2021-07..2099-12|-"}));
    EXPECT_EQ(dialog.Grid().Cells(0, 0), "单位编号");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/ygcbxx_mx.png");
    dialog.chkShowAll->SetChecked(true);
    // Called directly, so the test does not depend on whether setting the tick raises the click.
    dialog.chkShowAllClick(nullptr);
    // The three pieces plus the stopped registration, which comes last.
    EXPECT_EQ(Rows(dialog.Grid()).size(), 4u);
    EXPECT_EQ(Rows(dialog.Grid()).back(), "DW001(南山)|2019-01.." + lastMonth + "|-");
  });
}

// The same data as in the insured mode, with the stopped registration included from the start and
// no box to ask for it.
TEST_F(YgcbxxMxTest, TheStoppedDetailShowsEveryRow) {
  ShowAndCheck(TYgcbxxMxMode::Stopped, [&](TfrmYgcbxxMx& dialog) {
    EXPECT_EQ(dialog.Caption(), "停止缴费职工明细");
    EXPECT_FALSE(dialog.chkShowAll->Visible());
    EXPECT_EQ(Rows(dialog.Grid()).size(), 4u);
  });
}

TEST_F(YgcbxxMxTest, CompatibilityModeShowsTheRegistrationsOwnCategoryUnsplit) {
  // Set before the dialog opens, because the parameter decides how the rows are built.
  syspzxx->xtcs["COMPATIBLE_SBFGL_042"] = "Y";
  ShowAndCheck(TYgcbxxMxMode::Insured, [&](TfrmYgcbxxMx& dialog) {
    // One row for the whole span, with the name of the registration's own "3" and the plain unit
    // number instead of dwsbbm_mc. The stopped registration stays hidden here too.
    EXPECT_EQ(Rows(dialog.Grid()), (std::vector<std::string>{"DW001|2019-01..2099-12|农民工"}));
  });
  const auto asked = services.host.employees->RecordsAsked();
  // Without splitting, the special periods are not needed and must not be fetched at all.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "GetSpecialCategories"), 0);
}

}  // namespace
}  // namespace velquor
