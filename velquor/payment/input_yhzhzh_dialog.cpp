/*
 * Lets the user type a payer account and keeps it through the manual account store. FormShow
 * preloads the saved account, the change handler decides when OK is available, and btnOkClick
 * saves before closing. Callers get only a bool and load the account from the store themselves.
 */
#include "velquor/payment/input_yhzhzh_dialog.h"

#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/FrmInputYhzhzh_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/payment/account_key.h"
#include "velquor/payment/manual_account.h"
#include "velquor/core/payment_json.h"

namespace velquor {

TFrmInputYhzhzh::TFrmInputYhzhzh(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmInputYhzhzh(*this);
}

const vcl::TComponentClass& TFrmInputYhzhzh::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmInputYhzhzh>("TFrmInputYhzhzh", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmInputYhzhzh::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmInputYhzhzh::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  const nlohmann::json account = LoadManualAccount();
  // Null means no account is stored, so the fields keep their initial text.
  if (account.is_null()) return;
  edtFkrMc->SetText(rtl::JsonMemberText(account, "zhmc"));
  edtFkrzh->SetText(rtl::JsonMemberText(account, "yhzh"));
  edtKhyhmc->SetText(rtl::JsonMemberText(account, "yhhbMc"));
}

void TFrmInputYhzhzh::edtFkrMcChange(vcl::TObject*) {
  // Checks all three fields whichever one changed. A field holding only spaces counts as empty, so
  // OK stays disabled.
  btnOk->SetEnabled(!rtl::Trim(edtFkrMc->Text()).empty() && !rtl::Trim(edtFkrzh->Text()).empty() &&
                    !rtl::Trim(edtKhyhmc->Text()).empty());
}

void TFrmInputYhzhzh::edtFkrzhKeyPress(vcl::TObject*, char32_t& key) {
  // Setting key to 0 swallows the character before the edit receives it.
  if (!AccountKeyAccepted(key)) key = 0;
}

void TFrmInputYhzhzh::btnOkClick(vcl::TObject*) {
  SaveManualAccount(edtFkrMc->Text(), edtFkrzh->Text(), edtKhyhmc->Text());
  SetModalResult(vcl::mrOk);
}

void TFrmInputYhzhzh::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowInputYhzhzh() {
  auto* dialog = vcl::Create<TFrmInputYhzhzh>(nullptr);
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return ok;
}

}  // namespace velquor
