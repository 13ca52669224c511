// Start-up end to end: the host's loader with the base-services and base-views plug-ins, the start
// parameter as the host passes it (the process's third argument), and the gateway simulator in this
// process serving the demo scenario. The operator logs in, the company the start parameter names goes
// through the company-login container to a page of this test filed as the password check, and becomes
// current; once the system configuration says "ENABLE_KXYZ" "Y", the company login asks the gateway
// whether the company may log in with verified identity.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "carravel/data/company_database.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "common/view_class_registry.h"
#include "host/plugin_protocol.h"
#include "host/tarvex/tarvex.h"
#include "ostrane/flow/flow_view.h"
#include "start_param.h"
#include "tests/m7host/in_process_host.h"
#include "vcl/controls/form.h"
#include "vcl/controls/image.h"
#include "vcl/testing/test_driver.h"
#include "win/process.h"

namespace {

using host::MessageKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr char kStartParam[] = "nsrsbh=91440300ma5fxk7q2b";
constexpr char kDemoDjxh[] = "10114403000046211548";
constexpr char kDemoNsrsbh[] = "91440300MA5FXK7Q2B";
constexpr char kDemoNsrmc[] = "深圳市南山区云帆科技有限公司";
constexpr char kPassword[] = "Demo1234";
constexpr char kConfigurationPath[] = "/dkdj/xtgl/xtpzxxcx";
constexpr char kKxLoginPath[] = "/dkdj/dl/kxdl";

// A page of the company-login flow standing in for the identity pages that come later: "下一步"
// finishes the flow with "ModalResult" 1. Each class notes the pages shown, "<class>|<djxh>".
template <const char* kName>
class FinishingPage : public vcl::TForm, public ostrane::IFlowPageView {
public:
  explicit FinishingPage(vcl::TComponent* owner) : vcl::TForm(owner) {}
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls = vcl::MakeComponentClass<FinishingPage>(kName, &vcl::TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  const ostrane::TFlowModuleInfo& GetModuleInfo() override { return info_; }
  void Init(ostrane::IFlowContainerView* container) override {
    container_ = container;
    shown.push_back(std::string(kName) + "|" + container->GetDataVO()->GetString("djxh", ""));
  }
  void DoPrev() override {}
  void DoNext() override {
    container_->GetDataVO()->SetString(ostrane::kModalResultKey, "1");
    container_->Finish();
  }

  static inline std::vector<std::string> shown;

protected:
  void LoadLayout() override {}

private:
  ostrane::TFlowModuleInfo info_;
  ostrane::IFlowContainerView* container_ = nullptr;
};

constexpr char kCheckPwdPage[] = "TCheckPwdTestPage";
constexpr char kRealnamePage[] = "TRealnameTestPage";
using CheckPwdPage = FinishingPage<kCheckPwdPage>;
using RealnamePage = FinishingPage<kRealnamePage>;

class StartupGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/startup_demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so", "libostrane.so"},
               .differs = {}});
    // The demo company was registered on this client before: its file is there.
    const host::HostConfig& config = host_->Application().Config();
    carravel::CreateCompanyDatabase(config.appFolder + carravel::kTemplateDatabaseFile, config.DatabaseFile(kDemoDjxh),
                                    config.databaseKey);
    host_->WriteSetting("sys", "aqtx", "1");  // the security notice was acknowledged before
    common::RegisterViewClass(&CheckPwdPage::StaticClass(), "ostrane_check_pwd");
    common::RegisterViewClass(&RealnamePage::StaticClass(), "ostrane_realname_login");
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    CheckPwdPage::shown.clear();
    RealnamePage::shown.clear();
    Ui().ClearJournal();
    posted_ = host_->Gateway().Posts().size();
  }

  host::UIService& Ui() { return *host_->Application().Services().ui; }
  std::vector<std::string> Shown(MessageKind kind) {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : Ui().Journal()) {
      if (record.kind == kind) texts.push_back(record.text);
    }
    return texts;
  }
  // The error lines of the host's log, to tell why a step failed.
  std::string ErrorLines() {
    std::string lines;
    std::istringstream log(host_->LogText());
    for (std::string line; std::getline(log, line);) {
      if (line.find("[Error]") != std::string::npos) lines += line + "\n";
    }
    return lines;
  }
  // BootstrapProc through the loaded plug-in's export; its answer.
  std::string Bootstrap() {
    auto bootstrap = reinterpret_cast<host::BootstrapProc>(
        host_->Application().Runtime().Plugins().FindExport(host::kBootstrapProcExport));
    if (bootstrap == nullptr) return "(no export)";
    std::vector<char> buffer(300, '\0');
    std::strcpy(buffer.data(), "a=1");
    char* args[] = {buffer.data()};
    bootstrap(0, 1, args);
    return buffer.data();
  }
  // The operator's password page answered with the demo password.
  void LogInAsOperator() {
    driver_.OnNextModal([&](vcl::TCustomForm& login) {
      const vcl::TGraphic* banner = driver_.Find<vcl::TImage>(login, "imgTitle").Picture().Graphic();
      loginBannerHasLogo_ = banner != nullptr && !banner->Empty();
      driver_.Type(login, "edtPassword", kPassword);
      driver_.Click(login, "btnLogin");
    });
  }
  // The company-login container: "下一步" on the page it shows.
  void FinishCompanyLogin() {
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) { driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext"); });
  }

  size_t posted_ = 0;
  bool loginBannerHasLogo_ = false;  // the sub-application's "Images\top_logo.png" in the login's banner
  vcl::driver::TestDriver driver_;
};

