/*
 * Lets the user go on only when the typed tail of the taxpayer id matches the flow's nsrsbh and
 * the gateway accepts the typed captcha code. LoadCaptcha is the one way a picture gets on screen,
 * first from FormCreate and later from each refresh click. Next checks locally before it asks the
 * gateway, then stores the company and moves on. serialNo_ goes with both the picture request and
 * the code check, and imageFile_ names the temporary file that the page must delete.
 */
#include "ostrane/identity/captcha_page.h"

#include <filesystem>

#include "common/log.h"
#include "common/user_messages.h"
#include "forms/frmCaptcha_bind.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/identity/company_login_end.h"
#include "ostrane/core/register_pages.h"
#include "common/wait_hint.h"
#include "common/identity_page_util.h"
#include "ostrane/core/prompt_edit.h"
#include "common/stored_companies.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/picture_limits.h"

namespace ostrane {

namespace {

constexpr char kNsrsbhTailPrompt[] = "请输入纳税人识别号后6位";
constexpr char kCaptchaPrompt[] = "请输入验证码";
// The gateway's captcha is a small picture; a reply claiming more is refused before it is decoded.
constexpr vcl::PictureCap kCaptchaPictureCap{int64_t{1} << 18};  // 512 x 512

// The last six characters, compared exactly (letters keep their case).
std::string LastSix(const std::string& text) { return text.size() <= 6 ? text : text.substr(text.size() - 6); }

}  // namespace

TfrmCaptcha::TfrmCaptcha(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmCaptcha(*this);
}

// The page owns the last fetched picture file, so closing it deletes that file.
TfrmCaptcha::~TfrmCaptcha() { ForgetCaptchaFile(); }

const vcl::TComponentClass& TfrmCaptcha::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCaptcha>("TfrmCaptcha", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmCaptcha::FormCreate(vcl::TObject*) { LoadCaptcha(); }

void TfrmCaptcha::Prepare() {
  info_.Caption = "安全验证";
  info_.PrevEnabled = true;
  info_.PrevVisible = true;
}

// Uses the error_code form of remove because the destructor calls this, and an exception leaving a
// destructor ends the program. The path is emptied, so a second call does nothing.
void TfrmCaptcha::ForgetCaptchaFile() {
  if (imageFile_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(imageFile_, ignored);
  imageFile_.clear();
}

void TfrmCaptcha::LoadCaptcha() {
  lblError->SetVisible(false);
  lblRefresh->SetEnabled(false);
  ForgetCaptchaFile();
  std::string file;
  bool shown = false;
  try {
    shown = GetIKjywrService()->GetCaptchaImage(serialNo_, file);
    // Kept before decoding and whatever the call returned, so a file that fails to load is still
    // deleted later.
    imageFile_ = file;
    if (shown) imgCaptcha->Picture().LoadFromFile(file, kCaptchaPictureCap);
  } catch (const std::exception& e) {
    // A reply that is no picture: the error picture instead.
    common::LogError("[TfrmCaptcha.LoadCaptcha]", e.what());
    shown = false;
  }
  // Reached with shown false both after a refusal and after an exception. The error picture has
  // its own try, since a missing file must not keep lblRefresh disabled.
  if (!shown) {
    lblError->SetVisible(true);
    try {
      imgCaptcha->Picture().LoadFromFile(common::SubAppFile("Images\\error.jpg"));
    } catch (const std::exception& e) {
      common::LogError("[TfrmCaptcha.LoadCaptcha]", e.what());
    }
  }
  lblRefresh->SetEnabled(true);
}

void TfrmCaptcha::lblRefreshClick(vcl::TObject*) { LoadCaptcha(); }

void TfrmCaptcha::edtNsrsbhEnter(vcl::TObject*) { EnterPromptEdit(*edtNsrsbh, kNsrsbhTailPrompt); }
void TfrmCaptcha::edtNsrsbhExit(vcl::TObject*) { LeavePromptEdit(*edtNsrsbh, kNsrsbhTailPrompt); }
void TfrmCaptcha::edtCaptchaEnter(vcl::TObject*) { EnterPromptEdit(*edtCaptcha, kCaptchaPrompt); }
void TfrmCaptcha::edtCaptchaExit(vcl::TObject*) { LeavePromptEdit(*edtCaptcha, kCaptchaPrompt); }

void TfrmCaptcha::Next() {
  // An id "1234567890AB" needs "7890AB"; one of six characters or fewer is compared whole.
  if (rtl::Trim(edtNsrsbh->Text()) != LastSix(FlowValue("nsrsbh"))) {
    common::Inform("您输入的纳税人识别号后6位有误，请核对后重新提交。");
    if (edtNsrsbh->CanFocus()) edtNsrsbh->SetFocus();
    return;
  }
  const std::string code = PromptEditText(*edtCaptcha, kCaptchaPrompt);
  if (code.empty()) {
    common::Inform("请输入验证码。");
    if (edtCaptcha->CanFocus()) edtCaptcha->SetFocus();
    return;
  }
  std::string error;
  common::TWaitHint hint;
  const bool accepted = GetIKjywrService()->validateCaptcha(serialNo_, FlowValue("djxh"), code, error);
  // The wait hint goes before a message can open over it.
  hint.Hide();
  if (!accepted) {
    GetIUIService()->ShowWarning("验证码错误或已失效，请重新获取。", 0);
    return;
  }
  // The confirmation page asks about stored companies only, as after the other identity checks.
  const TIdentityParams params = TIdentityParams::Read(*container_);
  // A false result ends the step here, and the user stays on this page.
  if (!StoreRegisteredCompany(params)) return;
  MoveTo(kGlqrPage);
}

void TfrmCaptcha::DoPrev() { MoveTo(kAddCompanyPage); }

}  // namespace ostrane
