// The browser-manager stand-in through its export: readiness by configuration, the browser's view in its
// parent, events delivered by the message loop in the page's order, and the page model's answers to the
// close protocol's scripts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/zolvane/cef_navigation_guard_intf.h"
#include "host/zolvane/page_call_entry.h"
#include "host/zolvane/zolvane_probe_intf.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/application.h"

extern "C" void GetMutiProcCefInf(zolvane::IMutiProcCefInf** manager);
extern "C" bool DispatchPageCall(rtl::IInterface* browser, int32_t kind, const std::string& name,
                                 const std::vector<std::string>& arguments, std::string& answer);
extern "C" bool DispatchPageNavigation(rtl::IInterface* browser, const std::string& url, bool redirect,
                                       bool& navigated);

namespace zolvane {
namespace {

constexpr char kConfig[] = R"({"Core":"CEF","browser":{"locale":"zh-CN"}})";

rtl::ComPtr<IMutiProcCefInf> Manager() {
  rtl::ComPtr<IMutiProcCefInf> manager;
  // The export adds a reference for the caller, and the pointer takes it over without adding
  // another.
  GetMutiProcCefInf(reinterpret_cast<IMutiProcCefInf**>(manager.ReleaseAndGetAddressOf()));
  return manager;
}

// The defaulted comparison lets a test check names, arguments, kinds, titles and order with one
// EXPECT_EQ on a vector.
struct Event {
  std::string name;
  std::vector<std::string> arguments;
  int32_t kind;
  std::string title;
  friend bool operator==(const Event&, const Event&) = default;
};

class ZolvaneTest : public ::testing::Test {
protected:
  // The manager outlives each test and TearDown leaves it not ready, so every test has to start it
  // again.
  void SetUp() override { manager_->Init(nullptr, "Trevane", kConfig); }
  void TearDown() override { manager_->Uninit(); }

  // Makes a browser in parent_ whose handler copies each request into events_. The handler
  // captures the fixture, so the browser must not deliver after the fixture is gone. The probe
  // returned holds the reference that keeps the browser alive once the local one is released.
  rtl::ComPtr<IZolvaneBrowserProbe> NewBrowser() {
    rtl::ComPtr<rtl::IInterface> browser;
    manager_->CreateBrowser(parent_.get(), nullptr, 0, 0,
                            [this](ICefRequest* request, const std::string& name, int32_t kind) {
                              std::vector<std::string> arguments;
                              for (int32_t i = 0; i < request->ArgumentCount(); ++i) arguments.push_back(request->Argument(i));
                              events_.push_back({name, arguments, kind, request->Property("Text")});
                            },
                            0, browser);
    rtl::ComPtr<IZolvaneBrowserProbe> probe;
    rtl::Supports(browser, probe);
    return probe;
  }
  // Runs the message loop, then takes the events and leaves the list empty, so each check sees
  // only what was raised since the last one.
  std::vector<Event> Delivered() {
    vcl::Application->ProcessMessages();
    return std::exchange(events_, {});
  }

