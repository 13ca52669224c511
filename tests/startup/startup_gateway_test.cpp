// Start-up end to end: the host's loader with the base-services and base-views plug-ins, the start
// parameter as the host passes it (the process's third argument), and the gateway simulator in this
// process serving the start-up demo's scenario. The operator logs in, the company the start parameter
// names goes through the company-login container's identity check with its declaration password (a
// wrong one refused first) and becomes current; once the system configuration says "ENABLE_KXYZ" "Y",
// the company login asks the gateway whether the company may log in with verified identity.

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
#include "ostrane/core/flow_view.h"
#include "rtl/json_parse.h"
#include "start_param.h"
#include "tests/m7host/expect_not_logged.h"
#include "tests/m7host/in_process_host.h"
#include "vcl/testing/driver_error.h"
#include "vcl/controls/label.h"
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
constexpr char kSbmmLoginPath[] = "/dkdj/dl/sbmmdl";
constexpr char kRegistrationsPath[] = "/dkdj/dwgl/qydjcx";
// The demo's declaration password and the MD5 of its GBK bytes (Python's hashlib).
constexpr char kDeclarationPassword[] = "012345";
constexpr char kDeclarationDigest[] = "d6a9a933c8aafc51e55ac0662b6e4d4a";
constexpr char kWrongPassword[] = "654321";

// A page of the company-login flow standing in for the real-name page that comes later: "下一步"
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

constexpr char kCheckPwdPage[] = "TfrmCheckPwd";
constexpr char kRealnamePage[] = "TRealnameTestPage";
using RealnamePage = FinishingPage<kRealnamePage>;

class StartupGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/startup_demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/startup_demo.json",
               .plugins = {"libcarravel.so", "libostrane.so"},
               .differs = {}});
    // The demo company was registered on this client before: its file is there.
    const host::HostConfig& config = host_->Application().Config();
    carravel::CreateCompanyDatabase(config.appFolder + carravel::kTemplateDatabaseFile, config.DatabaseFile(kDemoDjxh),
                                    config.databaseKey);
    host_->WriteSetting("sys", "aqtx", "1");  // the security notice was acknowledged before
    common::RegisterViewClass(&RealnamePage::StaticClass(), "ostrane_realname_login");
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    RealnamePage::shown.clear();
    checkPages_.clear();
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
  bool Holds(vcl::TCustomForm& form, const std::string& name) {
    try {
      driver_.Find(form, name);
      return true;
    } catch (const vcl::driver::EDriverError&) {
      return false;
    }
  }
  std::string Caption(vcl::TCustomForm& form, const std::string& name) {
    return driver_.Find<vcl::TLabel>(form, name).Caption();
  }
  // The company-login container: on the identity check page the declaration password, else "下一步".
  void FinishCompanyLogin() {
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
      if (Holds(dialog, "lblMm")) {
        checkPages_.push_back(std::string(kCheckPwdPage) + "|" + Caption(dialog, "lblNsrsbh"));
        driver_.Type(dialog, "edtPassword", kDeclarationPassword);
      }
      driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
    });
  }

  size_t posted_ = 0;
  std::vector<std::string> checkPages_;  // "<class>|<taxpayer id>" of the identity check pages met
  bool loginBannerHasLogo_ = false;  // the sub-application's "Images\top_logo.png" in the login's banner
  vcl::driver::TestDriver driver_;
};

