/*
 * A modal prompt for one unit number. The two buttons only set the modal result; InputUnitNumber,
 * a static member of the view class, shows the dialog and reads the edit once it has closed.
 */
#include "velquor/query/dwcbxx/cbdj_input_dwbh_dialog.h"

#include <memory>

#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmCbdjInputDwbh_bind.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/query/dwcbxx/dwcbxx_view.h"

namespace velquor {

TfrmCbdjInputDwbh::TfrmCbdjInputDwbh(vcl::TComponent* owner) : Tfrm_CustomedDlg(owner) {
  forms::BindfrmCbdjInputDwbh(*this);
}

const vcl::TComponentClass& TfrmCbdjInputDwbh::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCbdjInputDwbh>("TfrmCbdjInputDwbh", &Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmCbdjInputDwbh::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmCbdjInputDwbh::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TfrmCbdjInputDwbh::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool TfrmDwcbxxcx::InputUnitNumber(std::string& unit) {
  // Created without an owner component, so the unique_ptr with vcl::Freer is what destroys the
  // dialog on both return paths.
  std::unique_ptr<TfrmCbdjInputDwbh, vcl::Freer> dialog(vcl::Create<TfrmCbdjInputDwbh>(nullptr));
  // On a cancel unit stays untouched. After OK it may be empty, which FetchTypedUnit takes as
  // nothing to fetch before the refresh.
  if (dialog->ShowModal() != vcl::mrOk) return false;
  unit = rtl::Trim(dialog->edtDwbh->Text());
  return true;
}

}  // namespace velquor
