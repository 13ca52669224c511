// The employee page of the new application on the virtual clock: the ways ZGMX_TDFFS and the offset
// parameter leave, the leaver source by the agency's consent, the two queries polled together without a
// question, the way change, and the collection into applications.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "host/scripted/scripted_payment_mgr.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "velquor/refund/frm_new_dwtfsq.h"
#include "velquor/refund/tests/refund_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

class EmployeePageTest : public ::testing::Test {
protected:
  EmployeePageTest() : scopedClock(clock) {
    world.services.library->Register(host::IPaymentMgr::IID, payments.Get());
    common::ReleaseServiceAccessors();
    SelectedSbjbjgDwbh() = {"JG01", "DW01"};
    world.companies->Script().Load(json{{"GetSbjbjgCodes", {{"out", {{"codes", {"JG02", "JG01", "JG01"}}}}}}},
                                   "companyService", {});
  }
  ~EmployeePageTest() override {
    if (dialog != nullptr) dialog->Free();
  }

  // The agencies' configuration answers after two polls, the offset parameter after three.
  void ScriptStartUp(const std::string& allowed, const json& configs, const std::string& offsets) {
    world.syspzxx->xtcs["ZGMX_TDFFS"] = allowed;
    world.service->polls["S1"] = {2, 0, configs};
    payments->Script().Load(json{{"RequestParameter", {{"out", {{"serial", "P1"}}}}},
                                 {"FetchParameter", {{"polls", 3}, {"result", 0}, {"out", {{"value", offsets}}}}}},
                            "paymentMgr", {});
  }
  void Open() {
    dialog = vcl::Create<TfrmNewDwtfsq>(nullptr);
    dialog->SetArguments(json{{"pzzlList", json::array()}}, "3", static_cast<int32_t>(NewRefundMode::kByEmployee),
                         RefundCaches{});
    dialog->Show();
    vcl::Application->ProcessMessages();
  }
  Texts Ways() {
    Texts ways;
    for (int i = 0; i < dialog->cbbDtffs_zgmx->RelateItems().Count(); ++i) {
      ways.push_back(dialog->cbbDtffs_zgmx->RelateItems()[i]);
    }
    return ways;
  }
  size_t ParameterRequests() { return journal().CallsOf("IPaymentMgr.RequestParameter").size(); }
  host::CallJournal& journal() { return *world.journal; }

  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::RefundTestWorld world;
  rtl::ComPtr<host::ScriptedPaymentMgr> payments = rtl::MakeCom<host::ScriptedPaymentMgr>(world.journal);
  TfrmNewDwtfsq* dialog = nullptr;
};

const json kConsentingAgency = json::array({{{"sbjbjgDm", "JG01"}, {"jyscdjfyqc", "null"}}});

TEST_F(EmployeePageTest, StartUpOffersTheAllowedWaysAndSources) {
  struct EmployeeStartCase {
    const char* name;
    const char* allowed;
    json configs;
    const char* offsets;
    Texts ways;
    bool leaver;
    Texts codes;
    Texts submits;
    size_t parameterRequests;
  };
  const EmployeeStartCase cases[] = {
      {"nothing allowed", "", kConsentingAgency, "JG01:1", {}, false, {}, {}, 0},
      {"unknown text", "x", kConsentingAgency, "JG01:1", {}, false, {}, {}, 0},
      {"both", "12", kConsentingAgency, "JG02:9|JG01:10201,10202", {"1", "2"}, true, {"10201", "10202"}, {"jytfpz"}, 1},
      {"offset switched off", "1,2", kConsentingAgency, "NULL", {"1"}, true, {}, {"jytfpz"}, 1},
      {"offset only", "2", kConsentingAgency, "JG01:10201", {"2"}, false, {"10201"}, {}, 1},
      {"agency refuses", "1", json::array({{{"sbjbjgDm", "JG01"}, {"jyscdjfyqc", "Y"}}}), "", {"1"}, false, {},
       {"jytfpz"}, 0},
      {"agency unknown", "1", json::array({{{"sbjbjgDm", "JG09"}}}), "", {"1"}, false, {}, {"jytfpz"}, 0},
  };
  for (const EmployeeStartCase& c : cases) {
    world.service->submits.clear();
    journal().Clear();
    ScriptStartUp(c.allowed, c.configs, c.offsets);
    Open();
    EXPECT_EQ(Ways(), c.ways) << c.name;
    EXPECT_EQ(dialog->btnAddDjzg->Visible(), !c.ways.empty()) << c.name;
    EXPECT_EQ(dialog->btnTjDjyzg->Visible(), c.leaver) << c.name;
    EXPECT_EQ(dialog->OffsetCodes(), c.codes) << c.name;
    Texts submits;
    for (const auto& submit : world.service->submits) submits.push_back(submit["op"]);
    EXPECT_EQ(submits, c.submits) << c.name;
    EXPECT_EQ(ParameterRequests(), c.parameterRequests) << c.name;
    EXPECT_EQ(world.Messages(), Texts{}) << c.name;
    if (!c.submits.empty()) EXPECT_EQ(world.service->submits[0]["args"], (json{"JG01", "JG02"})) << c.name;
    dialog->Free();
    dialog = nullptr;
  }
}

