/*
 * Shows the amounts and channel of a payment and returns the user's yes or no. ShowJkqr creates
 * the dialog, calls Fill before ShowModal, and maps the button handlers' modal result to a bool;
 * nothing is paid here.
 */
#include "velquor/payment/frm_jkqr.h"

#include "controls/nuv_speed_button.h"
#include "vcl/controls/label.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/payment/account_mask.h"
#include "velquor/payment/frm_jkfs_xz.h"
#include "velquor/payment/label_row.h"
#include "velquor/payment/payment_json.h"

namespace velquor {

TFrmJkqr::TFrmJkqr(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  // The label pointers start as null and Fill uses them unchecked, so a label added to Fill also
  // needs binding here.
  BindMember("lblZje", lblZje);
  BindMember("lblZnj", lblZnj);
  BindMember("lblHj", lblHj);
  BindMember("lblJkfs", lblJkfs);
  BindMember("lblSfxyyhxx", lblSfxyyhxx);
  BindMember("lblJkpzHint", lblJkpzHint);
  BindMember("btnOk", btnOk);
  BindMember("btnCancel", btnCancel);
  RegisterHandler("btnOkClick", &TFrmJkqr::btnOkClick);
  RegisterHandler("btnCancelClick", &TFrmJkqr::btnCancelClick);
}

const vcl::TComponentClass& TFrmJkqr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmJkqr>("TFrmJkqr", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmJkqr::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmJkqr::Fill(int kind, const std::string& zje, const std::string& znj, const nlohmann::json& sfxy) {
  lblZje->SetCaption(zje);
  lblZnj->SetCaption(znj);
  lblHj->SetCaption(TotalOfShownAmounts(zje, znj));
  // Runs after the three amounts are set, since the row is laid out around their new captions.
  LayOutLabelRow(*lblZje->Parent());
  lblJkfs->SetCaption(PayChannelName(kind));
  const bool agreement = kind == kChannelAgreement;
  lblSfxyyhxx->SetVisible(agreement);
  // sfxy is read only for the agreement channel; for other kinds its content does not matter. The
  // account number passes through MaskAccount before it is shown.
  if (agreement) {
    lblSfxyyhxx->SetCaption(MemberText(sfxy, "yhyywdMc") + "\r\n" + MaskAccount(MemberText(sfxy, "jkzh")));
  }
  lblJkpzHint->SetVisible(kind == kChannelVoucher);
}

void TFrmJkqr::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmJkqr::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowJkqr(int kind, const std::string& zje, const std::string& znj, const nlohmann::json& sfxy) {
  auto* dialog = vcl::Create<TFrmJkqr>(nullptr);
  dialog->Fill(kind, zje, znj, sfxy);
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return ok;
}

}  // namespace velquor
