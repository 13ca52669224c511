/*
 * Shows the outcome of a submission as a modal list: the caller passes the groups, the base
 * dialog's Fill loads them before ShowModal, and the OK button ends the loop with mrOk.
 */
#include "velquor/occupational_injury/zyshx_sbjg_dialog.h"

#include "controls/nuv_speed_button.h"
#include "forms/frmZyshxSbjg_bind.h"

namespace velquor {

TfrmZyshxSbjg::TfrmZyshxSbjg(vcl::TComponent* owner) : TZyshxGroupDlg(owner, true, "TfrmZyshxSbjg") {
  forms::BindfrmZyshxSbjg(*this);
}

const vcl::TComponentClass& TfrmZyshxSbjg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmZyshxSbjg>("TfrmZyshxSbjg", &TZyshxGroupDlg::StaticClass());
  return cls;
}

void TfrmZyshxSbjg::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

bool ShowZyshxSbjg(host::IPtqySbbcItemList* groups) {
  // Without a list no dialog appears, and the caller gets the same false as for a dialog left
  // without the button.
  if (groups == nullptr) return false;
  auto* dialog = vcl::Create<TfrmZyshxSbjg>(nullptr);
  dialog->Fill(*groups);
  const bool closed = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return closed;
}

}  // namespace velquor
