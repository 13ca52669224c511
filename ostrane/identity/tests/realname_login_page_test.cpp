// The real-name page: its input checks, the slider check, the eye of the password field, and the end of a
// proven login (stored in a registration flow, refreshed, then the confirmation page or the flow's end).

#include "ostrane/identity/realname_login_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "controls/tests/edit_frame_probe.h"
#include "ostrane/core/tests/identity_world.h"
#include "rtl/base64.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"
#include "win/shell.h"

namespace ostrane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kDjxh;
using testing::kNsrsbh;
using testing::TheStartupHost;

// The slider's caption once it has reached the end.
constexpr char kPassed[] = "验证通过";

// The company in hand as the flow hands it on.
void GiveCompany(testing::NotingContainer& container) {
  // Has to run before Init, which hands this container to the page.
  container.data->SetString("djxh", kDjxh);
  container.data->SetString("nsrsbh", kNsrsbh);
  container.data->SetString("item", rtl::Base64Encode(std::string("{\"DJXH\":\"") + kDjxh + "\"}"));
}

// Opens the page with a company in hand and a service that succeeds unless a test scripts an
// error. A test then goes the way of a user: fill the fields, drag the slider, press the button.
class RealnameLoginTest : public ::testing::Test {
protected:
  RealnameLoginTest() { GiveCompany(world_.container); }

  // Adds a new page to the owner at each call; page_ and the helpers below follow the latest one.
  TfrmRealnameLogin& Open() {
    page_ = vcl::Create<TfrmRealnameLogin>(owner_.get());
    page_->Init(&world_.container);
    page_->Show();
    return *page_;
  }
  // Types the texts as given, blanks included; trimming them is the page's part.
  void Enter(const std::string& account, const std::string& password) {
    driver_.Type(*page_, "edtAccount", account);
    driver_.Type(*page_, "edtPassword", password);
  }
  // Moves by dx pixels from where the slider stands, so a second drag starts from the result of
  // the first.
  void DragSlider(int dx) { driver_.Drag(*page_, "pnlRail.pnlSlider", dx, 0); }
  void Login() { driver_.Click(*page_, "btnStatic"); }

  // Outlives owner_ by the order of declaration, and with it the pages that were given its
  // container.
  testing::IdentityWorld world_;
  std::unique_ptr<vcl::TComponent, vcl::Freer> owner_{vcl::Create<vcl::TComponent>(nullptr)};
  TfrmRealnameLogin* page_ = nullptr;
  vcl::driver::TestDriver driver_;
};

TEST_F(RealnameLoginTest, ChecksTheFieldsAndTheSliderBeforeAnyCall) {
  Open();
  EXPECT_EQ(page_->edtAccountNsrsbh->Text(), kNsrsbh);
  // The prompts are real text in the edits, so the page must tell them from input.
  Login();  // the prompts still in the fields
  driver_.Type(*page_, "edtAccount", " 13800000000 ");
  Login();
  driver_.Type(*page_, "edtPassword", "Secret-1");
  Login();
  // One message a click, in the order account, password, slider: the slider is asked for once both
  // fields are filled.
  EXPECT_THAT(world_.Shown(), ElementsAre("请输入手机号码/用户名", "请输入个人用户密码", "请先拖动滑块验证"));
  EXPECT_THAT(world_.kjywr.calls, IsEmpty());
}

TEST_F(RealnameLoginTest, ASliderShortOfTheEndSnapsBackAndOneAtTheEndStaysPassed) {
  Open();
  // Relies on the rail being long enough that 200 pixels don't reach its end.
  DragSlider(200);
  EXPECT_EQ(page_->pnlSlider->Left(), 0);
  EXPECT_EQ(page_->pnlGreen->Width(), 0);
  EXPECT_FALSE(page_->SliderPassed());

  // The slider can travel the rail's width less its own, so this drag overshoots and the slider
  // must stop at the edge.
  DragSlider(page_->pnlRail->Width());
  vcl::RenderToPng(*page_, M7_BIN_DIR "/identity_realname_passed.png");
  EXPECT_TRUE(page_->SliderPassed());
  EXPECT_EQ(page_->pnlSlider->Left(), page_->pnlRail->Width() - page_->pnlSlider->Width());
  // The green part covers the whole rail, also beneath the slider, whereas after the short drag it
  // went back to 0.
  EXPECT_EQ(page_->pnlGreen->Width(), page_->pnlRail->Width());
  EXPECT_EQ(page_->lblRightText->Caption(), kPassed);
  EXPECT_EQ(page_->lblRightText->Font().Color(), vcl::clWhite);

  DragSlider(-200);  // no way back
  EXPECT_TRUE(page_->SliderPassed());
  EXPECT_EQ(page_->pnlSlider->Left(), page_->pnlRail->Width() - page_->pnlSlider->Width());
}

