#include "controls/form_shadow.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/exception.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/testing/test_driver.h"
#include "win/debug_output.h"
#include "win/messages.h"
#include "win/region.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace controls {
namespace {

// A shown borderless form at (100, 50), 200 x 120, with its shadow switched on and the 20 ms passed.
class FormShadowFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBorderStyle(vcl::bsNone);
    form->SetColor(vcl::clRed);
    form->SetBounds(100, 50, 200, 120);
    shadow = new TFormShadow(form.get());
    shadow->SetForm(form.get());
    form->Show();
    shadow->SetShadowVisible(true);
    Wait(20);
  }
  void TearDown() override { win::SetDebugOutputSink(nullptr); }
  // Runs the message loop for ms of virtual time.
  void Wait(uint32_t ms) { driver.WaitUntil([] { return false; }, ms); }
  win::RECT ShadowRect() {
    win::RECT r{};
    win::GetWindowRect(shadow->Handle(), &r);
    return r;
  }
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TFormShadow* shadow = nullptr;
};

TEST_F(FormShadowFixture, SitsBehindTheFormWith16PixelsEachWay) {
  ASSERT_TRUE(shadow->ShadowShowing());
  win::RECT r = ShadowRect();
  EXPECT_EQ(r.left, 84);
  EXPECT_EQ(r.top, 34);
  EXPECT_EQ(r.right, 84 + 232);
  EXPECT_EQ(r.bottom, 34 + 152);
  EXPECT_EQ(win::GetWindow(form->Handle(), win::GW_HWNDNEXT), shadow->Handle());
}

TEST_F(FormShadowFixture, SwitchingOnTakesEffect20MillisecondsLater) {
  shadow->SetShadowVisible(false);
  EXPECT_FALSE(shadow->ShadowShowing());
  shadow->SetShadowVisible(true);
  Wait(15);
  EXPECT_FALSE(shadow->Active());
  EXPECT_FALSE(shadow->ShadowShowing());
  Wait(10);
  EXPECT_TRUE(shadow->Active());
  EXPECT_TRUE(shadow->ShadowShowing());
}

TEST_F(FormShadowFixture, TheFormsImageFillsTheInterior200MillisecondsAfterABuild) {
  const vcl::Surface& p = shadow->Picture();
  EXPECT_EQ(p.Argb(16 + 100, 16 + 60), 0xFFFFFFFFu);  // the template's white, until the copy
  Wait(150);
  EXPECT_EQ(p.Argb(16 + 100, 16 + 60), 0xFFFFFFFFu);
  Wait(100);
  EXPECT_EQ(p.Argb(16 + 100, 16 + 60), 0xFFFF0000u);  // the red form, opaque
  EXPECT_LT(p.Argb(16 + 100, 5) >> 24, 255u);  // the shadow around it stays translucent
}

TEST_F(FormShadowFixture, WatchdogHidesTheShadowOfAFormThatWentAwayUnnoticed) {
  Wait(250);  // built and copied: the watchdog runs from here on
  // Hidden without any message reaching the hook.
  win::SetWindowLong(form->Handle(), win::GWL_STYLE, win::GetWindowLong(form->Handle(), win::GWL_STYLE) & ~win::WS_VISIBLE);
  EXPECT_TRUE(shadow->ShadowShowing());
  Wait(4000);
  EXPECT_TRUE(shadow->ShadowShowing());
  Wait(1100);
  EXPECT_FALSE(shadow->ShadowShowing());
}

// Picture widths seen right after the shadow handled WM_WINDOWPOSCHANGING, before the form changed.
std::vector<int> widthsWhileChanging;
TFormShadow* watched = nullptr;
win::WNDPROC innerProc = nullptr;

win::LRESULT OuterProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  win::LRESULT result = win::CallWindowProc(innerProc, hwnd, msg, wParam, lParam);
  if (msg == win::WM_WINDOWPOSCHANGING) widthsWhileChanging.push_back(watched->Picture().Width());
  return result;
}

