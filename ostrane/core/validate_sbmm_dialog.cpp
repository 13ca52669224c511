/*
 * Asks for the declaration password in a modal dialog and turns the service's answer into a bool.
 * ValidateDeclarationPassword sets the company fields, FormShow fills them in if they are empty,
 * and btnOkClick sends them with the password. The modal result carries the outcome back.
 */
#include "ostrane/core/validate_sbmm_dialog.h"

#include <memory>

#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmValidateSBMM_bind.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/ostrane_accessors.h"
#include "controls/clear_clipboard.h"
#include "vcl/controls/quilon_edit.h"

namespace ostrane {

TfrmValidateSBMM::TfrmValidateSBMM(vcl::TComponent* owner) : Tfrm_CustomDlgNew(owner) {
  forms::BindfrmValidateSBMM(*this);
}

const vcl::TComponentClass& TfrmValidateSBMM::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmValidateSBMM>("TfrmValidateSBMM", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmValidateSBMM::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmValidateSBMM::FormShow(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormShow(sender);
  cbbYzfs->SetItemIndex(0);  // the one kind, "申报密码"
  // Both ids are replaced together, so an nsrsbh passed with an empty djxh is not used and the
  // pair belongs to one company.
  if (djxh.empty()) {
    auto company = GetIKjywrInfo();
    djxh = company->GetDjxh();
    nsrsbh = company->GetKjywrbm();
  }
  if (edtPassword->CanFocus()) edtPassword->SetFocus();
}

void TfrmValidateSBMM::edtPasswordEnter(vcl::TObject*) { controls::ClearClipboard(); }

void TfrmValidateSBMM::btnOkClick(vcl::TObject*) {
  // A second "确定" while the gateway is asked does nothing.
  if (checking_) return;
  checking_ = true;
  // The destructor clears checking_ on each way out, an exception included; a flag left set would
  // make the button dead for as long as the dialog lives.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{checking_};
  bool temporary = false;
  std::string error;
  // The password goes as typed: blanks may be part of it.
  if (common::GetIKjywrService()->loginSBPwd(djxh, nsrsbh, edtPassword->Text(), temporary, error)) {
    SetModalResult(vcl::mrOk);
    return;
  }
  // No modal result is set here, so the dialog stays open for another try.
  GetIUIService()->ShowInfo(error, 0);
}

void TfrmValidateSBMM::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ValidateDeclarationPassword(const std::string& title, const std::string& djxh, const std::string& nsrsbh) {
  // Created without an owner, so the unique_ptr alone frees it, after the result has been
  // compared.
  std::unique_ptr<TfrmValidateSBMM, vcl::Freer> dialog(vcl::Create<TfrmValidateSBMM>(nullptr));
  // The ids must be in place before ShowModal, since FormShow tests djxh to decide whether to take
  // the current company.
  dialog->djxh = djxh;
  dialog->nsrsbh = nsrsbh;
  if (!title.empty()) dialog->lblSysTitle->SetCaption(title);
  return dialog->ShowModal() == vcl::mrOk;
}

}  // namespace ostrane
