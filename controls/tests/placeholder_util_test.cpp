#include "controls/placeholder_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/kit_colors.h"
#include "controls/tests/ink.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"

namespace controls {
namespace {

constexpr vcl::TColor kDark = 3355443;
constexpr vcl::TColor kGrey = 10066329;
const std::string kPrompt = "Name or ID number";

class PlaceholderFixture : public ::testing::Test {
protected:
  void SetUp() override { form.reset(vcl::Create<vcl::TForm>(nullptr)); }

  // Named as on a form, which shows the name as text: the text is cleared afterwards.
  TNuvEdit* MakeEdit(const std::string& name) {
    auto* edit = new TNuvEdit(form.get());
    edit->SetName(name);
    edit->SetText("");
    edit->OnChange = [this](vcl::TObject*) { ++changes; };
    return edit;
  }

  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  int changes = 0;
};

TEST_F(PlaceholderFixture, EnteringEmptiesAPlaceholderAndLeavingPutsItBackIntoAnEmptyBox) {
  struct Case {
    std::string before;
    std::string after;
    vcl::TColor color;
  };
  const Case cases[] = {
      {kPrompt, "", kDark},                      // entering a box that shows the prompt
      {"  name OR id NUMBER ", "", kDark},       // typed by the user, any case and blanks around
      {"", kPrompt, kGrey},                      // leaving an empty box
      {"   ", kPrompt, kGrey},                   // blanks count as empty
      {"Zhang San", "Zhang San", vcl::clBlue},   // anything else is left alone
  };
  for (const Case& c : cases) {
    TNuvEdit* edit = MakeEdit("edtName");
    edit->SetText(c.before);
    edit->Font().SetColor(vcl::clBlue);
    changes = 0;
    SwitchPlaceholder(edit, kPrompt);
    EXPECT_EQ(edit->Text(), c.after) << c.before;
    EXPECT_EQ(edit->Font().Color(), c.color) << c.before;
    EXPECT_EQ(changes, 0) << c.before;  // the switch is no change of the user's
    edit->SetText("x");
    EXPECT_EQ(changes, 1) << "the change handler is back";
    edit->Free();
  }
}

// The switch cannot tell entering from leaving: called twice in a row, the second call undoes the first.
TEST_F(PlaceholderFixture, SwitchingTwiceInARowTogglesBack) {
  TNuvEdit* edit = MakeEdit("edtName");
  edit->SetText(kPrompt);
  SwitchPlaceholder(edit, kPrompt);
  EXPECT_EQ(edit->Text(), "");
  SwitchPlaceholder(edit, kPrompt);
  EXPECT_EQ(edit->Text(), kPrompt);
  EXPECT_EQ(edit->Font().Color(), kGrey);
  SwitchPlaceholder(edit, kPrompt);
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(edit->Font().Color(), kDark);
}

// The box draws by its own colour rule, not the font colour the switch sets: the placeholder must still
// come out in the prompt grey of the date edits and combo boxes, and typed text dark.
TEST_F(PlaceholderFixture, TheBoxDrawsItsPlaceholderInThePromptGreyAndTypedTextDark) {
  form->SetBounds(0, 0, 300, 80);
  TNuvEdit* edit = MakeEdit("edtName");
  edit->SetParent(form.get());
  edit->SetBounds(10, 10, 240, 32);
  const vcl::TRect area{18, 12, 240, 40};
  SwitchPlaceholder(edit, "请输入姓名/证件号码");  // leaving the empty box
  vcl::Surface prompt = vcl::RenderToSurface(*form);
  EXPECT_TRUE(HasTextInk(prompt, area, kPromptTextColor, vcl::clWhite));
  EXPECT_FALSE(HasInk(prompt, area, kEditTextColor, 24));
  SwitchPlaceholder(edit, "请输入姓名/证件号码");  // entering it
  edit->SetText("张三");
  vcl::Surface typed = vcl::RenderToSurface(*form);
  EXPECT_TRUE(HasTextInk(typed, area, kEditTextColor, vcl::clWhite));
}

TEST_F(PlaceholderFixture, PasswordBoxesByCaseSensitiveName) {
  struct Case {
    std::string name;
    bool password;
  };
  const Case cases[] = {{"edtPassword", true}, {"PasswordAgain", true}, {"edtpassword", false}, {"edtPASSWORD", false}};
  for (const Case& c : cases) {
    TNuvEdit* edit = MakeEdit(c.name);
    edit->SetText(kPrompt);
    SwitchPlaceholder(edit, kPrompt);  // entering: typed text as bullets
    EXPECT_EQ(edit->Font().Name(), c.password ? "Wingdings" : "微软雅黑") << c.name;
    EXPECT_EQ(edit->Font().Charset(), c.password ? 2 : 134) << c.name;
    EXPECT_EQ(edit->PasswordChar(), c.password ? "l" : "") << c.name;
    SwitchPlaceholder(edit, kPrompt);  // leaving empty: the prompt readable
    EXPECT_EQ(edit->Text(), kPrompt) << c.name;
    EXPECT_EQ(edit->Font().Name(), "微软雅黑") << c.name;
    EXPECT_EQ(edit->Font().Charset(), 134) << c.name;
    EXPECT_EQ(edit->PasswordChar(), "") << c.name;
    edit->Free();
  }
}

TEST_F(PlaceholderFixture, FontSwitchesLeaveAFontThatIsAlreadyThere) {
  TNuvEdit* edit = MakeEdit("edtPassword");
  edit->Font().SetName("Wingdings");
  edit->Font().SetCharset(0);
  UsePasswordFont(*edit);
  EXPECT_EQ(edit->Font().Charset(), 0);
  EXPECT_EQ(edit->PasswordChar(), "");
  edit->Font().SetName("微软雅黑");
  edit->SetPasswordChar("*");
  UseNormalFont(*edit);
  EXPECT_EQ(edit->PasswordChar(), "*");
  edit->Font().SetName("Arial");
  UseNormalFont(*edit);
  EXPECT_EQ(edit->Font().Name(), "微软雅黑");
  EXPECT_EQ(edit->PasswordChar(), "");
}

TEST_F(PlaceholderFixture, NothingForAMissingEditOrAnEmptyPlaceholder) {
  SwitchPlaceholder(nullptr, kPrompt);
  SwitchPlaceholderEx(nullptr, kPrompt);
  TNuvEdit* edit = MakeEdit("edtName");
  SwitchPlaceholder(edit, "");
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(edit->Font().Color(), kDark);
}

TEST_F(PlaceholderFixture, QuilonEditSuspendsItsOwnChangeEvent) {
  auto* edit = new vcl::TQuilonEditEx(form.get());
  edit->SetName("txtPassword");
  edit->SetText("");
  edit->OnChange = [this](vcl::TObject*) { ++changes; };
  SwitchPlaceholderEx(edit, kPrompt);
  EXPECT_EQ(edit->Text(), kPrompt);
  EXPECT_EQ(edit->Font().Color(), kGrey);
  SwitchPlaceholderEx(edit, kPrompt);
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(edit->Font().Name(), "Wingdings");
  EXPECT_EQ(edit->PasswordChar(), "l");
  EXPECT_EQ(changes, 0);
  edit->SetText("secret");
  EXPECT_EQ(changes, 1);
  UseNormalFontEx(*edit);
  EXPECT_EQ(edit->Font().Name(), "微软雅黑");
  UsePasswordFontEx(*edit);
  EXPECT_EQ(edit->Font().Charset(), 2);
}

}  // namespace
}  // namespace controls
