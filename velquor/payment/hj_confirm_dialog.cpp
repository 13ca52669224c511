/*
 * Asks a yes/no question with a tick box for silencing it in future; ShowHjConfirm sets the text,
 * runs the dialog modally and returns both answers.
 */
#include "velquor/payment/hj_confirm_dialog.h"

#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmHjConfirm_bind.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"

namespace velquor {

TFrmHjConfirm::TFrmHjConfirm(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmHjConfirm(*this);
}

const vcl::TComponentClass& TFrmHjConfirm::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmHjConfirm>("TFrmHjConfirm", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmHjConfirm::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmHjConfirm::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmHjConfirm::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowHjConfirm(const std::string& text, bool& reminder) {
  auto* dialog = vcl::Create<TFrmHjConfirm>(nullptr);
  dialog->lblText->SetCaption(text);
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  // Read before Free, while the check box still exists. It is written on cancel as well: ticked
  // gives false, whichever button closed the dialog.
  reminder = !dialog->chkNotAgain->Checked();
  dialog->Free();
  return ok;
}

}  // namespace velquor
