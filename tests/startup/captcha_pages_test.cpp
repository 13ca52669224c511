// The captcha and SMS pages of the identity check, through Carravel's real company service over the
// scripted gateway.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/add_company_helper.h"
#include "ostrane/identity/captcha_page.h"
#include "ostrane/identity/check_captcha_page.h"
#include "common/identity_page_util.h"
#include "common/stored_companies.h"
#include "controls/brel_panel.h"
#include "controls/placeholder_util.h"
#include "page_test_support.h"
#include "vcl/kernel/timer.h"
#include "rtl/base64.h"
#include "common/kjywr_entity_json.h"
#include "vcl/graphics/graphic.h"
#include "vcl/graphics/tests/jpeg_samples.h"
#include "vcl/controls/image.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"

namespace startup_test {
namespace {

using carravel::testing::ScriptedReply;
namespace result = common::http_post_result;

// Drives the captcha page and the SMS page against queued gateway replies and checks what they
// post, show, report and store. The fixture fills the flow's data before a page is made, and a
// test queues its replies before the click or DoNext that uses them up. Results are read back from
// shared places: the posted tasks, the flow's shown pages and finish count, the informed messages
// and the company service. The area and flow type are set before the SMS page is created and
// decide which tasks it posts.
constexpr char kNewDjxh[] = "10114401000046299999";
// Ends in a lower-case x after upper-case letters, so a comparison that ignores case can be told
// from one that respects it. The last six characters, the ones a user has to type, are EWCO9x.
constexpr char kNewNsrsbh[] = "91440101MA5NEWCO9x";

// A 1x1 PNG, as the gateway sends a captcha picture.
std::string PngPicture() {
  return *rtl::Base64Decode(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
}

// The picture the captcha page shows when the gateway's is unusable (120 pixels wide).
void InstallErrorPicture() {
  // The folder has to be made first, because copy_file does not create missing parents.
  // Overwriting lets a second test install the picture again; without it copy_file would fail on
  // the copy left by the first.
  const std::string errorPicture = common::SubAppFile("Images\\error.jpg");
  std::filesystem::create_directories(std::filesystem::path(errorPicture).parent_path());
  std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Images/error.jpg", errorPicture,
                             std::filesystem::copy_options::overwrite_existing);
}

std::string Item() {
  common::TKjywrEntity company;
  company.DJXH = kNewDjxh;
  company.KJYWRBM = kNewNsrsbh;
  company.KJYWRMC = "广州市新公司";
  return rtl::Base64Encode(common::KjywrEntityToJson(company).dump());
}

// Builds a JSON array with a single company. The mobile number goes into fddbryddh while cwfzryddh
// stays empty, so picking 法定代表人 finds the given number and picking 财务负责人 finds none. The arguments
// are pasted in without JSON escaping, so they must hold no quotes or backslashes.
std::string StoredCompanyRecord(const std::string& mobile, const std::string& glqr = "1") {
  return std::string(R"([{"jcxx":{"djxh":")") + kNewDjxh + R"(","jfrlx":"3","nsrsbh":")" + kNewNsrsbh +
         R"(","nsrMc":"广州市新公司","fddbryddh":")" + mobile + R"(","cwfzryddh":""},"kzxx":{"glqr":")" + glqr +
         R"("}}])";
}

class CaptchaPagesTest : public PageTest {
protected:
  CaptchaPagesTest() {
    flow_.data->SetString("djxh", kNewDjxh);
    flow_.data->SetString("nsrsbh", kNewNsrsbh);
    flow_.data->SetString("nsrmc", "广州市新公司");
    flow_.data->SetString("item", Item());
    // The service keeps a confirmed association in the settings; each test asks the gateway again.
    std::string settings;
    world_.platform->GetSettingsFile("M7", settings);
    world_.funcs->WriteSetting(settings, "glqr", kNewDjxh, "");
  }
  bool Stored(const std::string& djxh) { return ostrane::GetIKjywrService()->existsData(djxh); }
  // The SMS page after its records were loaded.
  ostrane::TfrmCheckCaptcha& SmsPage(const std::string& records) {
    // The reply is appended behind any already queued, and must be in place before the page's
    // timer asks for the records. The timer trmQYXX is switched off once the load is over;
    // returning earlier would let a test pick a receiver before the records are there.
    world_.comm->replies.push_back({.result = result::kAnsweredLater, .data = records});
    auto& page = NewPage<ostrane::TfrmCheckCaptcha>();
    driver_.WaitUntil([&] { return !page.trmQYXX->Enabled(); }, 2000);
    return page;
  }
  std::vector<std::string> Tasks() const {
    std::vector<std::string> tasks;
    for (const auto& post : world_.comm->posted) tasks.push_back(post.taskId);
    return tasks;
  }
};

