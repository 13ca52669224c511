// The certificate printing web page on the browser-manager stand-in, the base-views plug-in's exports
// stood in for: one page per view at the configured https address, its use given back once when the view
// closes or goes, the page's calls answered (the company's identity and token only at that address), and
// the failures of the run time, the browser application and the address.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/intf/global_var_intf.h"
#include "common/service_accessors.h"
#include "common/tests/fake_global_var.h"
#include "host/zolvane/mutiproc_cef_intf.h"
#include "host/zolvane/zolvane_probe_intf.h"
#include "rtl/interfaced_object.h"
#include "vcl/controls/find_control.h"
#include "vcl/kernel/application.h"
#include "velquor/certificate/browser_app_binding.h"
#include "velquor/certificate/wszm/wszmdy_web_view.h"
#include "velquor/certificate/web_print_address.h"
#include "velquor/certificate/web_print_page.h"
#include "velquor/core/internal_view_center.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/payment_test_world.h"

// The export hands the manager back through its pointer argument; WebPrintManager wraps the result
// in a counted pointer.
extern "C" void GetMutiProcCefInf(zolvane::IMutiProcCefInf** manager);

namespace velquor {
namespace {

// The address carries a path and a query but no port, so its origin is https, host
// wszm.example.gov.cn and the default port 443. The navigation test relies on this when it counts
// an explicit ":443" as the same place.
constexpr char kWebPrintAddress[] = "https://wszm.example.gov.cn/wszmdy/index?qd=3";
constexpr char kWebPrintToken[] = "TOKEN-7f3a9c";

// Fetches the manager anew on every call. The tests count on getting the same one back: init sets
// it up through one call, while GetConfig and Uninit reach it through others.
rtl::ComPtr<zolvane::IMutiProcCefInf> WebPrintManager() {
  rtl::ComPtr<zolvane::IMutiProcCefInf> manager;
  GetMutiProcCefInf(reinterpret_cast<zolvane::IMutiProcCefInf**>(manager.ReleaseAndGetAddressOf()));
  return manager;
}

// Puts a view's surroundings under the test's control: the lambdas read address, runtimeReady and
// startable when they are called, so a test can change them between two shows, and they record
// starts and stops in configs, users and stops.
class WszmdyWebViewTest : public ::testing::Test {
protected:
  WszmdyWebViewTest() {
    RegisterViewClass(&TFrmWszmdyWeb::StaticClass(), ViewId(kWebPrintMenuCode));
    globals->token = kWebPrintToken;
    world.services.library->Register(common::IGlobalVar::IID, globals.Get());
    world.company->SetKjywrbm("91440300MA5TEST01X");
    world.company->SetKjywrmc("深圳测试有限公司");
    common::ReleaseServiceAccessors();
    // The source reads the member at call time, so assigning address before Open decides what the
    // next view is given.
    SetWebPrintAddressSource([this] { return address; });
    // The counts sit on the manager's side and not in the fixture, so they are set back before
    // each test.
    Probe()->ResetCounts();
    // The base-views plug-in's exports as it keeps them: one manager, a count of its users.
    SetBrowserAppExports(
        {.init = [this](const std::string& config, rtl::ComPtr<zolvane::IMutiProcCefInf>& manager) {
           // Recorded before the startable check, so a refused start also leaves an entry here but
           // does not raise users. An empty configs therefore proves that init was not called at
           // all.
           configs.push_back(config);
           if (!startable) return false;
           manager = WebPrintManager();
           manager->Init(vcl::Application, "Trevane", config);
           ++users;
           return manager->IsReady();
         },
         .unInit = [this] { ++stops; },
         .setup = [this] { return runtimeReady; }});
  }
  // The views go first, while the exports can still count the uses they give back. The exports and
  // the address source capture this fixture, so both are taken out before its members are
  // destroyed.
  ~WszmdyWebViewTest() override {
    for (TFrmWszmdyWeb* view : views) view->Free();
    SetBrowserAppExports({});
    SetWebPrintAddressSource(nullptr);
    WebPrintManager()->Uninit();
  }
  // Opens the view the way a menu does, by its code, then finds the object behind the returned
  // window handle. It throws where an ASSERT would be expected, because gtest's ASSERT macros need
  // a function returning void and this one returns a reference.
  TFrmWszmdyWeb& Open() {
    const intptr_t handle = InternalViewCenter(nullptr, kWebPrintMenuCode, "");
    auto* view = dynamic_cast<TFrmWszmdyWeb*>(vcl::FindControl(static_cast<win::HWND>(handle)));
    if (view == nullptr) throw std::runtime_error("no view");
    views.push_back(view);
    view->SetBounds(0, 0, 1305, 675);
    view->Show();
    // Pending messages are run before returning, so the caller can check the page, the caption and
    // the warnings at once.
    vcl::Application->ProcessMessages();
    return *view;
  }
  // The result is empty when the view's page cannot be had, so tests assert it before they use it.
  static rtl::ComPtr<zolvane::IZolvaneBrowserProbe> PageOf(TFrmWszmdyWeb& view) {
    rtl::ComPtr<zolvane::IZolvaneBrowserProbe> page;
    rtl::Supports(view.Page(), page);
    return page;
  }
  // What the view answers a synchronous call of the page.
  static std::string Call(TFrmWszmdyWeb& view, const std::string& name, int32_t kind = zolvane::kEventSyncCall,
                          const std::vector<std::string>& arguments = {}) {
    // RaiseEvent fills in the request; the answer is read from it after the messages have run.
    rtl::ComPtr<zolvane::ICefRequest> request;
    PageOf(view)->RaiseEvent(name, arguments, kind, request);
    vcl::Application->ProcessMessages();
    return request->ReturnText();
  }
  static rtl::ComPtr<zolvane::IZolvaneProbe> Probe() {
    rtl::ComPtr<zolvane::IZolvaneProbe> probe;
    rtl::Supports(WebPrintManager(), probe);
    return probe;
  }
  std::vector<std::string> Replies() { return Probe()->Replies(); }

