/*
 * Asks which of two import templates is wanted and returns the answer as a number. OK only closes
 * the dialog; SelectQznImportTemplate reads the radio buttons afterwards, while the dialog still
 * exists.
 */
#include "velquor/employee/select_qzn_import_template_dialog.h"

#include <memory>

#include "controls/nuv_speed_button.h"
#include "forms/frmSelectQznImportTemplate_bind.h"
#include "vcl/controls/radio_button.h"
#include "velquor/core/form_classes.h"

namespace velquor {

TFrmSelectQznImportTemplate::TFrmSelectQznImportTemplate(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmSelectQznImportTemplate(*this);
}

const vcl::TComponentClass& TFrmSelectQznImportTemplate::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TFrmSelectQznImportTemplate>(
      "TFrmSelectQznImportTemplate", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSelectQznImportTemplate::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmSelectQznImportTemplate::rbAryClick(vcl::TObject*) {
  // Looks at both radio buttons, not at the sender, so OK is enabled as soon as either is ticked.
  btnOk->SetEnabled(rbAry->Checked() || rbAdwbh->Checked());
}

void TFrmSelectQznImportTemplate::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmSelectQznImportTemplate::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool SelectQznImportTemplate(int& kind) {
  // The Freer deleter frees the dialog on each way out, including a cancel or an exception.
  std::unique_ptr<TFrmSelectQznImportTemplate, vcl::Freer> dialog(vcl::Create<TFrmSelectQznImportTemplate>(nullptr));
  if (dialog->ShowModal() != vcl::mrOk) return false;
  // Reached only after OK, so a cancel leaves kind as it was. Anything other than rbAry ticked
  // counts as the unit-number template.
  kind = dialog->rbAry->Checked() ? kTemplateByPerson : kTemplateByUnitNumber;
  return true;
}

}  // namespace velquor