TEST_F(CaptchaPagesTest, TheLastSixCharactersAreComparedWithTheirCase) {
  world_.comm->replies = {{.data = rtl::Base64Encode(PngPicture())}, {.data = "token"}};
  auto& page = NewPage<ostrane::TfrmCaptcha>();
  const std::string picture = page.CaptchaFile();
  ASSERT_TRUE(std::filesystem::exists(picture));
  EXPECT_FALSE(page.lblError->Visible());

  page.edtNsrsbh->SetText("neWCO9x");
  page.DoNext();
  page.edtNsrsbh->SetText("NEWCO9X");
  page.DoNext();
  // Both entries are wrong only in the case of one letter within the last six: eWCO9x and EWCO9X
  // against EWCO9x. Each is answered by the same message.
  EXPECT_EQ(Informed(),
            std::vector<std::string>(2, "您输入的纳税人识别号后6位有误，请核对后重新提交。"));
  page.edtNsrsbh->SetText("EWCO9x");
  page.DoNext();
  EXPECT_EQ(Informed().back(), "请输入验证码。");
  page.edtCaptcha->SetText("a1b2");
  vcl::RenderToPng(page, M7_BIN_DIR "/captcha_page.png");  // kept to be looked at
  page.DoNext();
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0139", "0140"}));
  EXPECT_EQ(flow_.shown, std::vector<std::string>{"ostrane_glqr"});
  // The page closes with a delay and its picture file goes with it, so the file can only be
  // checked once no page is open.
  driver_.WaitUntil([&] { return watch_.open.empty(); }, 1000);
  EXPECT_FALSE(std::filesystem::exists(picture));  // removed with the page
}

