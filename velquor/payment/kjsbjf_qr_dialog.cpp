/*
 * Shows the total and the paying account before a quick declaration and reports whether the user
 * agreed. ConfirmQuickDeclare fills the labels directly, runs the form modally and frees it; the
 * two buttons merely set the modal result.
 */
#include "velquor/payment/kjsbjf_qr_dialog.h"

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmKjsbjfQr_bind.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/payment_json.h"

namespace velquor {

TFrmKjsbjfQr::TFrmKjsbjfQr(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmKjsbjfQr(*this);
}

const vcl::TComponentClass& TFrmKjsbjfQr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmKjsbjfQr>("TFrmKjsbjfQr", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmKjsbjfQr::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmKjsbjfQr::btnLjtjClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmKjsbjfQr::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ConfirmQuickDeclare(const nlohmann::json& agreement, double total) {
  auto* dialog = vcl::Create<TFrmKjsbjfQr>(nullptr);
  dialog->lblZje->SetCaption(common::GroupedAmountText(total) + "元");
  dialog->lblJkzh->SetCaption(rtl::JsonMemberText(agreement, "jkzh"));
  // The answer is read before the form is freed. A result other than mrOk, such as the one
  // btnCancelClick sets, returns false.
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return ok;
}

}  // namespace velquor
