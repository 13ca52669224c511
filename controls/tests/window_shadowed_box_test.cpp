// A shadowed notice shown modally right after another box closed (as the PDF reader hint follows 打印成功):
// on the screen, in front, with the input focus, answered by a click; once it is gone, a click on the
// client reaches the client. Bare and under openbox, driven by XTest.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include "controls/form_shadow.h"
#include "vcl/controls/button.h"
#include "vcl/kernel/application.h"

namespace controls {
namespace {

using vcl::display::testing::DesktopFixture;

class ShadowedBoxTest : public DesktopFixture {
protected:
  void TearDown() override {
    vcl::SetModalHook(nullptr);
    vcl::Application->SetMainForm(nullptr);
    DesktopFixture::TearDown();
  }

  // A borderless modal box with one button that answers it; shadowed as the kit's dialogs are.
  vcl::TForm& MakeBox(const std::string& title, bool shadowed) {
    vcl::TForm& box = MakeForm(0, 0, 380, 150, title);
    box.SetBorderStyle(vcl::bsNone);
    box.SetPosition(vcl::poMainFormCenter);
    auto* ok = Place<vcl::TButton>(box, 146, 100, 88, 30, "确定");
    ok->SetModalResult(vcl::mrOk);
    if (shadowed) {
      auto* shadow = vcl::Create<TFormShadow>(&box);
      shadow->SetForm(&box);
      box.OnShow = [shadow](vcl::TObject*) {
        shadow->SetShadowVisible(true);
        shadow->SetOwnerWindow(vcl::Application->MainForm()->Handle());
      };
    }
    return box;
  }

  // Shows the box modally; the person sees it in front, focused, and clicks its button.
  void AnswerByClick(vcl::TForm& box) {
    bool seen = false;
    vcl::SetModalHook([&](vcl::TCustomForm& shown) {
      if (&shown != &box) return;
      AwaitShown(box);
      seen = !::testing::Test::HasFatalFailure();
      ClickControl(*box.Controls(0));
    });
    EXPECT_EQ(box.ShowModal(), vcl::mrOk) << box.Text();
    EXPECT_TRUE(seen) << box.Text() << " was not on the screen with the focus";
  }
};

TEST_P(ShadowedBoxTest, ANoticeAfterABoxIsInFrontAndClicksReachTheClientWhenItIsGone) {
  vcl::TForm& client = MakeForm(40, 40, 640, 420, "客户端");
  vcl::Application->SetMainForm(&client);
  int clicks = 0;
  auto* button = Place<vcl::TButton>(client, 40, 300, 120, 32, "开具");
  button->OnClick = [&](vcl::TObject*) { ++clicks; };
  ShowAndAwait(client);

  for (int round = 0; round < 2; ++round) {
    AnswerByClick(MakeBox("提示", false));
    AnswerByClick(MakeBox("建议安装PDF阅读软件", true));
    ASSERT_TRUE(PumpUntil([&] { return HasFocus(client); })) << "the client did not get the focus back";
    ClickControl(*button);
    ASSERT_TRUE(PumpUntil([&] { return clicks == round + 1; })) << "the click after the boxes was lost";
  }
}

DESKTOP_TEST_SUITE(ShadowedBoxTest);

}  // namespace
}  // namespace controls
