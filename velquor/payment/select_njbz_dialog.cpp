/*
 * Asks a yes-or-no question in a modal dialog: ShowSelectNjbz checks the radio button that matches
 * the flag, runs the dialog and reads the answer back from the "yes" button.
 */
#include "velquor/payment/select_njbz_dialog.h"

#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSelectNjbz_bind.h"
#include "velquor/core/form_classes.h"

namespace velquor {

TFrmSelectNjbz::TFrmSelectNjbz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSelectNjbz(*this);
}

const vcl::TComponentClass& TFrmSelectNjbz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSelectNjbz>("TFrmSelectNjbz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSelectNjbz::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmSelectNjbz::btnSaveClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmSelectNjbz::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowSelectNjbz(bool& flag) {
  auto* dialog = vcl::Create<TFrmSelectNjbz>(nullptr);
  if (flag)
    dialog->rbYes->SetChecked(true);
  else
    dialog->rbNo->SetChecked(true);
  const bool saved = dialog->ShowModal() == vcl::mrOk;
  // Read before Free, because the radio button belongs to the dialog. After a cancel the caller's
  // flag keeps its old value.
  if (saved) flag = dialog->rbYes->Checked();
  dialog->Free();
  return saved;
}

}  // namespace velquor
