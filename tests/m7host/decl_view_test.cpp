// The assessed declaration view end to end: the base services loaded by the host's loader, the view
// compiled into this program as the business plug-in has it, the outside declaration manager and company
// service scripted from the demo scenario, and the gateway simulator in this process on the virtual
// clock. The view's calls reach the manager in their order; the special-payment link asks the gateway
// once per unit; the configuration is fetched once for the session, not again by the view.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "common/service_locator.h"
#include "controls/nuv_combo_box.h"
#include "grid/adv_string_grid.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/testing/test_driver.h"
#include "velquor/declaration/hdsbbbtx/hdsb_columns.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"

namespace {

using nlohmann::json;

constexpr char kDeclDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kDeclDjxh[] = "10114403000046211548";

std::string DeclTaskUrl(const std::string& taskId) {
  const std::string table = m7test::ReadText(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml");
  std::smatch match;
  const std::regex row("<TaskID>" + taskId + "</TaskID>[\\s\\S]*?<URL>([^<]*)</URL>");
  return std::regex_search(table, match, row) ? match[1].str() : "";
}

class DeclViewGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kDeclDemo, .gatewayScenario = kDeclDemo, .plugins = {"libcarravel.so"},
               .differs = {{"sfyxdcsbyclxx", "01"}, {"EnableHzl", "Y"}}});
    common::GetIKjywrInfo()->SetDjxh(kDeclDjxh);
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
    // The session's configuration, as start-up fetches it.
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host::ScriptedComponents& components = host_->Application().Services().components;
    components.LoadScenario(rtl::ParseJson(m7test::ReadText(kDeclDemo)));
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  // The view as the host makes it for the menu code, shown, after its first load.
  void Open(const std::string& params) {
    view_ = vcl::Create<velquor::TfrmHdsbbbtx>(nullptr, params);
    view_->SetBounds(0, 0, 1392, 700);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !Calls("IHdsbMgr.LoadUndeclaredItems").empty(); }, 5000));
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) {
    return host_->Application().Services().components.journal->CallsOf(operation);
  }
  std::vector<std::string> ManagerOperations() {
    std::vector<std::string> operations;
    for (const host::RecordedCall& call : host_->Application().Services().components.journal->Calls()) {
      if (call.component == "IHdsbMgr" && call.operation.rfind("Get", 0) != 0) operations.push_back(call.operation);
    }
    return operations;
  }

  vcl::driver::TestDriver driver_;
  velquor::TfrmHdsbbbtx* view_ = nullptr;
  size_t posted_ = 0;
};

TEST_F(DeclViewGatewayTest, TheViewOpensMergedWorksThroughTheManagerInOrderAndKeepsNoWidths) {
  Open("sbtype=0;funccode=01-04-01-00");
  // The demo area opens on the merged grid: one row per unit, period, notice, office and source.
  EXPECT_EQ(ManagerOperations(), (std::vector<std::string>{"PrepareWorkData", "DownloadUndeclaredItems", "QueryKdjye",
                                                           "HasZgmx", "LoadUndeclaredItems", "MergeByXzlx"}));
  EXPECT_EQ(Calls("IHdsbMgr.DownloadUndeclaredItems")[0].arguments, rtl::ParseJson("[0,null,0,false,0,0,false]"));
  ASSERT_TRUE(view_->MergedDisplay());
  EXPECT_EQ(view_->Grid()->RowCount(), 2 + 6);
  EXPECT_EQ(view_->Grid()->Cells(velquor::kColDwbh, 2), "44030012345");
  EXPECT_EQ(view_->Grid()->Cells(velquor::kColDwbh, 5), "44030012346");

  // The agency picked narrows the next query.
  driver_.Pick(*view_, "cbbSbjbjg", "深圳市社会保险基金管理局南山分局");
  driver_.Click(*view_, "btnSearch");
  const auto loads = Calls("IHdsbMgr.LoadUndeclaredItems");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].arguments[0], "440305000");
  EXPECT_EQ(view_->Grid()->RowCount(), 2 + 3);

  // The standard grid, one row per item.
  driver_.Click(*view_, "lblChangeDisp");
  EXPECT_FALSE(view_->MergedDisplay());
  EXPECT_EQ(view_->Grid()->RowCount(), 6);
  driver_.Pick(*view_, "cbbSbjbjg", "请选择");
  driver_.Click(*view_, "btnSearch");
  EXPECT_EQ(view_->Grid()->RowCount(), 9);
  EXPECT_EQ(view_->Grid()->Cells(velquor::kColJfrs, 4), "未知");

  view_->Grid()->SetColWidths(velquor::kColDwbh, 144);
  view_->Free();
  view_ = nullptr;
  EXPECT_EQ(Calls("IHdsbMgr.ReleaseWorkData").size(), 1u);
  std::string file, width;
  host::HostServices& services = host_->Application().Services();
  services.platform->GetSettingsFile("M7", file);
  // Where rows can turn into columns the columns change by query, so no width is kept.
  services.baseFuncs->ReadSetting(file, velquor::kHdsbWidthSection, "col_2", "", width);
  EXPECT_EQ(width, "");

  // The configuration came once, with the session; the view asked for none.
  EXPECT_TRUE(host_->PostsTo(DeclTaskUrl("0164"), posted_).empty());
  EXPECT_EQ(host_->PostsTo(DeclTaskUrl("0164")).size(), 1u);
}

