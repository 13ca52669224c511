// The binding page and the choice of the authentication page.

#include "ostrane/identity/bind_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "controls/nuv_combo_box.h"
#include "ostrane/core/tests/identity_world.h"
#include "ostrane/identity/auth_util.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"

namespace ostrane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kDjxh;
using testing::kNsrsbh;
using testing::TheStartupHost;

// The company as the journal of service calls writes it, djxh first, then nsrsbh. The expected
// calls below compare with it literally, so it has to agree with kDjxh and kNsrsbh.
constexpr char kCompany[] = "10114401000046211548|91440101MA5CYUN8XQ";

// Drives the page through its controls and reads the outcome from three journals: the service
// calls, the messages shown and the pages the container was asked to show.
class BindTest : public ::testing::Test {
protected:
  // The company must be in the container before Open, since Init hands the page that container.
  BindTest() {
    world_.container.data->SetString("djxh", kDjxh);
    world_.container.data->SetString("nsrsbh", kNsrsbh);
  }
  // The startup host outlives a single test, so the application code that Open may have changed is
  // put back.
  ~BindTest() override { TheStartupHost().platform->appCode = "M7"; }

  // Sets the application code before the page exists, so that the page sees it at whatever moment
  // it reads it. A second call adds another page under the same owner and moves page_ to it.
  TfrmBind& Open(const std::string& appCode = "M7") {
    TheStartupHost().platform->appCode = appCode;
    page_ = vcl::Create<TfrmBind>(owner_.get());
    page_->Init(&world_.container);
    page_->Show();
    return *page_;
  }
  void Fill(const std::string& password, const std::string& name, const std::string& number) {
    driver_.Type(*page_, "edtBindMM", password);
    driver_.Type(*page_, "edtBindXM", name);
    driver_.Type(*page_, "edtBindZJHM", number);
  }
  void Bind() { driver_.Click(*page_, "btnBind"); }

  // Declared before owner_ and therefore destroyed after it: the page is gone before the container
  // it was given.
  testing::IdentityWorld world_;
  std::unique_ptr<vcl::TComponent, vcl::Freer> owner_{vcl::Create<vcl::TComponent>(nullptr)};
  TfrmBind* page_ = nullptr;
  vcl::driver::TestDriver driver_;
};

TEST_F(BindTest, EachFieldIsRequiredInItsOrder) {
  Open();
  Bind();  // every prompt still shown
  driver_.Type(*page_, "edtBindMM", "123450");
  Bind();
  // Blanks count as no name, which is why the name message is expected twice.
  driver_.Type(*page_, "edtBindXM", "  ");
  Bind();
  driver_.Type(*page_, "edtBindXM", "张三");
  Bind();
  // Four clicks give four messages, so a click reports the first missing field and stops there.
  EXPECT_THAT(world_.Shown(), ElementsAre("请输入单位密码", "请输入姓名", "请输入姓名", "请输入证件号码"));
  EXPECT_THAT(world_.kjywr.calls, IsEmpty());
}

TEST_F(BindTest, BindsWithTheDocumentButNeverSendsTheName) {
  Open();
  EXPECT_EQ(page_->edtBindNsrsbh->Text(), kNsrsbh);
  EXPECT_EQ(page_->cbbZjlx->Items().Count(), 15);
  EXPECT_EQ(page_->cbbZjlx->Text(), "居民身份证");
  // The blanks around the password and the number must be gone in the expected calls.
  Fill(" 123450 ", "张三", " 44010119800101001X ");
  // This choice is what becomes 208 in the syncBind call; the page starts on another kind.
  driver_.Pick(*page_, "cbbZjlx", "外国护照");
  vcl::RenderToPng(*page_, M7_BIN_DIR "/identity_bind.png");
  Bind();
  // The unit password is proven first, and the binding follows with the document kind and number.
  EXPECT_THAT(world_.kjywr.calls, ElementsAre(std::string("loginSBPwd|") + kCompany + "|123450",
                                              std::string("syncBind|") + kCompany + "|208|44010119800101001X"));
  // The exact list already excludes the name. The loop states the rule by itself, so it still
  // holds if the expected strings are edited.
  for (const std::string& call : world_.kjywr.calls) EXPECT_EQ(call.find("张三"), std::string::npos);
  EXPECT_THAT(world_.Shown(), ElementsAre("绑定成功。"));
  EXPECT_THAT(world_.container.shown, ElementsAre("ostrane_realname_login"));
}