TEST_F(RealnameLoginTest, AFailedLoginKeepsTheSliderPassedUntilThePageIsShownAgain) {
  world_.kjywr.script.loginError = "用户名或密码错误";
  Open();
  Enter("13800000000", "Secret-1");
  DragSlider(page_->pnlRail->Width());
  Login();
  world_.kjywr.script.loginError.clear();
  // The script has no error any more, so this click succeeds if the passed slider was kept;
  // otherwise it would add a message asking for the drag.
  Login();  // at once, without dragging again
  EXPECT_THAT(world_.Shown(), ElementsAre("用户名或密码错误"));
  EXPECT_EQ(world_.container.finished, 1);

  // Showing the page again resets the slider and puts the prompt back in place of the account,
  // with no new Init.
  page_->Hide();
  page_->Show();
  EXPECT_FALSE(page_->SliderPassed());
  EXPECT_EQ(page_->lblRightText->Caption(), "请按住滑块，拖动到最右边");
  EXPECT_EQ(page_->edtAccount->Text(), kAccountPrompt);
}

TEST_F(RealnameLoginTest, ARegistrationStoresTheCompanyRefreshesItAndFinishes) {
  Open();
  // The blanks around both values must not reach syncAccountLogin.
  Enter(" 13800000000 ", " Secret-1 ");
  DragSlider(page_->pnlRail->Width());
  Login();
  const std::string company = std::string(kDjxh) + "|" + kNsrsbh;
  // The order matters: the association is asked about before the login, and the company is stored
  // and refreshed after it.
  EXPECT_THAT(world_.kjywr.calls, ElementsAre("IsConfirmGlgx|" + company + "|glqr",
                                              "syncAccountLogin|" + company + "|13800000000|Secret-1",
                                              std::string("addOrUpdateData|") + kDjxh, "syncCompanyInfo|" + company));
  // The answer to the association question is left in the flow's data as "1" or "0".
  EXPECT_EQ(world_.container.data->GetString("glqr", ""), "1");
  EXPECT_EQ(world_.container.data->GetString(kModalResultKey, ""), "1");
  EXPECT_EQ(world_.container.finished, 1);
  // The hint is gone again by now, so its text is looked up among those shown earlier.
  EXPECT_THAT(TheStartupHost().platform->WaitHint().shown, ::testing::Contains("单位信息更新中"));
  EXPECT_FALSE(TheStartupHost().platform->WaitHint().visible);
  EXPECT_THAT(world_.Shown(), IsEmpty());
}

