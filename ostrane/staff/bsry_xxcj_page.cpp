/*
 * Collects one staff member, confirms the mobile number with an SMS code, stores the member and
 * the phone-login switch, and then leaves the page. FormCreate builds the entry helper that the
 * button, timer and edit handlers pass their work to. Prepare reads the company numbers and the
 * flow type, on which the way out depends: the login flow returns to the password check page, any
 * other flow finishes the container.
 */
#include "ostrane/staff/bsry_xxcj_page.h"

#include "common/intf/bsryxx_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/frmBsryXxcj_bind.h"
#include "ostrane/core/register_pages.h"
#include "ostrane/core/staff_collection.h"
#include "common/wait_hint.h"
#include "vcl/controls/quilon_edit.h"
#include "vcl/kernel/timer.h"
#include "win/message_queue.h"

namespace ostrane {

TfrmBsryXxcj::TfrmBsryXxcj(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmBsryXxcj(*this);
}

TfrmBsryXxcj::~TfrmBsryXxcj() = default;

const vcl::TComponentClass& TfrmBsryXxcj::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmBsryXxcj>("TfrmBsryXxcj", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmBsryXxcj::FormCreate(vcl::TObject*) {
  // Needs the controls bound by the constructor. TStaffControls is filled by position, so the
  // order must match its declaration.
  entry_ = std::make_unique<TStaffEntry>(
      TStaffControls{edtXm, cbbGw, edtPhone, edtYZM, btnHQYZM, tmrCountdown, rdoEnablePhoneLogin});
  entry_->FillPosts();
}

void TfrmBsryXxcj::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
  flowType_ = FlowValue(kFlowTypeKey);
  if (flowType_.empty()) flowType_ = "register";
  info_.Caption = "办事人员信息采集";
  info_.NextCaption = "确定";
  info_.PrevEnabled = InLoginFlow();
  info_.PrevVisible = InLoginFlow();
}

void TfrmBsryXxcj::edtPhoneChange(vcl::TObject*) { TStaffEntry::KeepDigits(*edtPhone); }
void TfrmBsryXxcj::edtYZMChange(vcl::TObject*) { TStaffEntry::KeepDigits(*edtYZM); }

void TfrmBsryXxcj::btnHQYZMClick(vcl::TObject*) {
  const TCodeSent sent = entry_->SendCode(*this, djxh_, nsrsbh_);
  if (sent == TCodeSent::Exhausted || sent == TCodeSent::RefusedFinally) FinishFlow();
}

void TfrmBsryXxcj::tmrCountdownTimer(vcl::TObject*) { entry_->Tick(); }

void TfrmBsryXxcj::Next() {
  // Looked at before the code: with no sends left nothing is saved. The login flow tells the user
  // and goes back with saved_ still false, so the check page gets no message.
  if (entry_->SendsLeft() <= 0) {
    if (!InLoginFlow()) return FinishFlow();
    common::Inform(SendsExhaustedText());
    return DoPrev();
  }
  if (!entry_->CheckCode(djxh_, nsrsbh_)) return;
  {
    common::TWaitHint hint("请求处理中，请稍候...");
    Save();  // a refused save was told; the switch is stored and the flow goes on all the same
    common::GetIKjywrService()->SaveBsryxxLoginSwitch(djxh_, entry_->LoginSwitchOn());
  }
  if (!InLoginFlow()) return FinishFlow();
  // Set before DoPrev, which reads it. It means that Next got past the code check, not that Save
  // returned true.
  saved_ = true;
  DoPrev();
}

bool TfrmBsryXxcj::Save() {
  auto service = common::GetIKjywrService();
  std::string error;
  rtl::ComPtr<common::IBsryxxInf> staff;
  service->QueryBsryxxList(djxh_, error, staff);
  if (staff == nullptr) {
    common::Inform(error);
    return false;
  }
  const std::string name = entry_->Name();
  const std::string post = entry_->Post();
  const std::string mobile = entry_->Mobile();
  std::string key;
  // The member is looked up by name and mobile number together. The same pair with another post is
  // changed under its listed id; a new name or number gives another key and normally adds a
  // member.
  staff->MakeKey(name, mobile, key);
  if (staff->Locate(key)) {
    std::string listedPost, listedMobile, id;
    staff->GetGw(listedPost);
    staff->GetSjhm(listedMobile);
    if (listedPost == post && listedMobile == mobile) return true;
    staff->GetBsryId(id);
    if (service->SaveBsryxx("2", name, djxh_, "", "", post, id, mobile, error)) return true;
    common::Inform("修改失败：" + error);
    return false;
  }
  std::string id;
  staff->NewId("", id);
  if (service->SaveBsryxx("1", name, djxh_, "", "", post, id, mobile, error)) return true;
  common::Inform("新增失败：" + error);
  return false;
}

void TfrmBsryXxcj::FinishFlow() {
  container_->Finish();
  Close();
}

void TfrmBsryXxcj::DoPrev() {
  if (!InLoginFlow()) return;
  // The check page has to be current before GetCurrentPage is asked for it. The message is posted,
  // not sent, so it is handled from the queue after this method has returned.
  container_->ShowPage(kCheckPwdPage);
  if (saved_) {
    if (vcl::TCustomForm* check = container_->GetCurrentPage()) {
      win::PostMessage(check->Handle(), kStaffSmsTabMessage, 1, 1);
    }
  }
  Close();
}

}  // namespace ostrane
