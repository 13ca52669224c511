/*
 * Runs the editor for one staff member. FormCreate builds the TStaffEntry over the bound controls,
 * and FormShow then clears the fields for a new member or fills them from the list's current one.
 * The send button and the timer pass straight on to that entry, which keeps the reply of the code
 * request. OK depends on that reply, so a code must be requested before a save can go through.
 */
#include "ostrane/staff/edit_bsryxx_dialog.h"

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/frmEditBsryxx_bind.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/ostrane_accessors.h"
#include "common/wait_hint.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"

namespace ostrane {

namespace {

struct TCurrentCompany {
  std::string djxh, nsrsbh;
};

// The value passed on as nsrsbh is read through GetKjywrbm.
TCurrentCompany CurrentCompanyKeys() {
  auto info = GetIKjywrInfo();
  return {info->GetDjxh(), info->GetKjywrbm()};
}

// Re-enabled on every path out.
class TButtonBusy {
public:
  // Disabling the button keeps a second click from starting another save while the first one is
  // still running.
  explicit TButtonBusy(vcl::TControl& button) : button_(button) { button_.SetEnabled(false); }
  ~TButtonBusy() { button_.SetEnabled(true); }
  TButtonBusy(const TButtonBusy&) = delete;
  TButtonBusy& operator=(const TButtonBusy&) = delete;

private:
  vcl::TControl& button_;
};

}  // namespace

TfrmEditBsryxx::TfrmEditBsryxx(vcl::TComponent* owner) : Tfrm_CustomDlgNew(owner) {
  forms::BindfrmEditBsryxx(*this);
}

TfrmEditBsryxx::~TfrmEditBsryxx() = default;

const vcl::TComponentClass& TfrmEditBsryxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmEditBsryxx>("TfrmEditBsryxx", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmEditBsryxx::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmEditBsryxx::FormCreate(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormCreate(sender);
  // The order must follow the fields of TStaffControls, since the values are matched by position.
  // Three of them are taken as TCustomEdit, so swapping two of these would still compile.
  entry_ = std::make_unique<TStaffEntry>(
      TStaffControls{edtXm, cbbGw, edtPhone, edtYZM, btnHQYZM, tmrCountdown, rdoEnablePhoneLogin});
  entry_->FillPosts();
}

void TfrmEditBsryxx::FormShow(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormShow(sender);
  if (adding) {
    edtXm->SetText("");
    edtPhone->SetText("");
    for (vcl::TControl* field : {static_cast<vcl::TControl*>(edtXm), static_cast<vcl::TControl*>(edtPhone),
                                 static_cast<vcl::TControl*>(cbbGw)}) {
      field->SetEnabled(true);
    }
    edtXm->SetReadOnly(false);
    edtPhone->SetReadOnly(false);
    lblSysTitle->SetCaption("新增办事员");
    return;
  }
  ShowListedMember();
}

// Reads the member on which the list stands. The id kept in bsryId_ is the one SaveMember sends
// for a change.
void TfrmEditBsryxx::ShowListedMember() {
  std::string name, post, number, mobile;
  staff->GetXm(name);
  staff->GetGw(post);
  staff->GetSfzjhm(number);
  staff->GetSjhm(mobile);
  staff->GetBsryId(bsryId_);
  edtXm->SetText(name);
  entry_->ShowPost(post);
  edtZjhm->SetText(number);
  edtPhone->SetText(mobile);
  // The switch is stored per company, so it is asked for by djxh and not by member.
  const bool on = common::GetIKjywrService()->GetBsryxxLoginSwitch(CurrentCompanyKeys().djxh);
  rdoEnablePhoneLogin->SetChecked(on);
  rdoDisablePhoneLogin->SetChecked(!on);
}

void TfrmEditBsryxx::btnHQYZMClick(vcl::TObject*) {
  const TCurrentCompany company = CurrentCompanyKeys();
  // The list goes along only when adding; in a change, the member's own entry could be found there
  // and refused as a duplicate.
  entry_->SendCode(*this, company.djxh, company.nsrsbh, adding ? staff.Get() : nullptr);
}

void TfrmEditBsryxx::tmrCountdownTimer(vcl::TObject*) { entry_->Tick(); }

void TfrmEditBsryxx::btnOKClick(vcl::TObject*) {
  TButtonBusy busy(*btnOK);
  const TCurrentCompany company = CurrentCompanyKeys();
  // CheckCode has already told the user why it failed.
  if (!entry_->CheckCode(company.djxh, company.nsrsbh)) return;
  common::TWaitHint hint("请求处理中，请稍候...");
  std::string error;
  if (!SaveMember(company.djxh, error)) {
    hint.Hide();
    GetIUIService()->ShowInfo((adding ? "新增失败：" : "修改失败：") + error, 0);
    return;
  }
  // Reached only after the member was saved, so a failed save leaves the switch untouched.
  common::GetIKjywrService()->SaveBsryxxLoginSwitch(company.djxh, entry_->LoginSwitchOn());
  SetModalResult(vcl::mrOk);
}

// "1" adds under an id fresh from NewId, "2" changes the member with the id read at show. The post
// goes out as its display text.
bool TfrmEditBsryxx::SaveMember(const std::string& djxh, std::string& error) {
  std::string id = bsryId_;
  if (adding) staff->NewId("", id);
  return common::GetIKjywrService()->SaveBsryxx(adding ? "1" : "2", entry_->Name(), djxh, "", "", entry_->Post(), id,
                                                entry_->Mobile(), error);
}

void TfrmEditBsryxx::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool EditStaffMember(common::IBsryxxInf* staff, bool add) {
  // staff and adding must be set before ShowModal, because FormShow reads both. The Freer releases
  // the form on every way out.
  std::unique_ptr<TfrmEditBsryxx, vcl::Freer> dialog(vcl::Create<TfrmEditBsryxx>(vcl::Application));
  dialog->staff = staff;
  dialog->adding = add;
  return dialog->ShowModal() == vcl::mrOk;
}

}  // namespace ostrane
