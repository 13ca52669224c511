#include "controls/form_shadow.h"

#include <gtest/gtest.h>

#include <memory>

#include "win/messages.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace controls {
namespace {

class FormShadowFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBorderStyle(vcl::bsNone);
    form->SetBounds(100, 50, 200, 120);
    shadow = new TFormShadow(form.get());
    shadow->SetForm(form.get());
    form->Show();
    shadow->SetShadowVisible(true);
  }
  win::RECT ShadowRect() {
    win::RECT r{};
    win::GetWindowRect(shadow->Handle(), &r);
    return r;
  }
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

TEST_F(FormShadowFixture, FollowsMovesAndResizes) {
  form->SetBounds(300, 200, 200, 120);  // a move keeps the picture
  EXPECT_EQ(ShadowRect().left, 284);
  EXPECT_EQ(ShadowRect().top, 184);
  EXPECT_EQ(shadow->Picture().Width(), 232);
  form->SetBounds(300, 200, 100, 60);  // smaller
  EXPECT_EQ(shadow->Picture().Width(), 132);
  EXPECT_EQ(shadow->Picture().Height(), 92);
  EXPECT_EQ(ShadowRect().right - ShadowRect().left, 132);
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

TEST(FormShadowLifetimeTest, FreeingTheFormFirstDetachesTheShadow) {
  std::unique_ptr<TFormShadow, vcl::Freer> shadow(vcl::Create<TFormShadow>(nullptr));
  vcl::TForm* form = vcl::Create<vcl::TForm>(nullptr);
  form->SetBorderStyle(vcl::bsNone);
  shadow->SetForm(form);
  form->Show();
  shadow->SetShadowVisible(true);
  EXPECT_TRUE(shadow->ShadowShowing());
  form->Free();
  EXPECT_EQ(shadow->Form(), nullptr);
  EXPECT_FALSE(shadow->ShadowShowing());
}

}  // namespace
}  // namespace controls
