// The consultation window on the browser-manager stand-in, for the intelligent Q&A: the sealed address
// opened with the openssl command, one browser and one manager user per window, a reload only for a new
// address, the page's events and the close protocol, the refusals, and a log without company identifiers.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "common/tests/fake_kjywr_info.h"
#include "host/zolvane/zolvane_probe_intf.h"
#include "ostrane/appsetup/cef_binding.h"
#include "ostrane/appsetup/zxzx_web_dialog.h"
#include "ostrane/appsetup/zxzx_web.h"
#include "ostrane/core/tests/identity_world.h"
#include "rtl/tests/test_files.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"

namespace ostrane {
namespace {

constexpr char kQaBase[] = "https://znnf.example.cn/znnf/index";
constexpr char kName[] = "样例科技有限公司";
constexpr char kKeyHex[] = "47627274716e6f3450656b6877767a24";  // "Gbrtqno4Pekhwvz$"
constexpr char kExpectedJson[] =
    R"({"dw":{"zgswjgDm":"14403000000","zgswjgMc":"国家税务总局深圳市税务局","dwMc":"样例科技有限公司",)"
    R"("dwDjxh":"10114401000046211548","dwNsrsbh":"91440101MA5CYUN8XQ","czyxm":"样例科技有限公司"},)"
    R"("zrr":{},"qd":"3","jfrlxDm":"3C","ywlxdm":"1"})";

common::testing::FakeKjywrInfo& TheCompany() {
  static auto* company = rtl::MakeCom<common::testing::FakeKjywrInfo>().Detach();
  return *company;
}

std::string FormDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

// The Base64 text deciphered by the openssl command, independently of the code under test.
std::string OpensslDecrypt(const std::string& base64, const std::string& folder) {
  const std::string file = folder + "/sealed.b64";
  std::ofstream(file) << base64 << "\n";
  const std::string command =
      std::string("openssl enc -d -aes-128-cbc -K ") + kKeyHex + " -iv " + kKeyHex + " -base64 -A -in " + file;
  FILE* pipe = popen(command.c_str(), "r");
  std::string plain;
  char buffer[256];
  for (size_t n; pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) plain.append(buffer, n);
  if (pipe != nullptr) pclose(pipe);
  return plain;
}

rtl::ComPtr<zolvane::IZolvaneProbe> ManagerProbe() {
  rtl::ComPtr<zolvane::IZolvaneProbe> probe;
  rtl::Supports(LoadMutiProcCefInf(), probe);
  return probe;
}

class ZxzxWebTest : public ::testing::Test {
protected:
  void SetUp() override {
    testing::StartupHost& host = testing::TheStartupHost();
    host.library->instances[{common::IKjywrInfo::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrInfo*>(&company_));
    company_.company = common::TKjywrEntity();
    company_.company.DJXH = testing::kDjxh;
    company_.company.KJYWRBM = testing::kNsrsbh;
    company_.company.KJYWRMC = kName;
    company_.company.JFRLX = "3C";
    world_.kjywr.script.offices = {{"ZGSWJG", "14403000000"}, {"ZGSWJGMC", "国家税务总局深圳市税务局"}};
    world_.syspzxx.xtcs["ZNNF_URL"] = kQaBase;
    host.library->debugger->lines.clear();
    zxzx::SetCefReadyCheck([this] { return cefReady_; });
    ASSERT_TRUE(probe_) << "the browser manager stand-in is not beside the test program";
    probe_->ResetCounts();
  }
  void TearDown() override {
    zxzx::CloseZxzxWeb();
    vcl::Application->ProcessMessages();
    zxzx::SetCefReadyCheck(nullptr);
  }

  TFrmZxzxWeb& Window() {
    TFrmZxzxWeb* window = TFrmZxzxWeb::Current();
    if (window == nullptr) throw std::runtime_error("no consultation window");
    return *window;
  }
  rtl::ComPtr<zolvane::IZolvaneBrowserProbe> Page() {
    rtl::ComPtr<zolvane::IZolvaneBrowserProbe> page;
    rtl::Supports(Window().Browser(), page);
    return page;
  }
  // Shows the Q&A window and lets the page's load events arrive.
  void OpenQa() {
    zxzx::ShowZxzxWeb(true, "DWZNNF", kName, testing::kNsrsbh, "首页");
    vcl::Application->ProcessMessages();
  }
  std::vector<std::string> Shown(host::MessageKind kind = host::MessageKind::Information) const {
    return world_.Shown(kind);
  }
  std::string LogText() const {
    std::string text;
    for (const auto& line : testing::TheStartupHost().library->debugger->lines) text += line.text + line.detail + "\n";
    return text;
  }

  testing::IdentityWorld world_;
  common::testing::FakeKjywrInfo& company_ = TheCompany();
  rtl::ComPtr<zolvane::IZolvaneProbe> probe_ = ManagerProbe();
  bool cefReady_ = true;
  rtl::testing::TempFolder folder_;
};

TEST_F(ZxzxWebTest, TheQaAddressCarriesTheCompanysParametersSealedForTheServer) {
  OpenQa();
  const std::string url = Page()->Url();
  const std::string prefix = std::string(kQaBase) + "?jrqd=1&params=";
  ASSERT_EQ(url.substr(0, prefix.size()), prefix);
  const std::string sealed = FormDecoded(url.substr(prefix.size()));
  EXPECT_EQ(OpensslDecrypt(sealed, folder_.Path()), kExpectedJson);
  EXPECT_EQ(Window().Target().navigationId, "znnf");
  EXPECT_TRUE(Window().Visible());
  EXPECT_EQ(Window().Caption(), "znnf.example.cn");  // the page's title event
  // The log names the configured address only: no taxpayer id, registration number or company name.
  const std::string log = LogText();
  EXPECT_NE(log.find(std::string("当前在线咨询地址：") + kQaBase), std::string::npos) << log;
  for (const char* secret : {testing::kNsrsbh, testing::kDjxh, kName, "params="}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST_F(ZxzxWebTest, ShowingAgainKeepsTheBrowserAndReloadsOnlyANewAddress) {
  OpenQa();
  rtl::IInterface* browser = Window().Browser();
  ASSERT_NE(browser, nullptr);
  TFrmZxzxWeb* window = &Window();
  OpenQa();
  EXPECT_EQ(&Window(), window);
  EXPECT_EQ(Window().Browser(), browser);
  EXPECT_EQ(Page()->NavigationCount(), 1);
  EXPECT_EQ(probe_->InitCount(), 1);  // the manager is started once per window

  company_.company.KJYWRMC = "另一家公司";
  OpenQa();
  EXPECT_EQ(Page()->NavigationCount(), 2);
  EXPECT_EQ(probe_->InitCount(), 1);
}

TEST_F(ZxzxWebTest, TheClosingProtocolFollowsThePage) {
  OpenQa();
  // The test fires the two timers itself: on a loaded machine the real ones could fire between two steps.
  Window().Timer1->SetInterval(3600000);
  Window().Timer2->SetInterval(3600000);
  auto page = Page();
  // The load's end: the leave-page handler goes and the page's close calls back; the 400 ms check starts.
  ASSERT_EQ(page->Scripts(), std::vector<std::string>{TFrmZxzxWeb::kScriptNoLeaveHandler});
  EXPECT_TRUE(Window().Timer1->Enabled());

  // A page that sets its handler again has it removed again and is asked once more.
  page->SetLeaveHandler(true);
  Window().Timer1Timer(nullptr);
  EXPECT_FALSE(Window().Timer1->Enabled());
  vcl::Application->ProcessMessages();
  EXPECT_FALSE(page->HasLeaveHandler());
  EXPECT_TRUE(Window().Timer1->Enabled());
  // The page answers "null": the loop ends.
  Window().Timer1Timer(nullptr);
  vcl::Application->ProcessMessages();
  EXPECT_FALSE(Window().Timer1->Enabled());
  EXPECT_EQ(page->Scripts().size(), 4u);

  // The page closes itself: the window closes a second later, its manager user goes.
  page->ClosePage();
  vcl::Application->ProcessMessages();
  ASSERT_TRUE(Window().Timer2->Enabled());
  EXPECT_EQ(probe_->UninitCount(), 0);
  Window().Timer2Timer(nullptr);
  vcl::Application->ProcessMessages();
  EXPECT_EQ(TFrmZxzxWeb::Current(), nullptr);
  EXPECT_EQ(probe_->UninitCount(), 1);
}

TEST_F(ZxzxWebTest, PageCallsAreAnsweredOrShown) {
  OpenQa();
  auto page = Page();
  rtl::ComPtr<zolvane::ICefRequest> request;
  struct Case {
    std::vector<std::string> arguments;
    std::string shown;
  };
  for (const Case& call : {Case{{"a", "b"}, "参数：[a,b]"}, Case{{}, "参数：]"}}) {
    testing::TheStartupHost().ui->ClearJournal();
    page->RaiseEvent("getUser", call.arguments, zolvane::kEventSyncCall, request);
    vcl::Application->ProcessMessages();
    EXPECT_EQ(Shown(), std::vector<std::string>{call.shown});
    EXPECT_EQ(request->ReturnText(), "Function Name [getUser] Not Exists! ");
  }

  page->RaiseEvent("ask", {"x"}, zolvane::kEventAsyncCall, request);
  vcl::Application->ProcessMessages();
  const std::vector<std::string> replies = probe_->Replies();
  ASSERT_EQ(replies.size(), 1u);
  const std::string head = std::to_string(request->BrowserId()) + "/" + std::to_string(request->RequestId()) + " 收到异步请求";
  EXPECT_EQ(replies[0].substr(0, head.size()), head);
  EXPECT_EQ(replies[0].substr(replies[0].size() - std::string("参数：[x]").size()), "参数：[x]");

  // The page asks the window to close.
  page->RaiseEvent("OnEventWindowClose", {}, 0, request);
  vcl::Application->ProcessMessages();
  vcl::Application->ProcessMessages();
  EXPECT_EQ(TFrmZxzxWeb::Current(), nullptr);
}

TEST_F(ZxzxWebTest, NothingOpensWithoutRunTimeOrASecureAddress) {
  cefReady_ = false;
  OpenQa();
  EXPECT_EQ(TFrmZxzxWeb::Current(), nullptr);
  EXPECT_EQ(Shown(), std::vector<std::string>{"安装功能组件包失败！"});

  cefReady_ = true;
  for (const char* base : {"", "http://znnf.example.cn/znnf/index"}) {
    testing::TheStartupHost().ui->ClearJournal();
    world_.syspzxx.xtcs["ZNNF_URL"] = base;
    OpenQa();
    vcl::Application->ProcessMessages();
    EXPECT_EQ(Shown(), std::vector<std::string>{"暂未开通在线咨询！"}) << base;
    EXPECT_EQ(TFrmZxzxWeb::Current(), nullptr) << base;  // the window closed itself
    EXPECT_EQ(probe_->InitCount(), 0) << base;
  }
}

}  // namespace
}  // namespace ostrane
