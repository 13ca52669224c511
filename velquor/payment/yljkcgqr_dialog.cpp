/*
 * Asks the user whether an online payment went through and turns the pressed button into a yes or
 * no. The buttons end the modal loop with a result that ShowYljkcgqr compares with mrOk.
 */
#include "velquor/payment/yljkcgqr_dialog.h"

#include "controls/nuv_speed_button.h"
#include "forms/FrmYljkcgqr_bind.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"

namespace velquor {

TFrmYljkcgqr::TFrmYljkcgqr(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmYljkcgqr(*this);
}

const vcl::TComponentClass& TFrmYljkcgqr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmYljkcgqr>("TFrmYljkcgqr", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmYljkcgqr::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmYljkcgqr::btnSuccessClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmYljkcgqr::btnFailClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }
void TFrmYljkcgqr::btnOkClick(vcl::TObject*) { Close(); }

bool ShowYljkcgqr(const std::string& text) {
  auto* dialog = vcl::Create<TFrmYljkcgqr>(nullptr);
  dialog->lblText->SetCaption(text);
  dialog->btnSuccess->SetVisible(true);
  dialog->btnFail->SetVisible(true);
  // The question needs two answers, so the single OK button is hidden.
  dialog->btnOk->SetVisible(false);
  // Only mrOk counts as paid; closing the window another way gives false. The result is kept
  // before the dialog is freed.
  const bool paid = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return paid;
}

}  // namespace velquor