TEST_F(StartupGatewayTest, BootstrapLogsInWithTheDeclarationPasswordAndMakesTheCompanyCurrent) {
  LogInAsOperator();
  std::string title, shownName, shownKind, hint;
  bool kindsShown = true;
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    title = Caption(dialog, "lbl_title");
    shownName = Caption(dialog, "lblNsrmc");
    shownKind = Caption(dialog, "lblMm");
    kindsShown = driver_.Find<vcl::TControl>(dialog, "pnlYzfs").Visible();
    driver_.Type(dialog, "edtPassword", kWrongPassword);
    driver_.OnNextModal([&](vcl::TCustomForm& box) {
      vcl::TWinControl& flow = driver_.Find<vcl::TWinControl>(box, "pnlFlow");
      for (int i = 0; i < flow.ControlCount(); ++i) hint += dynamic_cast<vcl::TLabel&>(*flow.Controls(i)).Caption();
      driver_.Click(box, "btnCancel");
    });
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
    driver_.Type(dialog, "edtPassword", kDeclarationPassword);
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
  });
  EXPECT_EQ(Bootstrap(), "a=1;ExecuteRet=True") << ErrorLines();
  EXPECT_TRUE(loginBannerHasLogo_);
  EXPECT_EQ(title, "安全认证");
  EXPECT_EQ(shownName, kDemoNsrmc);
  EXPECT_EQ(shownKind, "申报密码：");
  EXPECT_FALSE(kindsShown);
  // The gateway's code and text as the transport reports them, then the empty regional hint.
  EXPECT_EQ(hint, "[20024]申报密码错误，请核对后重新输入。 ");
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), kDemoDjxh);
  EXPECT_EQ(common::GetIKjywrInfo()->GetKjywrmc(), kDemoNsrmc);
  EXPECT_EQ(host_->Application().Services().platform->CurrentHostCompany().nsrsbh, kDemoNsrsbh);
  std::string djxh, nsrsbh, nsrmc;
  GetCurCompany(&djxh, &nsrsbh, &nsrmc);
  EXPECT_EQ(djxh, kDemoDjxh);
  EXPECT_EQ(nsrmc, kDemoNsrmc);
  // The association asked once, the password twice (its digest, the wrong one first), the company refreshed.
  std::vector<std::string> tasks;
  for (const std::string& path : host_->PostedPaths(posted_)) {
    if (!path.ends_with("fk")) tasks.push_back(path);
  }
  EXPECT_THAT(tasks, ElementsAre(kRegistrationsPath, kSbmmLoginPath, kSbmmLoginPath, kRegistrationsPath));
  const std::vector<gateway::ReceivedPost> logins = host_->PostsTo(kSbmmLoginPath, posted_);
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_NE(rtl::ParseJson(logins[0].plainBody).value("sbmm", ""), kDeclarationDigest);
  EXPECT_EQ(rtl::ParseJson(logins[1].plainBody).value("sbmm", ""), kDeclarationDigest);
  EXPECT_EQ(rtl::ParseJson(logins[1].plainBody).value("djxh", ""), kDemoDjxh);
  const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
  for (size_t i = posted_; i < posts.size(); ++i) {
    EXPECT_EQ(posts[i].verdict, gateway::SignatureVerdict::kValid) << posts[i].path;
  }
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  // No password of the run reaches the day's log, neither as typed nor in GBK nor as its digest.
  m7test::ExpectNotIn(host_->LogText(), {kPassword, kDeclarationPassword, kWrongPassword, kDeclarationDigest}, "log");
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
      {"a=1;ExecuteRet=True", {std::string(kCheckPwdPage) + "|" + kDemoNsrsbh}},
      {"a=1;ExecuteRet=False;returncode=1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    RealnamePage::shown.clear();
    checkPages_.clear();
    const size_t before = host_->Gateway().Posts().size();
    const size_t modals = driver_.ModalsShown().size();
    LogInAsOperator();
    if (!c.pages.empty()) FinishCompanyLogin();
    EXPECT_EQ(Bootstrap(), c.outcome) << ErrorLines();
    std::vector<std::string> pages = RealnamePage::shown;
    pages.insert(pages.end(), checkPages_.begin(), checkPages_.end());
    EXPECT_EQ(pages, c.pages);
    // The operator's login, then the company-login container unless the gateway refused.
    EXPECT_EQ(driver_.ModalsShown().size(), modals + (c.pages.empty() ? 1 : 2));
    ASSERT_FALSE(host_->PostedPaths(before).empty());
    EXPECT_EQ(host_->PostedPaths(before).front(), kKxLoginPath);
    const std::vector<gateway::ReceivedPost> asked = host_->PostsTo(kKxLoginPath, before);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(rtl::ParseJson(asked[0].plainBody).value("djxh", ""), kDemoDjxh);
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