TEST_F(FormShadowFixture, ASmallerFormRebuildsBeforeTheChangeALargerOneAfter) {
  watched = shadow;
  innerProc = reinterpret_cast<win::WNDPROC>(
      win::SetWindowLongPtr(form->Handle(), win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&OuterProc)));
  widthsWhileChanging.clear();
  form->SetBounds(100, 50, 100, 60);
  form->SetBounds(100, 50, 300, 60);
  win::SetWindowLongPtr(form->Handle(), win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(innerProc));
  ASSERT_EQ(widthsWhileChanging.size(), 2u);
  EXPECT_EQ(widthsWhileChanging[0], 132);  // already the smaller shadow
  EXPECT_EQ(widthsWhileChanging[1], 132);  // still the old one
  EXPECT_EQ(shadow->Picture().Width(), 332);
  EXPECT_EQ(ShadowRect().right - ShadowRect().left, 332);
}

TEST_F(FormShadowFixture, AFormWithARoundedRegionGetsAShadowAlongItsOutline) {
  win::SetWindowRgn(form->Handle(), win::CreateRoundRectRgn(0, 0, 240, 120, 20, 20), win::TRUE);
  form->SetBounds(100, 50, 240, 120);  // the next build reads the region
  const vcl::Surface& p = shadow->Picture();
  ASSERT_EQ(p.Width(), 272);
  EXPECT_EQ(p.Argb(16 + 120, 16 + 60), 0u);  // inside the region: clear
  EXPECT_GT(p.Argb(16, 16) >> 24, 0u);       // the cut corner shows shadow
  EXPECT_EQ(p.Argb(16, 16) & 0xFFFFFF, 0u);   // black, premultiplied
  EXPECT_EQ(p.Argb(0, 0) >> 24, 0u);          // fading out to nothing
  Wait(250);
  EXPECT_EQ(p.Argb(16 + 120, 16 + 60), 0u);  // the form's image leaves the region's inside clear
}

TEST_F(FormShadowFixture, MovesKeepThePicture) {
  Wait(250);  // the form's image is in
  form->SetBounds(300, 200, 200, 120);
  EXPECT_EQ(ShadowRect().left, 284);
  EXPECT_EQ(ShadowRect().top, 184);
  EXPECT_EQ(shadow->Picture().Width(), 232);
  EXPECT_EQ(shadow->Picture().Argb(16 + 100, 16 + 60), 0xFFFF0000u);  // not rebuilt
}

TEST_F(FormShadowFixture, HidesAndShowsWithTheForm) {
  form->Hide();
  EXPECT_FALSE(shadow->ShadowShowing());
  form->Show();
  EXPECT_TRUE(shadow->ShadowShowing());
  win::SendMessage(form->Handle(), win::WM_SIZE, win::SIZE_MINIMIZED, 0);
  EXPECT_FALSE(shadow->ShadowShowing());
  win::SendMessage(form->Handle(), win::WM_SIZE, win::SIZE_RESTORED, 0);
  EXPECT_TRUE(shadow->ShadowShowing());
  shadow->SetShadowVisible(false);
  EXPECT_FALSE(shadow->ShadowShowing());
}