TEST_F(DeclViewGatewayTest, TheSpecialPaymentLinkAsksEachUnitWithKindFiveThenRefreshes) {
  Open("sbtype=1");
  ASSERT_TRUE(view_->lblHqtsjfxx1->Visible());
  driver_.Click(*view_, "lblHqtsjfxx1");
  ASSERT_TRUE(driver_.WaitUntil([&] { return Calls("IHdsbMgr.DownloadUndeclaredItems").size() == 2; }, 60000));
  std::vector<std::string> units;
  for (const gateway::ReceivedPost& post : host_->PostsTo(DeclTaskUrl("0251"), posted_)) {
    const std::string message = rtl::Base64Decode(rtl::ParseJson(post.plainBody)["data"].get<std::string>()).value();
    EXPECT_NE(message.find("<cxlx>5</cxlx>"), std::string::npos) << message;
    std::smatch unit;
    if (std::regex_search(message, unit, std::regex("<dwbh>([^<]*)</dwbh>"))) units.push_back(unit[1].str());
  }
  std::sort(units.begin(), units.end());
  EXPECT_EQ(units, (std::vector<std::string>{"44030012345", "44030012346"}));
  EXPECT_EQ(Calls("ICompanyService.GetAllDwbhList")[0].arguments[0], "14403050000");
  EXPECT_EQ(Calls("IHdsbMgr.DownloadUndeclaredItems")[1].arguments[0], 1);
}

// The base services' accessors create their service from the plug-in's class on first use and file it,
// so the library answers the same instance afterwards; the outside components' accessors take the
// instances the host filed.
TEST_F(DeclViewGatewayTest, AccessorsCreateBaseServicesOnceAndTakeTheHostsComponents) {
  rtl::ComPtr<host::IServiceFactory> library;
  common::GetIServiceFactory(library);
  ASSERT_TRUE(library);
  auto filed = [&](const rtl::Guid& iid) {
    rtl::ComPtr<rtl::IInterface> instance;
    library->Query(iid, instance);
    return instance;
  };
  auto same = [](rtl::IInterface* a, rtl::IInterface* b) { return a != nullptr && a == b; };
  auto zcpt = common::GetIZcptServiceIntf();
  EXPECT_TRUE(same(zcpt.Get(), common::GetIZcptServiceIntf().Get()));
  EXPECT_TRUE(same(filed(common::IZcptServiceIntf::IID).As<common::IZcptServiceIntf>().Get(), zcpt.Get()));
  auto sfxy = common::GetISfxyServiceIntf();
  EXPECT_TRUE(same(filed(common::ISfxyServiceIntf::IID).As<common::ISfxyServiceIntf>().Get(), sfxy.Get()));
  auto yhxx = common::GetIYhxxServiceIntf();
  EXPECT_TRUE(same(filed(common::IYhxxServiceIntf::IID).As<common::IYhxxServiceIntf>().Get(), yhxx.Get()));

  host::ScriptedComponents& components = host_->Application().Services().components;
  EXPECT_TRUE(same(common::GetIHdsbMgr().Get(), components.hdsbMgr.Get()));
  EXPECT_TRUE(same(common::GetICompanyService().Get(), components.companyService.Get()));
  EXPECT_TRUE(same(common::GetIPaymentMgr().Get(), components.paymentMgr.Get()));
  EXPECT_TRUE(same(common::GetIFpsbIntf().Get(), components.fpsb.Get()));
}

}  // namespace
