/*
 * Logs a personal account in for the company whose parameters Prepare read from the flow. FormShow
 * puts the page into its starting state, the edit handlers keep prompts, password eye and frames
 * in step, and the mouse handlers feed the slider check. The button calls DoNext, which leads to
 * Next: it checks the input, asks about the association, logs in through the service and hands
 * over to EndCompanyLogin. The links lead to the binding page, the QR-code page or a web address.
 */
#include "ostrane/identity/realname_login_page.h"

#include "common/intf/kjywr_service_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/edit_frame.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmRealnameLogin_bind.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/identity/identity_pictures.h"
#include "ostrane/identity/password_eye.h"
#include "dialogs/login_hint.h"
#include "ostrane/core/login_page_classes.h"
#include "ostrane/core/prompt_edit.h"
#include "common/stored_companies.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/controls/shape.h"
#include "win/input_info.h"

namespace ostrane {

namespace {

constexpr int kFrameRadius = 5;

// Dragging is measured in screen coordinates because the knob moves under the cursor, so an x
// relative to the knob would shift with every step. The point is zeroed first, so a failed query
// gives 0.
int CursorScreenX() {
  win::POINT point{};
  win::GetCursorPos(&point);
  return point.x;
}

}  // namespace

TfrmRealnameLogin::TfrmRealnameLogin(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmRealnameLogin(*this);
  info_.Width = 507;
  info_.Height = 527;
  info_.TitleVisible = false;
  info_.ButtonBarVisible = false;
}

TfrmRealnameLogin::~TfrmRealnameLogin() = default;

const vcl::TComponentClass& TfrmRealnameLogin::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmRealnameLogin>("TfrmRealnameLogin", &vcl::TForm::StaticClass());
  return cls;
}

// The order must match TSliderParts: rail, green track, knob, picture, text. The three controls
// share a type, so a swap among them would still compile.
TSliderParts TfrmRealnameLogin::Slider() const {
  return {*pnlRail, *pnlGreen, *pnlSlider, *imgSlider, *lblRightText};
}

// Creates the eye on first use, tied to the password edit and its image. EyeOpen goes round this
// method because it is const, and reports false while no eye exists.
TPasswordEye& TfrmRealnameLogin::Eye() {
  if (!eye_) eye_ = std::make_unique<TPasswordEye>(*imgAccountEditMMTail, *edtPassword, kPersonalPasswordPrompt);
  return *eye_;
}

bool TfrmRealnameLogin::EyeOpen() const { return eye_ && eye_->Open(); }

void TfrmRealnameLogin::Prepare() { params_ = TIdentityParams::Read(*container_); }

void TfrmRealnameLogin::FormCreate(vcl::TObject*) {
  vcl::TBitmap tip;
  DrawQrCodeTip(tip);
  imgQRCodeTip->Picture().Assign(tip);
}

void TfrmRealnameLogin::FormShow(vcl::TObject*) {
  edtAccountNsrsbh->SetText(params_.nsrsbh);
  edtAccount->SetText("");
  edtPassword->SetText("");
  // The exit handlers are called by hand on the emptied edits, so that both start in the same
  // state as after losing the focus.
  edtAccountExit(edtAccount);
  edtPasswordExit(edtPassword);
  Eye().Close();
  // A check passed during an earlier showing does not count for this one.
  slider_.Reset(Slider());
  // The focus goes to the button, so neither edit begins in its entered state.
  if (btnStatic->CanFocus()) btnStatic->SetFocus();
}

void TfrmRealnameLogin::FormPaint(vcl::TObject*) {
  // The frames are drawn on the form's canvas around the edits, not by the edits themselves. That
  // is why the enter and exit handlers call Invalidate: the frame depends on which edit has the
  // focus.
  for (vcl::TQuilonEditEx* edit : {edtAccountNsrsbh, edtAccount, edtPassword}) {
    controls::PaintEditFrame(*Canvas(), *edit, edit->Focused(), kFrameRadius);
  }
}

