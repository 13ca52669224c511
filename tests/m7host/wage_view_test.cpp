// The new hires' wage view by person end to end: the base services loaded by the host's loader, the view
// compiled into this program as the business plug-in has it, the wage services' stand-ins seeded from the
// demo scenario, and the gateway simulator in this process on the virtual clock. Typed wages reach the
// service, a partly accepted submission keeps the view, the full one opens the records through the main
// frame with the region's automatic results and closes the view; the day's log keeps the submit
// handler's name but no name, number or wage of the run.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "expect_not_logged.h"
#include "grid/adv_string_grid.h"
#include "host/main_frame.h"
#include "in_process_host.h"
#include "rtl/json_parse.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/test_driver.h"
#include "velquor/wage/njfgz/njfgz_rc_ary_view.h"
#include "velquor/wage/wage_person_grid.h"

namespace {

using nlohmann::json;

constexpr char kWageDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";

class WageViewGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kWageDemo, .gatewayScenario = kWageDemo, .plugins = {"libcarravel.so"},
               .differs = {{"zdfk_jfgzsb", "true"}}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host::ScriptedComponents& components = host_->Application().Services().components;
    components.LoadScenario(rtl::ParseJson(m7test::ReadText(kWageDemo)));
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  void Open() {
    view_ = vcl::Create<velquor::TfrmNjfgz_rc_ary>(nullptr, "");
    view_->SetBounds(0, 0, 1392, 700);
    driver_.OnNextModal([](vcl::TCustomForm&) {});  // the refresh of the employees' data runs by itself
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return Calls("QueryStagedRows") > 0; }, 5000));
  }
  size_t Calls(const std::string& operation) {
    return host_->Application().Services().components.journal->CallsOf("Injfgz_rc_aryIntf." + operation).size();
  }
  void SubmitAll() {
    driver_.ClickCell(*view_, "gridWage", 0, 0);
    host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
    driver_.Click(*view_->btnSubmit);
    vcl::Application->ProcessMessages();
  }

  vcl::driver::TestDriver driver_;
  velquor::TfrmNjfgz_rc_ary* view_ = nullptr;
};

TEST_F(WageViewGatewayTest, SubmissionsOpenTheRecordsOnceEveryRowIsAcceptedAndTheLogKeepsNoPersonalData) {
  Open();
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共4条记录");
  EXPECT_EQ(view_->PersonGrid().Grid().Cells(5, 1), "--");
  for (int row = 2; row <= 4; ++row) driver_.EditCell(*view_, "gridWage", 6, row, "12,345.6");
  EXPECT_EQ(view_->PersonGrid().Grid().Cells(6, 2), "12,345.60");

  SubmitAll();
  std::vector<std::string> shown = ShownTexts();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().substr(0, shown.back().find("\r\n")), "本次共提交[4]条数据");
  EXPECT_TRUE(host_->Application().Services().platform->Requests().openedFunctions.empty());
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共1条记录");

  // The last row: the records open in the main frame's care with the automatic results, the view closes.
  SubmitAll();
  const auto opened = host_->Application().Services().platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-03-02-00");
  EXPECT_EQ(opened[0].second, "autoresponse=1");
  EXPECT_EQ(ShownTexts().back(), "提交成功，请稍后获取申报结果。");
  EXPECT_FALSE(view_->Visible());

  const std::string log = host_->LogText();
  EXPECT_NE(log.find("TfrmNjfgz_rc_ary.btnSubmitClick"), std::string::npos);
  m7test::ExpectNotIn(log, {"周海燕", "吴建国", "郑小雨", "王立新", "440305199003121226", "440305198807153317",
                            "12345.6", "12,345.60"},
                      "the day's log");
}

}  // namespace