TEST_F(RealnameLoginTest, AnUnconfirmedAssociationLeadsToTheConfirmationOutsideArea4403) {
  // An association not confirmed leads to the confirmation page and leaves the flow unfinished,
  // except in area 4403, where the flow ends at once. Storing depends on the flow alone:
  // "register" and an empty type store the company, "login" does not, and "LOGIN" shows that case
  // is ignored.
  struct Case {
    std::string flow, area;
    bool confirmed;
    std::vector<std::string> shown;
    int finished;
    bool stored;
  } cases[] = {
      {"register", "4401", false, {kGlqrPage}, 0, true},
      {"", "4403", false, {}, 1, true},
      {"LOGIN", "4401", true, {}, 1, false},
      {"login", "4401", false, {kGlqrPage}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flow + "/" + c.area);
    // A world of its own for each row keeps calls, pages and the finished count apart.
    testing::IdentityWorld world;
    GiveCompany(world.container);
    world.container.data->SetString(kFlowTypeKey, c.flow);
    world.kjywr.script.glqrConfirmed = c.confirmed;
    TheStartupHost().platform->area = c.area;
    TfrmRealnameLogin* page = vcl::Create<TfrmRealnameLogin>(owner_.get());
    page->Init(&world.container);
    page->Show();
    driver_.Type(*page, "edtAccount", "zhangsan");
    driver_.Type(*page, "edtPassword", "Secret-1");
    driver_.Drag(*page, "pnlRail.pnlSlider", page->pnlRail->Width(), 0);
    driver_.Click(*page, "btnStatic");
    EXPECT_EQ(world.container.shown, c.shown);
    EXPECT_EQ(world.container.finished, c.finished);
    // The answer is recorded even in area 4403, where it doesn't change the way the flow ends.
    EXPECT_EQ(world.container.data->GetString("glqr", ""), c.confirmed ? "1" : "0");
    // Looks for the storing call alone; its place among the others is covered by the registration
    // test.
    const bool stored = std::find(world.kjywr.calls.begin(), world.kjywr.calls.end(),
                                  std::string("addOrUpdateData|") + kDjxh) != world.kjywr.calls.end();
    EXPECT_EQ(stored, c.stored);
  }
}

TEST_F(RealnameLoginTest, AFailedRefreshIsReportedAndTheLoginGoesOn) {
  world_.kjywr.script.refreshError = "网络不通";
  Open();
  Enter("zhangsan", "Secret-1");
  DragSlider(page_->pnlRail->Width());
  Login();
  // The service's text follows a prefix naming the step that failed, and the proven login still
  // finishes the flow.
  EXPECT_THAT(world_.Shown(), ElementsAre("参保关联登记信息查询失败：网络不通"));
  EXPECT_EQ(world_.container.finished, 1);
  // The wait hint must also go away when the refresh fails.
  EXPECT_FALSE(TheStartupHost().platform->WaitHint().visible);
}

TEST_F(RealnameLoginTest, AFailedQuestionStopsBeforeTheLogin) {
  world_.kjywr.script.glqrError = "查询关联确认失败";
  Open();
  Enter("zhangsan", "Secret-1");
  DragSlider(page_->pnlRail->Width());
  Login();
  EXPECT_THAT(world_.Shown(), ElementsAre("查询关联确认失败"));
  // That one call is the question itself, so account and password were not sent.
  EXPECT_EQ(world_.kjywr.calls.size(), 1u);
  EXPECT_EQ(world_.container.finished, 0);
}

TEST_F(RealnameLoginTest, ThePasswordShowsAsBulletsWhileTheEyeIsClosedAndThePromptAlwaysPlain) {
  Open();
  vcl::TQuilonEditEx& password = *page_->edtPassword;
  EXPECT_EQ(password.Text(), kPersonalPasswordPrompt);
  EXPECT_EQ(password.PasswordChar(), "");
  driver_.Type(*page_, "edtPassword", "Secret-1");
  EXPECT_EQ(password.PasswordChar(), "l");
  driver_.Click(*page_, "imgAccountEditMMTail");
  // The eye stays open after a click, and the next click closes it.
  EXPECT_TRUE(page_->EyeOpen());
  EXPECT_EQ(password.PasswordChar(), "");
  driver_.Click(*page_, "imgAccountEditMMTail");
  EXPECT_EQ(password.PasswordChar(), "l");
  // Emptied and left, the prompt comes back plain, even with the eye closed.
  password.SetText("");
  // Moving the focus away is what brings the prompt back to the emptied field.
  driver_.Focus(*page_->edtAccount);
  EXPECT_EQ(password.Text(), kPersonalPasswordPrompt);
  EXPECT_EQ(password.PasswordChar(), "");
}

