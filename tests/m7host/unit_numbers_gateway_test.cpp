// The unit-number entry end to end: the dialog compiled in, Carravel loaded by the host's loader, the
// unit queries and the fetch of fresh registrations posted to the gateway simulator serving the start-up
// demo. A typed number of the demo company is found with its match type; an unknown one is listed, the
// link fetches its registrations and the query runs again for it alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "expect_not_logged.h"
#include "in_process_host.h"
#include "ostrane/association/append_dwlb_dialog.h"
#include "ostrane/association/dwtj_result_dialog.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "vcl/controls/edit.h"
#include "vcl/testing/test_driver.h"

namespace {

using nlohmann::json;

class UnitNumbersGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/startup_demo.json",
               .plugins = {"libcarravel.so"},
               .differs = {}});
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
  }

  // The unit numbers each post to the unit query asked for.
  std::vector<std::string> QueriedNumbers() {
    std::vector<std::string> numbers;
    for (const gateway::ReceivedPost& post : host_->PostsTo("dkdj/dwgl/wgldwcx", posted_)) {
      const std::string message = rtl::Base64Decode(rtl::ParseJson(post.plainBody)["data"].get<std::string>()).value();
      const size_t at = message.find("<dwbh>");
      numbers.push_back(at == std::string::npos ? "" : message.substr(at + 6, message.find("</dwbh>") - at - 6));
    }
    return numbers;
  }

  vcl::driver::TestDriver driver_;
  size_t posted_ = 0;
};

TEST_F(UnitNumbersGatewayTest, AKnownNumberIsFoundAndAnUnknownOneIsFetchedAndAskedAgain) {
  ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));  // "ENABLE_CBDJSSHQ" is "Y"
  driver_.OnNextModal([this](vcl::TCustomForm& dialog) {
    auto& entry = dynamic_cast<ostrane::TfrmAppendDwlb&>(dialog);
    for (const char* number : {"44030012346", "44039999999"}) {
      driver_.Type(*entry.edtDwbh, number);
      driver_.Click(*entry.NuvSpeedButton1);
    }
    driver_.Click(*entry.btnOK);
  });
  std::vector<std::string> listed;
  for (int round = 0; round < 2; ++round) {
    driver_.OnNextModal([&listed, round, this](vcl::TCustomForm& dialog) {
      auto& result = dynamic_cast<ostrane::TfrmDwtjResult&>(dialog);
      listed.push_back(result.CellText(0, 1) + " " + result.CellText(0, 3));
      driver_.Click(round == 0 ? static_cast<vcl::TControl&>(*result.lblHqdwcbxx)
                               : static_cast<vcl::TControl&>(*result.btnClose));
    });
  }
  json found;
  ASSERT_TRUE(ostrane::AppendUnitNumbers(nullptr, {}, found));
  EXPECT_EQ(listed, (std::vector<std::string>{"44039999999 获取单位信息失败,未查询到此单位编号!",
                                              "44039999999 获取单位信息失败,未查询到此单位编号!"}));
  ASSERT_EQ(found.size(), 1u);
  const json& unit = found["44030012346"];
  EXPECT_EQ(unit["isOK"], true);
  ASSERT_EQ(unit["Data"].size(), 1u);
  EXPECT_EQ(unit["Data"][0]["pplx"], "2");  // a basic match
  EXPECT_EQ(unit["Data"][0]["sbjbjgMc"], "深圳市福田区社会保险经办机构");
  std::vector<std::string> queried = QueriedNumbers();
  std::sort(queried.begin(), queried.begin() + 2);  // one batch, answered in any order
  EXPECT_EQ(queried, (std::vector<std::string>{"44030012346", "44039999999", "44039999999"}));
  EXPECT_EQ(host_->PostsTo("dkdj/dwgl/cbdjtsjfsshq", posted_).size(), 1u);
  m7test::ExpectNotIn(host_->LogText(), {"44030012346", "44039999999"}, "day's log");
}

TEST_F(UnitNumbersGatewayTest, TheDemoCompanysCompleteMatchIsFoundAtOnce) {
  driver_.OnNextModal([this](vcl::TCustomForm& dialog) {
    auto& entry = dynamic_cast<ostrane::TfrmAppendDwlb&>(dialog);
    driver_.Type(*entry.edtDwbh, "44030012345");
    driver_.Click(*entry.NuvSpeedButton1);
    driver_.Click(*entry.btnOK);
  });
  json found;
  ASSERT_TRUE(ostrane::AppendUnitNumbers(nullptr, {}, found));
  EXPECT_EQ(found["44030012345"]["Data"][0]["pplx"], "1");
  EXPECT_EQ(found["44030012345"]["Data"][0]["dwMc"], "深圳市南山区云帆科技有限公司");
  EXPECT_EQ(driver_.ModalsShown().size(), 1u);  // no result dialog
}

}  // namespace