  testing::PaymentWorld world;
  rtl::ComPtr<common::testing::FakeGlobalVar> globals = rtl::MakeCom<common::testing::FakeGlobalVar>();
  // These three are the switches of a test: what the address source returns, whether setup
  // succeeds and whether init succeeds.
  std::string address = kWebPrintAddress;
  bool runtimeReady = true;
  bool startable = true;
  // A use is counted when a start gets as far as the manager's Init, a stop whenever unInit is
  // called.
  int users = 0;
  int stops = 0;
  std::vector<std::string> configs;
  // The destructor frees what is listed here, so a test that frees a view itself must take it off
  // the list first. Closing a view does not remove it.
  std::vector<TFrmWszmdyWeb*> views;
};

// Two views bring users to 2; closing the first makes stops 1 and freeing the second makes it 2.
TEST_F(WszmdyWebViewTest, EachViewOpensOnePageAtTheAddressAndGivesItsUseBackOnce) {
  TFrmWszmdyWeb& first = Open();
  ASSERT_TRUE(PageOf(first));
  EXPECT_EQ(PageOf(first)->Url(), kWebPrintAddress);
  EXPECT_EQ(configs, std::vector<std::string>{WebPrintBrowserConfig("M7-WSZMDY-WEB")})
      << "the product key of velquor.ini";
  std::string recorded;
  WebPrintManager()->GetConfig(recorded);
  // Checked in the configuration the manager recorded, so it covers what really reached the
  // browser and not just the text the view built.
  EXPECT_EQ(recorded.find("remote_debugging_port"), std::string::npos);
  EXPECT_EQ(first.Caption(), "wszm.example.gov.cn") << "the title the page raised on loading";
  // A second show keeps the page and the use.
  first.Hide();
  first.Show();
  EXPECT_EQ(users, 1);
  EXPECT_EQ(PageOf(first)->NavigationCount(), 1);

  TFrmWszmdyWeb& second = Open();
  EXPECT_EQ(users, 2);
  first.Close();
  vcl::Application->ProcessMessages();
  EXPECT_EQ(stops, 1);
  // A view freed without closing gives its use back as well, once.
  views.pop_back();
  // The second view was the last entry of the list, so the destructor will not free it again.
  second.Free();
  EXPECT_EQ(stops, 2);
  EXPECT_TRUE(world.Messages().empty());
}

TEST_F(WszmdyWebViewTest, ThePageGetsTheCompanyAndTokenOnlyAtTheConfiguredOrigin) {
  TFrmWszmdyWeb& view = Open();
  // Two spellings of one name show that the function name is matched without regard to case.
  for (const char* name : {"getUserInfo", "GETUSERINFO"}) {
    EXPECT_EQ(Call(view, name), R"({"djxh":"10114403000046211548","dwMc":"深圳测试有限公司",)"
                                R"("nsrsbh":"91440300MA5TEST01X","token":"TOKEN-7f3a9c"})")
        << name;
  }
  EXPECT_EQ(Call(view, "getOther"), "Function Name [getOther] Not Exists! ");
  EXPECT_EQ(Call(view, "getUserInfo", 5), "") << "other kinds are not answered";
  // An asynchronous call leaves the return text empty; its answer goes to the replies, with the
  // arguments joined by commas in brackets. Finding exactly two replies below also proves that the
  // synchronous calls and kind 5 left none.
  EXPECT_EQ(Call(view, "getUserInfo", zolvane::kEventAsyncCall, {"a", "b"}), "");
  Call(view, "ping", zolvane::kEventAsyncCall, {});
  const std::vector<std::string> replies = Replies();
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_NE(replies[0].find(" 收到异步请求"), std::string::npos) << replies[0];
  // Only the end of the reply is compared, counted back in bytes by the length of the expected
  // text.
  EXPECT_EQ(replies[0].substr(replies[0].size() - std::string("参数：[a,b]").size()), "参数：[a,b]");
  EXPECT_EQ(replies[1].substr(replies[1].size() - std::string("参数：[]").size()), "参数：[]");

  // A link or script of the page leading elsewhere is cancelled: the page stays where it is. Were it sent
  // elsewhere all the same (the server's redirect asks no one), it gets no identity and no token.
  rtl::ComPtr<zolvane::ICefBrowserNavigator> navigator;
  ASSERT_TRUE(rtl::Supports(view.Page(), navigator));
  // The first three differ from the configured address in host, in scheme and in port; the last
  // two are a script and an empty address.
  for (const char* elsewhere : {"https://other.example.cn/steal", "http://wszm.example.gov.cn/wszmdy/index",
                                "https://wszm.example.gov.cn:8443/", "javascript:alert(1)", ""}) {
    navigator->Navigate(elsewhere);
    vcl::Application->ProcessMessages();
    EXPECT_EQ(PageOf(view)->Url(), kWebPrintAddress) << elsewhere;
  }
  EXPECT_EQ(PageOf(view)->NavigationCount(), 1);
  // A host in capitals and the default port written out still name the configured origin, so this
  // navigation goes through and the count rises from 1 to 2.
  navigator->Navigate("https://WSZM.example.gov.cn:443/wszmdy/list?page=2");
  EXPECT_EQ(PageOf(view)->NavigationCount(), 2) << "the same scheme, host and port";
  EXPECT_NE(Call(view, "getUserInfo").find("TOKEN-7f3a9c"), std::string::npos);
  for (const char* elsewhere : {"https://other.example.cn/steal", "http://wszm.example.gov.cn/wszmdy/index",
                                "https://wszm.example.gov.cn:8443/"}) {
    PageOf(view)->Redirect(elsewhere);
    vcl::Application->ProcessMessages();
    // The refusal has the same wording as the answer to an unknown function name.
    EXPECT_EQ(Call(view, "getUserInfo"), "Function Name [getUserInfo] Not Exists! ") << elsewhere;
  }
}

TEST_F(WszmdyWebViewTest, AnAddressThatIsNotHttpsLeavesThePageBlankWithAWarning) {
  for (const char* bad : {"http://wszm.example.gov.cn/", "", "file:///tmp/page.html"}) {
    address = bad;
    TFrmWszmdyWeb& view = Open();
    ASSERT_TRUE(PageOf(view)) << bad;
    EXPECT_EQ(PageOf(view)->NavigationCount(), 0) << bad;
    // Every round expects exactly one message, which holds because Messages() hands over what has
    // gathered since it was last read.
    EXPECT_EQ(world.Messages(),
              std::vector<std::string>{"完税证明打印地址未配置或不是https地址，页面不予打开。"})
        << bad;
    EXPECT_EQ(Call(view, "getUserInfo"), "Function Name [getUserInfo] Not Exists! ") << bad;
  }
}

// Three shows of one view: the first fails at setup and never reaches init, the second fails at
// init and leaves no page, the third opens the page. Hide comes before each further Show so that
// the view is really shown again.
TEST_F(WszmdyWebViewTest, ARunTimeOrBrowserApplicationFailureStopsTheShowAndTheNextShowTriesAgain) {
  runtimeReady = false;
  TFrmWszmdyWeb& view = Open();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"安装功能组件包失败！"});
  EXPECT_TRUE(configs.empty());
  runtimeReady = true;
  startable = false;
  view.Hide();
  view.Show();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"初始化Web失败！"});
  EXPECT_FALSE(view.Page());
  startable = true;
  view.Hide();
  view.Show();
  EXPECT_TRUE(world.Messages().empty());
  ASSERT_TRUE(PageOf(view));
  EXPECT_EQ(PageOf(view)->Url(), kWebPrintAddress);
  view.Close();
  vcl::Application->ProcessMessages();
  EXPECT_EQ(stops, 1) << "the failed start took no use";
}

}  // namespace
}  // namespace velquor