void TfrmRealnameLogin::edtAccountEnter(vcl::TObject*) {
  EnterPromptEdit(*edtAccount, kAccountPrompt);
  Invalidate();
}

void TfrmRealnameLogin::edtAccountExit(vcl::TObject*) {
  LeavePromptEdit(*edtAccount, kAccountPrompt);
  Invalidate();
}

void TfrmRealnameLogin::edtPasswordEnter(vcl::TObject*) {
  EnterPromptEdit(*edtPassword, kPersonalPasswordPrompt);
  // Follows the prompt call because both work on the same edit, and the font has to suit what it
  // holds afterwards.
  Eye().ApplyFont();
  Invalidate();
}

void TfrmRealnameLogin::edtPasswordExit(vcl::TObject*) {
  LeavePromptEdit(*edtPassword, kPersonalPasswordPrompt);
  Eye().ApplyFont();
  Invalidate();
}

void TfrmRealnameLogin::imgAccountEditMMTailClick(vcl::TObject*) { Eye().Toggle(); }

void TfrmRealnameLogin::SliderMouseDown(vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int x, int) {
  // Passes the cursor's screen position and the x inside the pressed control; their difference is
  // what the slider keeps for the whole drag.
  if (button == vcl::mbLeft) slider_.Press(CursorScreenX(), x);
}

void TfrmRealnameLogin::SliderMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
  slider_.Move(Slider(), CursorScreenX());
}

void TfrmRealnameLogin::SliderMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
  slider_.Release(Slider());
}

// The login runs as the page's step, so that a second press while it works does nothing.
void TfrmRealnameLogin::btnStaticClick(vcl::TObject*) { DoNext(); }

// Runs the cheap local checks first, each ending with its own message: account, then password,
// then slider. Nothing is sent to the service until all three hold.
void TfrmRealnameLogin::Next() {
  if (container_ == nullptr) return;  // the login container hands its pages no flow
  const std::string account = PromptEditText(*edtAccount, kAccountPrompt);
  if (account.empty()) return common::Inform(kAccountPrompt);
  const std::string password = PromptEditText(*edtPassword, kPersonalPasswordPrompt);
  if (password.empty()) return common::Inform(kPersonalPasswordPrompt);
  if (!slider_.Passed()) return common::Inform("请先拖动滑块验证");
  bool confirmed = false;
  // Asked before the login, so that backing out here sends no account data. The answer is kept in
  // confirmed until EndCompanyLogin needs it.
  if (!AskAssociationConfirmed(params_, confirmed)) return;
  // The service gets only a bare pointer; this reference holds the progress view until the method
  // returns.
  rtl::ComPtr<host::IProgressView> progress;
  GetIUIService()->GetProgress(progress);
  if (!GetIKjywrService()->syncAccountLogin(params_.djxh, params_.nsrsbh, account, password, progress.Get())) {
    return common::Inform(LastKjywrError());
  }
  // Only ShowConfirmation needs a further page; for other results nothing is left to do here.
  if (EndCompanyLogin(*container_, params_, confirmed) == TLoginEnd::ShowConfirmation) MoveTo(kGlqrPage);
}

void TfrmRealnameLogin::lblRegisteClick(vcl::TObject*) {
  if (container_ != nullptr) MoveTo(kBindLoginPage);
}

void TfrmRealnameLogin::imgQRCodeTipClick(vcl::TObject*) {
  if (container_ != nullptr) MoveTo(kQRCodeLoginShPage);
}

void TfrmRealnameLogin::lblConventionClick(vcl::TObject*) {
  std::string url;
  // The address is asked of the service at each click instead of being fixed in the page.
  common::GetISyspzxxIntf()->GetKxYhzcUrl(url);
  dialogs::OpenWebAddress(url, Handle());
}

void TfrmRealnameLogin::lblResetIdentityPasswordClick(vcl::TObject*) {
  std::string url;
  common::GetISyspzxxIntf()->GetKxWjmmUrl(url);
  dialogs::OpenWebAddress(url, Handle());
}

}  // namespace ostrane
