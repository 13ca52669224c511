// The top splash: one at a time over the work area, with the host's wait hint, and hiding twice.

#include <gtest/gtest.h>

#include "vcl/kernel/screen.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/widgets/top_splash.h"

namespace velquor {
namespace {

TEST(TopSplashTest, TwoSplashesLeaveOneAndHidingTwiceIsHarmless) {
  testing::ViewServices services;
  ShowTopSplash("正在处理，请稍候");
  TFrmTopSplash* first = CurrentTopSplash();
  ASSERT_NE(first, nullptr);
  // No HideTopSplash comes between the two calls, so this one must replace the first splash
  // itself; first points to a freed form from here on and is not read again.
  ShowTopSplash("正在提交");
  TFrmTopSplash* second = CurrentTopSplash();
  ASSERT_NE(second, nullptr);
  // The screen's forms are counted because comparing first with second would prove nothing: a new
  // form may reuse a freed one's address.
  int splashes = 0;
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    if (dynamic_cast<TFrmTopSplash*>(vcl::Screen->Forms(i))) ++splashes;
  }
  EXPECT_EQ(splashes, 1);
  EXPECT_TRUE(second->Visible());
  EXPECT_TRUE(second->AlphaBlend());
  EXPECT_EQ(second->AlphaBlendValue(), 5);
  EXPECT_EQ(second->BorderStyle(), vcl::bsNone);
  EXPECT_EQ(second->Width(), vcl::Screen->WorkAreaWidth());
  EXPECT_EQ(second->Height(), vcl::Screen->WorkAreaHeight());
  host::WaitHintState hint = services.host.platform->WaitHint();
  EXPECT_TRUE(hint.visible);
  EXPECT_EQ(hint.text, "正在提交");

  HideTopSplash();
  // The second call finds no splash and returns before touching the hint.
  HideTopSplash();
  EXPECT_EQ(CurrentTopSplash(), nullptr);
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

}  // namespace
}  // namespace velquor
