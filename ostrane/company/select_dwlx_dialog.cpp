/*
 * Asks for the unit type with radio buttons and returns it as kEmployerUnit or kContractorUnit;
 * the inherited button handlers close the dialog.
 */
#include "ostrane/company/select_dwlx_dialog.h"

#include <memory>

#include "common/wait_hint.h"
#include "ostrane/core/ostrane_accessors.h"
#include "forms/frmSelectDwlx_bind.h"
#include "vcl/controls/radio_button.h"

namespace ostrane {

TfrmSelectDwlx::TfrmSelectDwlx(vcl::TComponent* owner) : TChoiceDialog(owner) {
  forms::BindfrmSelectDwlx(*this);
}

const vcl::TComponentClass& TfrmSelectDwlx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSelectDwlx>("TfrmSelectDwlx", &TChoiceDialog::StaticClass());
  return cls;
}

bool ShowSelectDwlx(int& unitType) {
  common::HideCallersWaitHint();
  std::unique_ptr<TfrmSelectDwlx, vcl::Freer> form(vcl::Create<TfrmSelectDwlx>(nullptr));
  // A cancel leaves unitType as the caller set it.
  if (form->ShowModal() != vcl::mrOk) return false;
  // Only rbYrdw is looked at: whenever it is not checked, the answer is kContractorUnit.
  unitType = form->rbYrdw->Checked() ? kEmployerUnit : kContractorUnit;
  return true;
}

}  // namespace ostrane