// The confirmation page asks the gateway about the stored company only: an accepted captcha stores it
// first, and a company that cannot be stored keeps the page.
TEST_F(CaptchaPagesTest, AnAcceptedCaptchaStoresTheCompanyBeforeTheConfirmation) {
  // The unusable item has to come first: once the second row has stored the company,
  // Stored(kNewDjxh) stays true and the expectation of false could no longer hold.
  struct Case {
    std::string item;
    bool stored;
    std::vector<std::string> shown;
    std::vector<std::string> informed;
  } cases[] = {
      {"no company", false, {}, {"添加企业失败"}},
      {Item(), true, {"ostrane_glqr"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    flow_.shown.clear();
    world_.ui->ClearJournal();
    flow_.data->SetString("item", c.item);
    world_.comm->replies = {{.data = rtl::Base64Encode(PngPicture())}, {.data = "token"}};
    auto& page = NewPage<ostrane::TfrmCaptcha>();
    page.edtNsrsbh->SetText("EWCO9x");
    page.edtCaptcha->SetText("a1b2");
    page.DoNext();
    EXPECT_EQ(Stored(kNewDjxh), c.stored);
    EXPECT_EQ(flow_.shown, c.shown);
    EXPECT_EQ(Informed(), c.informed);
    page.Close();
  }
}

TEST_F(CaptchaPagesTest, ACaptchaThatIsNoPictureShowsTheErrorPicture) {
  InstallErrorPicture();
  // Valid Base64 around bytes that are HTML, so decoding succeeds and it is the picture check that
  // has to refuse the reply.
  world_.comm->replies = {{.data = rtl::Base64Encode("<html>no picture</html>")}};
  auto& page = NewPage<ostrane::TfrmCaptcha>();
  EXPECT_TRUE(page.lblError->Visible());
  ASSERT_NE(page.imgCaptcha->Picture().Graphic(), nullptr);
  EXPECT_EQ(page.imgCaptcha->Picture().Graphic()->Width(), 120);
  vcl::RenderToPng(page, M7_BIN_DIR "/captcha_page_error.png");
  EXPECT_TRUE(page.lblRefresh->Enabled());
  // A second way to fail: the gateway reports FAIL and sends no data. After the refresh the page
  // has no captcha file at all, so CaptchaFile() gives an empty path.
  world_.comm->replies = {{.type = "FAIL"}};
  driver_.Click(page, "lblRefresh");
  EXPECT_TRUE(page.lblError->Visible());
  EXPECT_EQ(page.CaptchaFile(), "");
}

TEST_F(CaptchaPagesTest, ACaptchaPictureLargerThanACaptchaShowsTheErrorPicture) {
  InstallErrorPicture();
  // A whole, valid picture of 1024 x 512: a general picture, but past what a captcha may be.
  world_.comm->replies = {{.data = rtl::Base64Encode(vcl::testing::GreyJpeg(1024, 512))}};
  auto& page = NewPage<ostrane::TfrmCaptcha>();
  EXPECT_TRUE(page.lblError->Visible());
  ASSERT_NE(page.imgCaptcha->Picture().Graphic(), nullptr);
  EXPECT_EQ(page.imgCaptcha->Picture().Graphic()->Width(), 120);
}

TEST_F(CaptchaPagesTest, Area63RegistrationStoresTheCompanyOnce) {
  world_.platform->area = "63";
  auto& page = SmsPage(StoredCompanyRecord("13912345678"));
  EXPECT_FALSE(page.pnlSBMM->Visible());
  EXPECT_FALSE(page.btnHQYZM->Enabled());
  page.DoNext();
  EXPECT_EQ(Informed().back(), "请先获取短信验证码。");

  driver_.Pick(page, "cbbDXJSR", "法定代表人");
  // The number is shown masked: 13912345678 keeps its first three and last four digits, and the
  // middle four become asterisks.
  EXPECT_EQ(page.edtPhoneNum->Text(), "139****5678");
  world_.comm->replies = {{.result = result::kAnsweredLater, .data = R"({"smsId":"S63"})"}};
  driver_.Click(page, "btnHQYZM");
  EXPECT_FALSE(page.btnHQYZM->Enabled());
  EXPECT_FALSE(page.cbbDXJSR->Enabled());

  page.edtYZM->SetText("123456");
  // The code, then the company refresh and the association question.
  world_.comm->replies = {{.data = R"({"checkResult":"0","token":"T"})"},
                          {.result = result::kAnsweredLater, .data = StoredCompanyRecord("13912345678")},
                          {.result = result::kAnsweredLater, .data = StoredCompanyRecord("13912345678")}};
  page.DoNext();
  // Loading the records gives the first 0041, the request for the code 0092 and its check 0093.
  // The last two 0041 are the company refresh and the association question, which get the same
  // record as reply. Counting from zero, posted[2] is therefore the check, and it must carry the
  // S63 handed out with the code.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0041", "0092", "0093", "0041", "0041"}));
  EXPECT_NE(world_.comm->posted[2].body.find("S63"), std::string::npos);
  EXPECT_TRUE(Stored(kNewDjxh));
  EXPECT_EQ(flow_.finished, 1);
  EXPECT_EQ(Flow("ModalResult"), "1");
  EXPECT_EQ(Flow("glqr"), "1");
}

TEST_F(CaptchaPagesTest, Area65RegistrationStoresTheCompanyWithoutSettingAPassword) {
  world_.platform->area = "65";
  auto& page = SmsPage(StoredCompanyRecord("13912345678"));
  driver_.Pick(page, "cbbDXJSR", "法定代表人");
  world_.comm->replies = {{.result = result::kAnsweredLater, .data = R"({"smsId":"S65"})"}};
  driver_.Click(page, "btnHQYZM");
  page.edtYZM->SetText("654321");
  world_.comm->replies = {{.data = R"({"checkResult":"0"})"},
                          {.result = result::kAnsweredLater, .data = StoredCompanyRecord("13912345678")},
                          {.result = result::kAnsweredLater, .data = StoredCompanyRecord("13912345678")}};
  page.DoNext();
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0041", "0184", "0185", "0041", "0041"}));  // no password set
  EXPECT_TRUE(Stored(kNewDjxh));
  EXPECT_EQ(flow_.finished, 1);
}

TEST_F(CaptchaPagesTest, ReceiversWithoutAMobileNumberAreRefused) {
  world_.platform->area = "63";
  // Two different refusals: 0201234567 is a number but no mobile one, while the second receiver's
  // field is empty. Afterwards the number box is empty and no code can be requested.
  auto& page = SmsPage(StoredCompanyRecord("0201234567"));
  driver_.Pick(page, "cbbDXJSR", "法定代表人");
  EXPECT_EQ(Informed().back(), "联系电话非移动电话，不支持获取短信");
  driver_.Pick(page, "cbbDXJSR", "财务负责人");
  EXPECT_EQ(Informed().back(), "未查询到手机号码，请尝试更换验证码发送对象");
  EXPECT_FALSE(page.btnHQYZM->Enabled());
  EXPECT_EQ(page.edtPhoneNum->Text(), "");
}

TEST_F(CaptchaPagesTest, ALoginFlowOfArea65ResetsThePasswordOnlyAfterTheCode) {
  world_.platform->area = "65";
  flow_.data->SetString("flow_type", "login");
  auto& page = SmsPage(StoredCompanyRecord("13912345678"));
  EXPECT_TRUE(page.pnlSBMM->Visible());
  driver_.Pick(page, "cbbDXJSR", "法定代表人");
  world_.comm->replies = {{.result = result::kAnsweredLater, .data = R"({"smsId":"S65"})"}};
  driver_.Click(page, "btnHQYZM");
  page.edtYZM->SetText("654321");
  page.DoNext();
  EXPECT_EQ(Informed().back(), "请输入申报密码。");
  page.edtPassword->SetText("abc");
  page.DoNext();
  EXPECT_EQ(Informed().back(), "密码8-20位，由字母、数字和符号中的至少两种组成。");
  page.edtPassword->SetText("Neu2026pw");
  vcl::RenderToPng(page, M7_BIN_DIR "/sms_check_login.png");
  // A checkResult of 1 refuses the code: the page shows the gateway's own message and goes no
  // further, so the password is not sent yet and the same page can be tried again.
  world_.comm->replies = {{.data = R"({"checkResult":"1","message":"验证码错误"})"}};
  page.DoNext();
  EXPECT_EQ(Informed().back(), "验证码错误");
  world_.comm->replies = {{.data = R"({"checkResult":"0"})"}, {.result = result::kAnsweredLater}};
  page.DoNext();
  // 0185 appears twice, for the refused and the accepted code, but 0142 once and last: the
  // password is changed only after an accepted check.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0041", "0184", "0185", "0185", "0142"}));
  EXPECT_EQ(world_.comm->posted.back().body.find("Neu2026pw"), std::string::npos);  // only its digest
  EXPECT_EQ(flow_.shown, std::vector<std::string>{"ostrane_check_pwd"});
  EXPECT_EQ(Informed().back(), "密码修改成功，请使用新密码登录！");
}

TEST_F(CaptchaPagesTest, ALoginFlowOfArea63ReturnsToThePasswordCheckAfterTheCode) {
  world_.platform->area = "63";
  flow_.data->SetString("flow_type", "login");
  auto& page = SmsPage(StoredCompanyRecord("13912345678"));
  driver_.Pick(page, "cbbDXJSR", "财务负责人");
  EXPECT_EQ(Informed().back(), "未查询到手机号码，请尝试更换验证码发送对象");
  driver_.Pick(page, "cbbDXJSR", "法定代表人");
  world_.comm->replies = {{.result = result::kAnsweredLater, .data = R"({"smsId":"S63"})"}};
  driver_.Click(page, "btnHQYZM");
  page.edtYZM->SetText("123456");
  page.edtPassword->SetText("Neu2026pw");
  world_.comm->replies = {{.data = R"({"checkResult":"0","token":"T"})"}};
  page.DoNext();
  // Area 65 needs 0185 and then 0142 for the same job; here a single 0094 does both, so one reply
  // is enough.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0041", "0092", "0094"}));  // the code with the new password
  EXPECT_EQ(flow_.shown, std::vector<std::string>{"ostrane_check_pwd"});
  EXPECT_EQ(flow_.finished, 0);
  EXPECT_FALSE(Stored(kNewDjxh));
}

// The eye shows and hides the typed password; each toggle is traced as a routine in the host's log.
TEST_F(CaptchaPagesTest, TheEyeTogglesTheNewPasswordAndTracesTheToggle) {
  world_.platform->area = "63";
  flow_.data->SetString("flow_type", "login");
  auto& page = SmsPage(StoredCompanyRecord("13912345678"));
  page.edtPassword->SetFocus();
  page.edtPassword->SetText("Neu2026pw");
  // Puts the box into its masked state by hand, in which the mask character is l; the first click
  // is then known to uncover the text and the second to cover it.
  controls::UsePasswordFontEx(*page.edtPassword);
  world_.library->debugger->lines.clear();
  driver_.Click(page, "imgSBMMMMTail");
  EXPECT_EQ(page.edtPassword->PasswordChar(), "");
  driver_.Click(page, "imgSBMMMMTail");
  EXPECT_EQ(page.edtPassword->PasswordChar(), "l");
  std::vector<std::string> traced;
  for (const auto& line : world_.library->debugger->lines) {
    if (line.text == "TfrmCheckCaptcha.imgSBMMMMTailClick") traced.push_back(line.kind);
  }
  EXPECT_EQ(traced, (std::vector<std::string>{"Enter", "Leave", "Enter", "Leave"}));
}

TEST_F(CaptchaPagesTest, OtherAreasNeitherSendNorCheck) {
  world_.platform->area = "4401";
  auto& page = SmsPage(StoredCompanyRecord("13912345678"));
  driver_.Pick(page, "cbbDXJSR", "法定代表人");
  driver_.Click(page, "btnHQYZM");
  page.edtYZM->SetText("123456");
  page.DoNext();
  // For area 4401 the button and DoNext post nothing, so the only task is the loading of the
  // records.
  EXPECT_EQ(Tasks(), std::vector<std::string>{"0041"});
  EXPECT_FALSE(Stored(kNewDjxh));
}

}  // namespace
}  // namespace startup_test