TEST_F(RealnameLoginTest, TheFocusedEditsFrameIsBlueAndTheOthersLightGrey) {
  Open();
  // The account field comes twice, so that a frame is also seen turning blue again after having
  // lost the focus.
  struct Case {
    vcl::TQuilonEditEx* focused;
  } cases[] = {{page_->edtAccount}, {page_->edtPassword}, {page_->edtAccount}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focused->Name());
    driver_.Focus(*c.focused);
    const vcl::Surface picture = vcl::RenderToSurface(*page_);
    // The taxpayer number's edit is never focused here, so its frame must not be blue in any
    // round.
    for (vcl::TQuilonEditEx* edit : {page_->edtAccountNsrsbh, page_->edtAccount, page_->edtPassword}) {
      const vcl::TColor frame = controls::testing::EditFrameAbove(picture, *edit);
      // White would mean that no frame was drawn at all.
      EXPECT_NE(frame, vcl::clWhite) << edit->Name();
      EXPECT_EQ(controls::testing::IsFocusBlue(frame), edit == c.focused) << edit->Name();
    }
  }
  vcl::RenderToPng(*page_, M7_BIN_DIR "/identity_realname_frames.png");
}

// The login container shows its pages without a flow (no Init): the page stays, asks nothing.
TEST_F(RealnameLoginTest, WithoutAFlowThePageAsksNothingAndStays) {
  page_ = vcl::Create<TfrmRealnameLogin>(owner_.get());
  page_->Show();
  Enter("zhangsan", "Secret-1");
  DragSlider(page_->pnlRail->Width());
  Login();
  // This link would move to the binding page, but without Init there is no container to ask for
  // it.
  driver_.Click(*page_, "lblRegiste");
  EXPECT_THAT(world_.kjywr.calls, IsEmpty());
  EXPECT_TRUE(page_->Visible());
}

// The configured addresses open in the browser by the shell, one argument each; anything but a web
// address is refused.
TEST_F(RealnameLoginTest, TheRegistrationAndPasswordLinksOpenOnlyWebAddresses) {
  std::vector<std::string> opened;
  // Replaces the shell, so no browser starts, and notes the verb, target and parameters of each
  // request. Returning true reports the address as opened.
  win::SetShellOpener([&](const win::ShellRequest& request) {
    opened.push_back(request.verb + " " + request.target + " [" + request.parameters + "]");
    return true;
  });
  Open();
  // Set after the page was opened and changed again further down: the page has to read the
  // addresses at the click and may not keep them from its start.
  world_.syspzxx.registerUrl = "https://etax.example.cn/register";
  // The "&" must arrive unchanged within the target, with nothing split off into the parameters.
  world_.syspzxx.forgotPasswordUrl = "https://etax.example.cn/reset?a=1&b=2";
  driver_.Click(*page_, "lblConvention");
  driver_.Click(*page_, "lblResetIdentityPassword");
  // One value without a scheme and one with a scheme that is not of the web; both clicks must
  // leave the list as it was.
  world_.syspzxx.registerUrl = "calc.exe";
  world_.syspzxx.forgotPasswordUrl = "file:///etc/passwd";
  driver_.Click(*page_, "lblConvention");
  driver_.Click(*page_, "lblResetIdentityPassword");
  // The opener refers to the local list, so it is taken out before the list goes.
  win::SetShellOpener({});
  EXPECT_THAT(opened, ElementsAre("open https://etax.example.cn/register []",
                                  "open https://etax.example.cn/reset?a=1&b=2 []"));
}

// The binding link, and "扫码登录" to the QR-code login (whose "账号登录" comes back here).
TEST_F(RealnameLoginTest, TheLinksMoveToTheirPages) {
  const std::pair<const char*, const char*> links[] = {{"lblRegiste", "ostrane_bind_login"},
                                                       {"imgQRCodeTip", "ostrane_qrcode_login_sh"}};
  for (const auto& [link, pageId] : links) {
    SCOPED_TRACE(link);
    // Cleared so that the expected list holds just the page of the link at hand.
    world_.container.shown.clear();
    Open();
    vcl::RenderToPng(*page_, M7_BIN_DIR "/identity_realname_page.png");  // kept to be looked at
    driver_.Click(*page_, link);
    EXPECT_THAT(world_.container.shown, ElementsAre(pageId));
  }
}

}  // namespace
}  // namespace ostrane
