// The browser binding's user count over the browser-manager stand-in beside the test program: the manager
// stays up while a window uses it, goes down once after the last, and a failed start counts nobody.

#include <gtest/gtest.h>

#include <string>

#include "host/zolvane/zolvane_probe_intf.h"
#include "ostrane/appsetup/browser_app_config.h"
#include "ostrane/appsetup/cef_binding.h"

namespace ostrane {
namespace {

constexpr char kDebuggingConfig[] = R"({"browser":{"locale":"zh-CN","remote_debugging_port":65452}})";

class CefBindingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(manager_) << "the browser manager stand-in is not beside the test program";
    ASSERT_TRUE(rtl::Supports(manager_, probe_));
    probe_->ResetCounts();
  }

  rtl::ComPtr<zolvane::IMutiProcCefInf> manager_ = LoadMutiProcCefInf();
  rtl::ComPtr<zolvane::IZolvaneProbe> probe_;
  TCefUsers users_{LoadMutiProcCefInf};
};

TEST_F(CefBindingTest, EveryCallYieldsTheSameManager) {
  EXPECT_EQ(LoadMutiProcCefInf().Get(), manager_.Get());
}

TEST_F(CefBindingTest, TheManagerGoesDownAfterItsLastUser) {
  rtl::ComPtr<zolvane::IMutiProcCefInf> first;
  rtl::ComPtr<zolvane::IMutiProcCefInf> second;
  ASSERT_TRUE(users_.Init(LoadBrowserAppConfig(), first));
  ASSERT_TRUE(users_.Init(LoadBrowserAppConfig(), second));
  EXPECT_EQ(first.Get(), manager_.Get());
  EXPECT_EQ(probe_->InitCount(), 2);  // every window starts it, only the count decides the end
  std::string folder;
  manager_->GetFrameworkFolder(folder);
  EXPECT_EQ(folder, "Trevane");

  users_.UnInit();
  EXPECT_EQ(probe_->UninitCount(), 0);
  EXPECT_TRUE(manager_->IsReady());
  users_.UnInit();
  EXPECT_EQ(probe_->UninitCount(), 1);
  EXPECT_FALSE(manager_->IsStarted());
  users_.UnInit();  // nobody left: nothing happens
  EXPECT_EQ(probe_->UninitCount(), 1);
  EXPECT_EQ(users_.Count(), 0);
}

TEST_F(CefBindingTest, AFailedStartCountsNobody) {
  rtl::ComPtr<zolvane::IMutiProcCefInf> intf;
  // The stand-in refuses a configuration that opens a debugging port to local programs.
  EXPECT_FALSE(users_.Init(kDebuggingConfig, intf));
  EXPECT_FALSE(intf);
  EXPECT_FALSE(users_.Init("not json", intf));
  EXPECT_EQ(users_.Count(), 0);
  users_.UnInit();
  EXPECT_EQ(probe_->UninitCount(), 0);

  TCefUsers withoutLibrary([] { return rtl::ComPtr<zolvane::IMutiProcCefInf>(); });
  EXPECT_FALSE(withoutLibrary.Init(LoadBrowserAppConfig(), intf));
  EXPECT_EQ(withoutLibrary.Count(), 0);
}

TEST_F(CefBindingTest, TheBrowserConfigurationOpensNoDebuggingPort) {
  EXPECT_EQ(LoadBrowserAppConfig(),
            R"({"IndexPage":"about:blank;","TaskBarIcoMode":"2","AppICON":"$(AppDir)\\image\\jwApp.ico",)"
            R"("AppTitle":"Cressida","Core":"CEF","form":{"form_width":1010,"form_height":720,"OpenMode":"3"},)"
            R"("browser":{"locale":"zh-CN","switchhttps":false,"autoClearBuffer":0}})");
}

}  // namespace
}  // namespace ostrane
