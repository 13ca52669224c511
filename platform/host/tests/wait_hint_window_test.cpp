// The host's wait hint on the desktop: the hint a view asks for while a long call runs is a window of its
// own over the form the person works in, which keeps the focus, and it goes when the view hides it.
#include <gtest/gtest.h>

#include "host/platform_manager.h"
#include "host_test_support.h"
#include "vcl/display/tests/display_fixture.h"
#include "vcl/kernel/screen.h"

namespace host {
namespace {

class WaitHintOnTheDesktopTest : public vcl::display::testing::DisplayFixture {
protected:
  static vcl::TCustomForm* HintForm() {
    for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
      if (vcl::Screen->Forms(i)->Name() == "WaitHint") return vcl::Screen->Forms(i);
    }
    return nullptr;
  }

  testing::HostFolder folder_;
};

TEST_F(WaitHintOnTheDesktopTest, TheHintsWindowShowsItsTextWhileTheCallRunsAndGoesAfter) {
  vcl::TForm& working = MakeForm(40, 40, 500, 300, "申报");
  ShowAndAwait(working);
  auto platform = rtl::MakeCom<PlatformManager>(folder_.Config());

  platform->ShowWaitHint("正在查询，请稍候...");
  vcl::TCustomForm* hint = HintForm();
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Viewable(*hint) && SameAsRendered(*hint); }));
  EXPECT_TRUE(HasFocus(working));
  EXPECT_EQ(vcl::Screen->ActiveForm(), &working);
  EXPECT_EQ(platform->WaitHint().text, "正在查询，请稍候...");

  const Window window = WindowOf(*hint);
  Watch(window);
  platform->HideWaitHint();
  EXPECT_EQ(HintForm(), nullptr);
  ASSERT_TRUE(AwaitEvent(window, DestroyNotify));
  EXPECT_FALSE(platform->WaitHint().visible);
  EXPECT_TRUE(HasFocus(working));
}

}  // namespace
}  // namespace host
