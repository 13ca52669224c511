/*
 * Runs the batch add dialog of TfrmNjfgz_pltj_rc under its own class, layout and starting choice,
 * while the inherited Save still fills the condition.
 */
#include "velquor/wage/njfgz_pltj_nd_form.h"

#include "controls/nuv_radio_button.h"
#include "velquor/core/form_classes.h"
#include "velquor/wage/wage_dialog_run.h"

namespace velquor {

const vcl::TComponentClass& TfrmNjfgz_pltj_nd::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmNjfgz_pltj_nd>("TfrmNjfgz_pltj_nd", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgz_pltj_nd::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgz_pltj_nd::FormCreate(vcl::TObject* sender) {
  TfrmNjfgz_pltj_rc::FormCreate(sender);
  // Must follow the base FormCreate, which checks rbStopNo. With "全部" left checked, TriState finds
  // neither yes nor no and the stopped filter is saved as -1.
  rbStopAll->SetChecked(true);
}

int ShowNjfgz_pltj_nd(host::Injfgz_qc* condition) {
  return AskWageDialog<TfrmNjfgz_pltj_nd>("ShowNjfgz_pltj_nd",
                                          [&](TfrmNjfgz_pltj_nd& dialog) { dialog.SetCondition(condition); });
}

}  // namespace velquor
