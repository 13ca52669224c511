/*
 * Asks for a print layout in a modal dialog and returns the choice as a number. The two buttons
 * only set the modal result; ChoosePrintLayout turns it into a layout and frees the dialog.
 */
#include "velquor/certificate/wszm/wszm_dyfsxz_dialog.h"

#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmWszmDyfsxz_bind.h"
#include "velquor/core/form_classes.h"

namespace velquor {

TFrmWszmDyfsxz::TFrmWszmDyfsxz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmWszmDyfsxz(*this);
}

const vcl::TComponentClass& TFrmWszmDyfsxz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmWszmDyfsxz>("TFrmWszmDyfsxz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmWszmDyfsxz::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmWszmDyfsxz::rbClick(vcl::TObject*) { btnOk->SetEnabled(rbFkys->Checked() || rbHbys->Checked()); }
void TFrmWszmDyfsxz::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmWszmDyfsxz::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

int ChoosePrintLayout() {
  auto* dialog = vcl::Create<TFrmWszmDyfsxz>(nullptr);
  int layout = 0;
  // Must be read before Free. rbClick enables btnOk only while one option is checked, so an
  // unchecked rbFkys stands for rbHbys.
  if (dialog->ShowModal() == vcl::mrOk) layout = dialog->rbFkys->Checked() ? kSeparateLayout : kMergedLayout;
  dialog->Free();
  return layout;
}

}  // namespace velquor
