#include "velquor/declaration/hdsbbbtx/hdsb_mx_dialog.h"

#include "controls/brel_panel.h"
#include "forms/FrmHdsbMx_bind.h"
#include "velquor/core/form_classes.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/shared_dialogs.h"

namespace velquor {

TFrmHdsbMx::TFrmHdsbMx(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) { forms::BindFrmHdsbMx(*this); }

const vcl::TComponentClass& TFrmHdsbMx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmHdsbMx>("TFrmHdsbMx", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmHdsbMx::LoadLayout() { LoadVelquorLayout(*this); }

// The view is made without parameters, so it runs as sbms 0 until the record says otherwise.
void TFrmHdsbMx::Embed(int recordId, int sbms, int printFlag, const std::string& yzpzxh) {
  view_ = vcl::Create<TfrmHdsbbbtx>(this);
  view_->SetBorderStyle(vcl::bsNone);
  view_->SetParent(pnlForm);
  view_->SetAlign(vcl::alClient);
  view_->SetRecord(recordId, sbms, printFlag, yzpzxh);
  view_->Show();
}

void ShowHdsbMx(int recordId, int sbms, int printFlag, const std::string& yzpzxh) {
  auto* dialog = vcl::Create<TFrmHdsbMx>(nullptr);
  try {
    dialog->Embed(recordId, sbms, printFlag, yzpzxh);
    dialog->ShowModal();
  } catch (...) {
    dialog->Free();
    throw;
  }
  dialog->Free();
}

namespace {
// The payment records query opens a declaration record's items through the kit, filed when the plug-in loads.
[[maybe_unused]] const bool assessedDeclarationDetailsFiled = (Dialogs().assessedDeclarationDetails = ShowHdsbMx, true);
}  // namespace

}  // namespace velquor