TEST_F(EmployeePageTest, UnansweredQueriesEndAfterSixtyPassesWithoutAQuestionAndFailuresAreToldOnce) {
  world.syspzxx->xtcs["ZGMX_TDFFS"] = "12";
  world.service->polls["S1"] = {-1, 0, json()};
  payments->Script().Load(json{{"RequestParameter", {{"out", {{"serial", "P1"}}}}},
                               {"FetchParameter", {{"polls", 1000}, {"result", 0}}}},
                          "paymentMgr", {});
  Open();
  EXPECT_EQ(world.service->polled.size(), 60u);
  EXPECT_EQ(journal().CallsOf("IPaymentMgr.FetchParameter").size(), 60u);
  EXPECT_EQ(world.Messages(), Texts{});
  EXPECT_FALSE(dialog->btnTjDjyzg->Visible());
  dialog->Free();
  dialog = nullptr;

  world.service->submits.clear();
  world.service->refusedSubmits.insert("jytfpz");
  payments->Script().Load(json{{"RequestParameter", {{"result", false}, {"error", "参数服务不可用"}}}}, "paymentMgr", {});
  Open();
  EXPECT_EQ(world.Messages(), Texts{"网关拒绝\r\n参数服务不可用"});
  EXPECT_EQ(Ways(), (Texts{"1", "2"}));
}

TEST_F(EmployeePageTest, ChangingTheWayKeepsTheLeaverSourceRefusedAndAsksBeforeDroppingTheList) {
  ScriptStartUp("12", json::array({{{"sbjbjgDm", "JG01"}, {"jyscdjfyqc", "Y"}}}), "JG01:1");
  Open();
  dialog->cbbDtffs_zgmx->SetItemIndex(1);
  dialog->cbbDtffs_zgmxChange(nullptr);
  dialog->cbbDtffs_zgmx->SetItemIndex(0);
  dialog->cbbDtffs_zgmxChange(nullptr);
  EXPECT_FALSE(dialog->btnTjDjyzg->Visible());

  dialog->SetWayItems(json::array({{{"id", "1"}, {"nType", 11}}}));
  world.services.host.ui->QueueAnswer(host::kAnswerNo);
  dialog->cbbDtffs_zgmx->SetItemIndex(1);
  dialog->cbbDtffs_zgmxChange(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"您添加的数据还未提交申请，此操作将清空数据，是否继续？"});
  EXPECT_EQ(dialog->cbbDtffs_zgmx->ItemIndex(), 0);
  EXPECT_EQ(dialog->WayItems().size(), 1u);
  world.services.host.ui->QueueAnswer(host::kAnswerYes);
  dialog->cbbDtffs_zgmx->SetItemIndex(1);
  dialog->cbbDtffs_zgmxChange(nullptr);
  EXPECT_EQ(dialog->GetWayCode(), "2");
  EXPECT_TRUE(dialog->WayItems().empty());
  EXPECT_FALSE(dialog->btnExportZgmx->Enabled());
}

TEST_F(EmployeePageTest, AnEmptyListIsNotCollected) {
  ScriptStartUp("1", kConsentingAgency, "");
  Open();
  EXPECT_FALSE(dialog->CollectEmployeeApplications());
  EXPECT_EQ(world.Messages(), Texts{"无可退（抵）费职工明细"});
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_employee_page.png");
}

}  // namespace
}  // namespace velquor