  rtl::ComPtr<IMutiProcCefInf> manager_ = Manager();
  std::unique_ptr<vcl::TForm, vcl::Freer> parent_{vcl::Create<vcl::TForm>(nullptr)};
  std::vector<Event> events_;
};

TEST_F(ZolvaneTest, OneManagerReadyOnlyForASafeConfiguration) {
  EXPECT_EQ(Manager().Get(), manager_.Get());
  struct Case {
    std::string folder;
    std::string config;
    bool ready;
  };
  // "{}" is ready because it has no "browser" section to object to. "[1]" parses but is no object,
  // "{" does not parse, and the last case fails on its empty folder alone. Each Init replaces the
  // result of the one before, so no Uninit is needed between them.
  for (const Case& item : {Case{"Trevane", kConfig, true}, Case{"Trevane", "{}", true},
                           Case{"Trevane", R"({"browser":{"remote_debugging_port":65452}})", false},
                           Case{"Trevane", "[1]", false}, Case{"Trevane", "{", false}, Case{"", kConfig, false}}) {
    manager_->Init(nullptr, item.folder, item.config);
    EXPECT_EQ(manager_->IsReady(), item.ready) << item.config;
  }
  rtl::ComPtr<rtl::IInterface> browser;
  // The last case left the manager not ready, which is the state this call depends on.
  manager_->CreateBrowser(parent_.get(), nullptr, 0, 0, nullptr, 0, browser);
  EXPECT_FALSE(browser);  // not ready: no browser
}

TEST_F(ZolvaneTest, ANavigationShowsTheAddressAndRaisesTitleThenLoadEnd) {
  auto browser = NewBrowser();
  ASSERT_TRUE(browser);
  EXPECT_EQ(manager_->BrowserCount(), 1);
  EXPECT_EQ(parent_->ControlCount(), 1);
  rtl::ComPtr<ICefBrowserNavigator> navigator;
  ASSERT_TRUE(rtl::Supports(browser, navigator));
  navigator->Navigate("https://zx.example.cn/a/b?nsrsbh=9144");
  EXPECT_TRUE(events_.empty());  // delivered by the message loop, not during the call
  // The title is the host alone, without path or query, and both events carry it because the
  // handler reads "Text" for every kind.
  EXPECT_EQ(Delivered(), (std::vector<Event>{{"OnTitleChange", {}, kEventTitle, "zx.example.cn"},
                                             {"OnLoadEnd", {}, kEventLoadEnd, "zx.example.cn"}}));
  EXPECT_EQ(browser->Url(), "https://zx.example.cn/a/b?nsrsbh=9144");
  // Both pointers refer to the same browser, so the view leaves the parent only after the second
  // one is cleared.
  browser = nullptr;
  navigator = nullptr;
  EXPECT_EQ(parent_->ControlCount(), 0);  // the last reference takes the view out of its parent
  EXPECT_EQ(manager_->BrowserCount(), 0);
}

TEST_F(ZolvaneTest, ACallOfThePageCarriesThePagesAddressAtTheTimeOfTheCall) {
  auto browser = NewBrowser();
  ASSERT_TRUE(browser);
  rtl::ComPtr<ICefRequest> before;
  // Raised before any navigation, so its address must stay empty even after the browser has moved
  // on.
  browser->RaiseEvent("getUserInfo", {}, kEventSyncCall, before);
  rtl::ComPtr<ICefBrowserNavigator> navigator;
  ASSERT_TRUE(rtl::Supports(browser, navigator));
  navigator->Navigate("https://wszm.example.cn/print");
  rtl::ComPtr<ICefRequest> first;
  browser->RaiseEvent("getUserInfo", {}, kEventSyncCall, first);
  navigator->Navigate("https://other.example.cn/");
  rtl::ComPtr<ICefRequest> second;
  browser->RaiseEvent("getUserInfo", {}, kEventSyncCall, second);
  EXPECT_EQ(before->Property("Url"), "");
  // The lower-case name also checks that the property lookup ignores case.
  EXPECT_EQ(first->Property("url"), "https://wszm.example.cn/print");
  EXPECT_EQ(second->Property("Url"), "https://other.example.cn/");
  EXPECT_EQ(second->Property("Other"), "");
  // Runs the deliveries still queued; the events themselves are not checked here.
  Delivered();
}

TEST_F(ZolvaneTest, ThePageAnswersTheCloseProtocolsScripts) {
  auto browser = NewBrowser();
  rtl::ComPtr<rtl::IInterface> asObject(static_cast<rtl::IInterface*>(browser.Get()));
  // The script reports "have" when the page has a leave handler and "null" when it has none,
  // through a synchronous call named "unLoad".
  const std::string ask = "if (window.top.window.onbeforeunload == null){external.SyncCallFun(\"unLoad\",\"null\");} "
                          "else {external.SyncCallFun(\"unLoad\",\"have\");}";
  browser->SetLeaveHandler(true);
  manager_->ExecuteScript(asObject.Get(), ask);
  // The title is empty because this browser never navigated.
  EXPECT_EQ(Delivered(), (std::vector<Event>{{"unLoad", {"have"}, kEventSyncCall, ""}}));

  // Unredirected, a page that closes asks the window to close.
  browser->ClosePage();
  EXPECT_EQ(Delivered(), (std::vector<Event>{{"OnEventWindowClose", {}, 0, ""}}));

  // This script does two things that the next checks tell apart: it removes the leave handler, so
  // asking again gives "null", and it replaces close, so ClosePage raises the call "UnLoad" with
  // "exit" and no longer the window-close event. The two call names differ in the case of their
  // first letter, and the comparison is exact.
  manager_->ExecuteScript(asObject.Get(), "window.top.window.onbeforeunload = null; "
                                          "window.top.close=function(){external.SyncCallFun(\"UnLoad\",\"exit\");} ");
  manager_->ExecuteScript(asObject.Get(), ask);
  EXPECT_EQ(Delivered(), (std::vector<Event>{{"unLoad", {"null"}, kEventSyncCall, ""}}));
  browser->ClosePage();
  EXPECT_EQ(Delivered(), (std::vector<Event>{{"UnLoad", {"exit"}, kEventSyncCall, ""}}));
  // Three scripts were run: the question, the redirection and the question again. ClosePage adds
  // none.
  EXPECT_EQ(browser->Scripts().size(), 3u);

  // TearDown calls Uninit a second time, which only raises its count and clears flags that are
  // already clear.
  manager_->Uninit();  // a stopped manager runs nothing
  manager_->ExecuteScript(asObject.Get(), ask);
  EXPECT_EQ(browser->Scripts().size(), 3u);
}

TEST_F(ZolvaneTest, ABrowserOutlivesItsParent) {
  auto browser = NewBrowser();
  parent_.reset();  // frees the view with the parent
  rtl::ComPtr<ICefBrowserNavigator> navigator;
  ASSERT_TRUE(rtl::Supports(browser, navigator));
  navigator->Navigate("https://zx.example.cn/");
  // The page model still moves and counts without a view; only the delivery of its events is lost.
  EXPECT_EQ(browser->NavigationCount(), 1);
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(events_.empty());  // no window to deliver through
}

TEST_F(ZolvaneTest, TheBeforeNavigateHandlerSeesEveryNavigationButARedirectAndMayCancelIt) {
  auto browser = NewBrowser();
  rtl::ComPtr<ICefNavigationGuard> guard;
  ASSERT_TRUE(rtl::Supports(browser, guard));
  std::vector<std::string> asked;
  guard->SetOnBeforeNavigate([&asked](const std::string& url, bool& cancel) {
    asked.push_back(url);
    // Written for both outcomes: an address under the allowed host gives false, any other gives
    // true.
    cancel = !url.starts_with("https://wszm.example.cn/");
  });
  rtl::ComPtr<ICefBrowserNavigator> navigator;
  ASSERT_TRUE(rtl::Supports(browser, navigator));
  navigator->Navigate("https://wszm.example.cn/print");
  Delivered();
  // Starts as true, so the false expected below must come from the call.
  bool navigated = true;
  // A link of the page, by the test entry, to elsewhere: cancelled, the page stays and raises nothing.
  ASSERT_TRUE(DispatchPageNavigation(nullptr, "https://other.example.cn/", false, navigated));
  EXPECT_FALSE(navigated);
  EXPECT_EQ(browser->Url(), "https://wszm.example.cn/print");
  EXPECT_EQ(browser->NavigationCount(), 1);
  EXPECT_TRUE(Delivered().empty());
  ASSERT_TRUE(DispatchPageNavigation(nullptr, "https://wszm.example.cn/next", false, navigated));
  EXPECT_TRUE(navigated);
  // The server's redirect does not ask.
  browser->Redirect("https://redirected.example.cn/");
  EXPECT_EQ(browser->Url(), "https://redirected.example.cn/");
  // The redirect is absent from this list although it moved the page.
  EXPECT_EQ(asked, (std::vector<std::string>{"https://wszm.example.cn/print", "https://other.example.cn/",
                                             "https://wszm.example.cn/next"}));
  // Three moves took place: "print", "next" and the redirect. The cancelled one is not counted.
  EXPECT_EQ(browser->NavigationCount(), 3);
  guard->SetOnBeforeNavigate(nullptr);  // none: everything goes
  navigator->Navigate("https://other.example.cn/");
  EXPECT_EQ(browser->Url(), "https://other.example.cn/");
  Delivered();
}

TEST_F(ZolvaneTest, APageCallByTheTestEntryReachesTheHandlerInOrderAndReturnsItsAnswer) {
  // Declared before the browsers, so it outlives the handlers that refer to it. The tag shows
  // which of the two browsers raised an event.
  std::vector<std::string> seen;
  // The handler answers by kind: a synchronous call gets its return text set on the request, an
  // asynchronous one is answered through the replier with the request's two identifiers, and other
  // kinds get no answer.
  auto make = [&](const std::string& tag) {
    rtl::ComPtr<rtl::IInterface> browser;
    manager_->CreateBrowser(parent_.get(), nullptr, 0, 0,
                            [&seen, tag, this](ICefRequest* request, const std::string& name, int32_t kind) {
                              seen.push_back(tag + ":" + name);
                              std::string joined;
                              for (int32_t i = 0; i < request->ArgumentCount(); ++i) joined += request->Argument(i) + ";";
                              if (kind == kEventSyncCall) request->SetReturnText(name + "(" + joined + ")");
                              if (kind == kEventAsyncCall) {
                                rtl::ComPtr<ICefReplier> replier;
                                manager_->GetReplier(replier);
                                replier->Reply(request->BrowserId(), request->RequestId(), "async " + joined);
                              }
                            },
                            0, browser);
    return browser;
  };
  auto first = make("first");
  auto second = make("second");
  rtl::ComPtr<ICefBrowserNavigator> navigator;
  ASSERT_TRUE(rtl::Supports(first, navigator));
  navigator->Navigate("https://zx.example.cn/");

  // A leftover value, to show that the entry replaces it.
  std::string answer = "stale";
  // The first browser's load events come before its call; null names the browser made last.
  ASSERT_TRUE(DispatchPageCall(first.Get(), kEventSyncCall, "getUserInfo", {"a", "b"}, answer));
  // The handler joins "a" and "b" as "a;b;" and puts the name and brackets around it.
  EXPECT_EQ(answer, "getUserInfo(a;b;)");
  EXPECT_EQ(seen, (std::vector<std::string>{"first:OnTitleChange", "first:OnLoadEnd", "first:getUserInfo"}));
  ASSERT_TRUE(DispatchPageCall(nullptr, kEventAsyncCall, "echo", {"x"}, answer));
  // The answer is the reply's text alone, without the identifiers that the manager's record puts
  // in front.
  EXPECT_EQ(answer, "async x;");
  EXPECT_EQ(seen.back(), "second:echo");
  ASSERT_TRUE(DispatchPageCall(nullptr, kEventTitle, "OnTitleChange", {}, answer));
  // This kind sets no answer, so the earlier "async x;" must have been cleared.
  EXPECT_EQ(answer, "");

  // No window to deliver on, or no browser at all: nothing is delivered.
  parent_.reset();
  EXPECT_FALSE(DispatchPageCall(first.Get(), kEventSyncCall, "getUserInfo", {}, answer));
  // All three pointers must go before the null lookup finds nothing, because navigator also holds
  // the first browser.
  first = nullptr;
  second = nullptr;
  navigator = nullptr;
  EXPECT_FALSE(DispatchPageCall(nullptr, kEventSyncCall, "getUserInfo", {}, answer));
  bool navigated = true;
  EXPECT_FALSE(DispatchPageNavigation(nullptr, "https://zx.example.cn/", false, navigated));
  EXPECT_FALSE(navigated);
  // Three events from the first browser and two from the second; the refused calls added none.
  EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace zolvane
