// The wage adjustment view by person: the effective year chosen first and prepared, the staged rows
// emptied at every first load, the switch to the view by type, and submissions after which the view stays open.

#include <gtest/gtest.h>

#include "common/service_accessors.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/application.h"
#include "velquor/wage/njfgztz/njfgztz_nd_ary_view.h"
#include "velquor/wage/njfgztz/njfgztz_select_sxnd_dialog.h"
#include "velquor/wage/tests/annual_wage_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using testing::AnnualWageViewTest;

constexpr char kAdjustmentService[] = "Injfgztz_nd_aryIntf";

// Answers the year dialog: notes the year and the periods it shows, then OK or cancel.
std::function<void(vcl::TCustomForm&)> AnswerYear(vcl::driver::TestDriver& driver, bool ok, std::string& shown,
                                                  std::string& periods) {
  return [&driver, ok, &shown, &periods](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmNjfgztz_SelectSxnd&>(form);
    shown = dialog.Year();
    periods = dialog.PeriodGrid().Cells(1, 1) + " " + dialog.PeriodGrid().Cells(2, 1) + " " +
              dialog.PeriodGrid().Cells(3, 1);
    driver.Click(ok ? *dialog.btnOK : *dialog.btnCancel);
  };
}

TEST_F(AnnualWageViewTest, TheChosenYearIsPreparedAndTheStagedRowsStartEmpty) {
  std::string shown, periods;
  services.host.ui->QueueAnswer(host::kAnswerYes);  // stage the persons without a wage
  Open<TfrmNjfgztz_nd_ary>(kNjfgztzNdAryMenuCode, "", {AnswerYear(driver, true, shown, periods)});
  auto* adjustment = dynamic_cast<TfrmNjfgztz_nd_ary*>(view);
  ASSERT_NE(adjustment, nullptr);
  // Last day of the window, rule "01": the default and first year are this year.
  EXPECT_EQ(shown, "2026");
  EXPECT_EQ(periods, "企业职工基本养老保险 2026-07 2027-06");
  const auto prepared = services.host.components.journal->CallsOf("Injfgztz_nd_aryIntf.PrepareDeclaration");
  ASSERT_EQ(prepared.size(), 1u);
  EXPECT_EQ(prepared[0].arguments, rtl::ParseJson(R"(["2026"])"));
  EXPECT_EQ(adjustment->lblJfnd->Caption(), "生效年度：2026");
  EXPECT_EQ(Grid().Cells(5, 0), "原申报工资（元）");
  // The three staged rows went at the first load; the person without a wage came on "yes".
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(Grid().Cells(1, 1), "王五");
  EXPECT_EQ(Grid().Cells(5, 1), "--");
}

TEST_F(AnnualWageViewTest, ACancelledYearClosesTheViewWithoutAQuery) {
  std::string shown, periods;
  Open<TfrmNjfgztz_nd_ary>(kNjfgztzNdAryMenuCode, "", {AnswerYear(driver, false, shown, periods)});
  EXPECT_EQ(Calls(kAdjustmentService, "PrepareDeclaration"), 0u);
  EXPECT_EQ(Calls(kAdjustmentService, "QueryStagedRows"), 0u);
  EXPECT_FALSE(view->Visible());
}

TEST_F(AnnualWageViewTest, TheTypeSwitchIsRefusedOrPreparesTheChosenYearByTypeAndThisViewStays) {
  std::string shown, periods;
  services.host.ui->QueueAnswer(host::kAnswerYes);  // stage the person without a wage
  Open<TfrmNjfgztz_nd_ary>(kNjfgztzNdAryMenuCode, "", {AnswerYear(driver, true, shown, periods)});
  view->rbAxzMouseDown(nullptr);  // the scenario's unit declares by person only
  EXPECT_EQ(LastBox(), "该单位不支持按险种申报");
  EXPECT_TRUE(view->rbAry->Checked());
  EXPECT_TRUE(Opened().empty());

  Store().Load(rtl::ParseJson(R"({"declaresByType": true})"), "wageServices");
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->rbAxzMouseDown(nullptr);
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  EXPECT_TRUE(Store().Staged("tz_nd_ary").empty());
  const auto prepared = services.host.components.journal->CallsOf("Injfgztz_nd_axzIntf.PrepareDeclaration");
  ASSERT_EQ(prepared.size(), 1u);
  EXPECT_EQ(prepared[0].arguments, rtl::ParseJson(R"(["2026"])"));
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-01-06");
  std::string previous;
  common::GetIBaseFuncs()->GetParamValue(Opened()[0].second, "PrevFuncCode", previous);
  EXPECT_EQ(previous, "NONFUNCTION001");
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(view->Visible());
}

TEST_F(AnnualWageViewTest, NohintStillEmptiesTheStagedRows) {
  Open<TfrmNjfgztz_nd_ary>(kNjfgztzNdAryMenuCode, "nohint=1");
  EXPECT_EQ(Calls(kAdjustmentService, "ClearStagedRows"), 1u);
  EXPECT_EQ(Calls(kAdjustmentService, "PrepareDeclaration"), 0u);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
}

// None accepted, then one of two, then the last: each time the view stays open.
TEST_F(AnnualWageViewTest, AfterASubmissionTheAdjustmentViewStaysOpenAndReports) {
  Store().Load(rtl::ParseJson(R"({"submissions": [0, 1]})"), "wageServices");
  Open<TfrmNjfgztz_nd_ary>(kNjfgztzNdAryMenuCode, "nohint=1");
  for (const char* person : {"P1", "P2"}) {
    host::WageRow row = *Store().FindPerson(person);
    row.newWage = 9000;
    Store().Stage("tz_nd_ary", row);
  }
  view->LoadStagedPage();
  const size_t recordsBefore = Store().Records().size();
  driver.ClickCell(*view, "gridWage", 0, 0);  // the title's box ticks every row
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "提交失败：缴费工资低于当地缴费基数下限");
  EXPECT_EQ(Store().Staged("tz_nd_ary").size(), 2u);
  EXPECT_EQ(Store().Records().size(), recordsBefore);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  EXPECT_TRUE(view->btnSubmit->Enabled());
  EXPECT_TRUE(view->Visible());

  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(),
            "本次共提交[2]条数据\r\n成功[1]条，请在“申报记录”模块获取申报结果\r\n失败[1]条，错误原因 \r\n"
            "缴费工资低于当地缴费基数下限");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");

  driver.ClickCell(*view, "gridWage", 0, 1);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "缴费工资提交成功，工资申报结果请稍后前往【缴费工资申报记录】功能中查看。");
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(view->Visible());
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
}

}  // namespace
}  // namespace velquor