TEST_F(BindTest, AWrongUnitPasswordStopsBeforeTheBinding) {
  world_.kjywr.script.unitPasswordError = "申报密码错误";
  Open();
  Fill("000000", "张三", "44010119800101001X");
  Bind();
  // A single entry: syncBind was not reached, although every field was filled.
  EXPECT_THAT(world_.kjywr.calls, ElementsAre(std::string("loginSBPwd|") + kCompany + "|000000"));
  EXPECT_THAT(world_.Shown(), ElementsAre("申报密码错误"));
  EXPECT_THAT(world_.container.shown, IsEmpty());
}

TEST_F(BindTest, ARefusedBindingShowsTheServiceErrorAndStays) {
  world_.kjywr.script.bindError = "证件信息不符";
  Open();
  Fill("123450", "张三", "44010119800101001X");
  Bind();
  EXPECT_THAT(world_.Shown(), ElementsAre("证件信息不符"));
  EXPECT_THAT(world_.container.shown, IsEmpty());
}

TEST_F(BindTest, TheHintFollowsTheApplicationAndCancelReturns) {
  // The code is given in lower case on purpose: "m7" must still lead to the hint about the unit
  // number.
  Open("m7");
  // rfind with position 0 tests for a prefix; the rest of the caption is left open.
  EXPECT_EQ(page_->lblHint->Caption().rfind("初始单位密码为任一单位编号后6位。", 0), 0u);
  driver_.Click(*page_, "btnCancel");
  EXPECT_THAT(world_.container.shown, ElementsAre("ostrane_realname_login"));
  Open("M8");
  EXPECT_EQ(page_->lblHint->Caption().rfind("初始单位密码为纳税人识别号后6位，", 0), 0u);
}

TEST_F(BindTest, TheUnitPasswordIsAPasswordFieldWithAnEye) {
  Open();
  vcl::TQuilonEditEx& password = *page_->edtBindMM;
  // With the focus elsewhere the empty field holds its prompt as text, and the prompt has to be
  // readable, hence no password character.
  driver_.Focus(*page_->edtBindXM);
  EXPECT_EQ(password.Text(), kUnitPasswordPrompt);
  EXPECT_EQ(password.PasswordChar(), "");
  driver_.Type(*page_, "edtBindMM", "123450");
  // In the Wingdings font the letter "l" is drawn as a round bullet.
  EXPECT_EQ(password.PasswordChar(), "l");
  driver_.Click(*page_, "imgBindMMEye");
  EXPECT_EQ(password.PasswordChar(), "");
  driver_.Click(*page_, "imgBindMMEye");
  EXPECT_EQ(password.PasswordChar(), "l");
}

TEST(AuthUtilTest, ChoosesThePageByCaptchaModeAndVerifiedIdentity) {
  struct Case {
    const char* name;
    // In captcha mode hasPassword decides and kxyz is not looked at, as the first row shows with
    // everything true. Without captcha mode, kxyz makes realName decide. With neither, the
    // password page comes up even though realName is true.
    bool captchaReg, hasPassword, kxyz, realName;
    std::string error;
    bool result;
    std::vector<std::string> shown;
    std::vector<std::string> warnings;
  } cases[] = {
      {"captcha, password", true, true, true, true, "", true, {"ostrane_check_pwd"}, {}},
      {"captcha, none", true, false, false, false, "", true, {"ostrane_captcha"}, {}},
      {"captcha, failed", true, false, false, false, "超时", false, {}, {"接口调用失败：超时"}},
      {"kxyz, real name", false, false, true, true, "", true, {"ostrane_realname_login"}, {}},
      {"kxyz, password", false, false, true, false, "", true, {"ostrane_check_pwd"}, {}},
      {"kxyz, failed", false, false, true, false, "拒绝", false, {}, {"拒绝"}},
      {"neither", false, false, false, true, "", true, {"ostrane_check_pwd"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row, so pages and warnings of one case don't add up with those of the
    // next.
    testing::IdentityWorld world;
    world.kjywr.script.captchaReg = c.captchaReg;
    world.kjywr.script.hasDeclarationPassword = c.hasPassword;
    world.kjywr.script.realNameRequired = c.realName;
    world.kjywr.script.questionError = c.error;
    world.syspzxx.kxyzEnabled = c.kxyz;
    EXPECT_EQ(TAuthUtil::ChoosePage(kDjxh, kNsrsbh, world.container), c.result);
    EXPECT_EQ(world.container.shown, c.shown);
    EXPECT_EQ(world.Shown(host::MessageKind::Warning), c.warnings);
  }
}

}  // namespace
}  // namespace ostrane