TEST_F(StartupGatewayTest, BootstrapLogsInAndMakesTheCompanyOfTheStartParameterCurrent) {
  LogInAsOperator();
  FinishCompanyLogin();
  EXPECT_EQ(Bootstrap(), "a=1;ExecuteRet=True");
  EXPECT_TRUE(loginBannerHasLogo_);
  EXPECT_THAT(CheckPwdPage::shown, ElementsAre(std::string(kCheckPwdPage) + "|" + kDemoDjxh));
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), kDemoDjxh);
  EXPECT_EQ(common::GetIKjywrInfo()->GetKjywrmc(), kDemoNsrmc);
  EXPECT_EQ(host_->Application().Services().platform->CurrentHostCompany().nsrsbh, kDemoNsrsbh);
  std::string djxh, nsrsbh, nsrmc;
  GetCurCompany(&djxh, &nsrsbh, &nsrmc);
  EXPECT_EQ(djxh, kDemoDjxh);
  EXPECT_EQ(nsrmc, kDemoNsrmc);
  // The configuration is not loaded at start-up: nothing is asked of the gateway.
  EXPECT_THAT(host_->PostedPaths(posted_), IsEmpty());
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  // The typed password never reaches the log.
  EXPECT_EQ(host_->LogText().find(kPassword), std::string::npos);
}

TEST_F(StartupGatewayTest, WithVerifiedIdentityOnTheGatewayChoosesThePageOrRefuses) {
  ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  EXPECT_THAT(host_->PostedPaths(posted_), ElementsAre(kConfigurationPath));
  ASSERT_TRUE(common::GetISyspzxxIntf()->IsKxyzEnabled());

  // The demo gateway answers "0227" with "Y", then "N", then refuses.
  struct Case {
    std::string outcome;
    std::vector<std::string> pages;
  } cases[] = {
      {"a=1;ExecuteRet=True", {std::string(kRealnamePage) + "|" + kDemoDjxh}},
      {"a=1;ExecuteRet=True", {std::string(kCheckPwdPage) + "|" + kDemoDjxh}},
      {"a=1;ExecuteRet=False;returncode=1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    CheckPwdPage::shown.clear();
    RealnamePage::shown.clear();
    const size_t before = host_->Gateway().Posts().size();
    const size_t modals = driver_.ModalsShown().size();
    LogInAsOperator();
    if (!c.pages.empty()) FinishCompanyLogin();
    EXPECT_EQ(Bootstrap(), c.outcome) << ErrorLines();
    std::vector<std::string> pages = RealnamePage::shown;
    pages.insert(pages.end(), CheckPwdPage::shown.begin(), CheckPwdPage::shown.end());
    EXPECT_EQ(pages, c.pages);
    // The operator's login, then the company-login container unless the gateway refused.
    EXPECT_EQ(driver_.ModalsShown().size(), modals + (c.pages.empty() ? 1 : 2));
    EXPECT_THAT(host_->PostedPaths(before), ElementsAre(kKxLoginPath));
    const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    EXPECT_EQ(nlohmann::json::parse(posts.back().plainBody).value("djxh", ""), kDemoDjxh);
  }
  ASSERT_EQ(Shown(MessageKind::Warning).size(), 1u);
  EXPECT_THAT(Shown(MessageKind::Warning)[0], HasSubstr("该企业暂不允许可选登录"));
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);

  // The switch off again for the tests that follow.
  gateway::ScriptStep off;
  off.answer.data = R"({"menuLb": [], "JS_XTCS": {"ENABLE_KXYZ": "N"}})";
  off.answer.errorCode = "null";
  host_->Gateway().Script("dkdj/xtgl/xtpzxxcx", {off});
  ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  EXPECT_FALSE(common::GetISyspzxxIntf()->IsKxyzEnabled());
}

}  // namespace

// The plug-ins read the start parameter as the process's third argument, wrapped as the host wraps it:
// the program starts itself again with it, as m7host does.
int main(int argc, char** argv) {
  if (win::ParamStr(3) != m7host::WrapStartParam(kStartParam)) {
    std::vector<std::string> arguments = {"--start-param", kStartParam};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    m7host::RestartWith(m7host::ArgumentsWithWrappedStartParam(arguments));
    return 1;
  }
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
