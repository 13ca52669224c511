// The login hint box: its text split around a web link, the link opening only web addresses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "login_world.h"
#include "dialogs/login_hint.h"
#include "vcl/controls/label.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"
#include "win/shell.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;

class LoginHintTest : public ::testing::Test {
protected:
  LoginHintTest() {
    // Building the world points the layout library at resources/forms, which has to happen before
    // a test creates a form.
    LoginWorld::Instance();
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened.push_back(request.verb + " " + request.target + " [" + request.parameters + "]");
      return true;
    });
  }
  ~LoginHintTest() override { win::SetShellOpener(nullptr); }

  // Reads the captions in child order. The cast to a reference throws std::bad_cast if a child is
  // not a label, so an unexpected control fails the test instead of being skipped.
  static std::vector<std::string> Captions(vcl::TWinControl& panel) {
    std::vector<std::string> captions;
    for (int i = 0; i < panel.ControlCount(); ++i) {
      captions.push_back(dynamic_cast<vcl::TLabel&>(*panel.Controls(i)).Caption());
    }
    return captions;
  }

  std::vector<std::string> opened;
  vcl::driver::TestDriver driver_;
};

TEST_F(LoginHintTest, TheTextIsSplitAroundItsWebLink) {
  // The third text opens a parenthesis and never closes it: the part before it becomes a label and
  // the rest is dropped.
  struct Case {
    std::string text;
    std::vector<std::string> labels;
  } cases[] = {
      {"请前往(https://etax.example.cn/login)完成实名认证。",
       {"请前往", "(https://etax.example.cn/login)", "完成实名认证。"}},
      {"登录失败，请稍后再试。", {"登录失败，请稍后再试。"}},
      {"请前往(https://etax.example.cn完成认证", {"请前往"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<dialogs::TfrmLoginHint, vcl::Freer> form(vcl::Create<dialogs::TfrmLoginHint>(nullptr));
    dialogs::AddLinkText(c.text, *form->pnlFlow, 3355443, 11, nullptr, *form);
    EXPECT_EQ(Captions(*form->pnlFlow), c.labels) << c.text;
    // With three pieces the link is the middle child, so index 1 is the label that must carry the
    // link's underline and colour.
    if (c.labels.size() == 3) {
      auto& link = dynamic_cast<vcl::TLabel&>(*form->pnlFlow->Controls(1));
      EXPECT_TRUE(link.Font().Style().Contains(vcl::TFontStyle::fsUnderline));
      EXPECT_EQ(link.Font().Color(), 15598674);
    }
  }
}

TEST_F(LoginHintTest, TheLinkOpensTheAddressWithoutItsParentheses) {
  // The answer is queued first because ShowLoginHint returns only after its dialog closes. Escape
  // closes it once the link was clicked.
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& hint = static_cast<dialogs::TfrmLoginHint&>(dialog);
    EXPECT_EQ(hint.Caption(), "提示");
    driver_.Click(*hint.pnlFlow->Controls(1));
    driver_.PressKey(dialog, win::VK_ESCAPE);
  });
  dialogs::ShowLoginHint("请前往(https://etax.example.cn/login?a=1&b=2)完成实名认证。");
  EXPECT_THAT(opened, ElementsAre("open https://etax.example.cn/login?a=1&b=2 []"));
}

TEST_F(LoginHintTest, OnlyWebAddressesAreOpened) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "httpx://a"}) {
    EXPECT_FALSE(dialogs::OpenWebAddress(address, 0)) << address;
  }
  // The scheme is matched whatever its case, and the address is passed on as written. The list
  // below holds this one entry, so the refused addresses never reached the opener.
  EXPECT_TRUE(dialogs::OpenWebAddress("HTTP://etax.example.cn", 0));
  EXPECT_THAT(opened, ElementsAre("open HTTP://etax.example.cn []"));
}

}  // namespace
}  // namespace startup_test