TEST_F(FormShadowFixture, ActivationAndCursorMessagesPutTheShadowBackBehindTheForm) {
  for (win::UINT msg : {win::WM_ACTIVATE, win::WM_SETCURSOR}) {
    // Something put the shadow elsewhere in the window order.
    win::SetWindowPos(shadow->Handle(), win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
    ASSERT_NE(win::GetWindow(form->Handle(), win::GW_HWNDNEXT), shadow->Handle());
    win::SendMessage(form->Handle(), msg, 0, 0);
    EXPECT_EQ(win::GetWindow(form->Handle(), win::GW_HWNDNEXT), shadow->Handle()) << msg;
  }
}

TEST_F(FormShadowFixture, OwnerWindowOwnsBothTheShadowAndTheForm) {
  std::unique_ptr<vcl::TForm, vcl::Freer> main(vcl::Create<vcl::TForm>(nullptr));
  shadow->SetOwnerWindow(main->Handle());
  EXPECT_EQ(win::GetWindow(shadow->Handle(), win::GW_OWNER), main->Handle());
  EXPECT_EQ(win::GetWindow(form->Handle(), win::GW_OWNER), main->Handle());
}

TEST_F(FormShadowFixture, ExceptionsInTheHookAreLoggedAndSwallowedOthersPassOn) {
  std::vector<std::string> logged;
  win::SetDebugOutputSink([&](const std::string& line) { logged.push_back(line); });
  constexpr win::UINT kFails = win::WM_USER + 7, kBreaks = win::WM_USER + 8;
  form->SetMessageHandler(kFails, [](vcl::TMessage&) { throw rtl::Exception("paint failed"); });
  form->SetMessageHandler(kBreaks, [](vcl::TMessage&) { throw std::logic_error("broken"); });
  EXPECT_NO_THROW(win::SendMessage(form->Handle(), kFails, 0, 0));
  EXPECT_EQ(logged, (std::vector<std::string>{"paint failed"}));
  EXPECT_THROW(win::SendMessage(form->Handle(), kBreaks, 0, 0), std::logic_error);
}

TEST_F(FormShadowFixture, PictureFadesOutwardAndIsPremultiplied) {
  const vcl::Surface& p = shadow->Picture();
  // Blurred black-to-white edge: alpha rises towards the form and the outermost pixel is fully clear.
  uint8_t outer = p.Argb(0, 80) >> 24, mid = p.Argb(12, 80) >> 24, inner = p.Argb(15, 80) >> 24;
  EXPECT_EQ(outer, 0);
  EXPECT_LT(outer, mid);
  EXPECT_LE(mid, inner);
  // Black shadow colour: premultiplied channels are all 0 whatever the alpha.
  EXPECT_EQ(p.Argb(15, 80) & 0xFFFFFF, 0u);
}

TEST_F(FormShadowFixture, FreeingTheShadowFirstGivesTheFormItsProcedureBack) {
  win::LONG_PTR hooked = win::GetWindowLongPtr(form->Handle(), win::GWLP_WNDPROC);
  shadow->Free();
  win::LONG_PTR restored = win::GetWindowLongPtr(form->Handle(), win::GWLP_WNDPROC);
  EXPECT_NE(hooked, restored);
  form->SetBounds(0, 0, 50, 50);  // the form keeps working
  EXPECT_EQ(form->Width(), 50);
}

TEST_F(FormShadowFixture, AFormWithAParentControlGetsNoShadow) {
  std::unique_ptr<vcl::TForm, vcl::Freer> host(vcl::Create<vcl::TForm>(nullptr));
  form->SetParent(host.get());
  form->SetBounds(0, 0, 80, 40);
  EXPECT_EQ(shadow->Picture().Width(), 232);  // not rebuilt for the embedded form
  form->SetParent(nullptr);
}

TEST(FormShadowLifetimeTest, FreeingTheFormFirstDetachesTheShadow) {
  rtl::VirtualClock clock;
  rtl::ScopedClock scoped(clock);
  vcl::driver::TestDriver driver;
  std::unique_ptr<TFormShadow, vcl::Freer> shadow(vcl::Create<TFormShadow>(nullptr));
  vcl::TForm* form = vcl::Create<vcl::TForm>(nullptr);
  form->SetBorderStyle(vcl::bsNone);
  shadow->SetForm(form);
  form->Show();
  shadow->SetShadowVisible(true);
  EXPECT_TRUE(driver.WaitUntil([&] { return shadow->ShadowShowing(); }, 100));
  form->Free();
  EXPECT_EQ(shadow->Form(), nullptr);
  EXPECT_FALSE(shadow->ShadowShowing());
  driver.WaitUntil([] { return false; }, 6000);  // the timer runs on without a form
}

}  // namespace
}  // namespace controls
