/*
 * Shows how a run of declarations ended, in a modal window closed with OK. The shared declaration
 * dialog fills in the list; the class here adds its own form and the button.
 */
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_jg_dialog.h"

#include "controls/nuv_speed_button.h"
#include "forms/FrmCjdwSbfSbJg_bind.h"
#include "vcl/controls/label.h"

namespace velquor {

TFrmCjdwSbfSbJg::TFrmCjdwSbfSbJg(vcl::TComponent* owner) : TCjdwDeclarationDlg(owner, true, "FrmCjdwSbfSbJg_102") {
  forms::BindFrmCjdwSbfSbJg(*this);
}

const vcl::TComponentClass& TFrmCjdwSbfSbJg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmCjdwSbfSbJg>("TFrmCjdwSbfSbJg", &TCjdwDeclarationDlg::StaticClass());
  return cls;
}

void TFrmCjdwSbfSbJg::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void ShowCjdwSbfSbResult(const nlohmann::json& declarations) {
  // Created without an owner, so Free below must release it.
  auto* dialog = vcl::Create<TFrmCjdwSbfSbJg>(nullptr);
  dialog->Fill(declarations);
  dialog->ShowModal();
  dialog->Free();
}

}  // namespace velquor
