/*
 * Ties a declarations grid to the dialog's lifetime: FormCreate makes it, Fill loads it and
 * FormDestroy saves its column widths, with the result flag and the widths section fixed at
 * construction.
 */
#include "velquor/construction/cjdw_sbf_sb/cjdw_declaration_dlg.h"

#include "controls/brel_panel.h"
#include "forms/CjdwDeclarationDlg_bind.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_declaration_grid.h"
#include "velquor/core/form_classes.h"

namespace velquor {

TCjdwDeclarationDlg::TCjdwDeclarationDlg(vcl::TComponent* owner, bool withResult, std::string widthsSection)
    : dialogs::Tfrm_CustomedDlg(owner), withResult_(withResult), widthsSection_(std::move(widthsSection)) {
  forms::BindCjdwDeclarationDlg(*this);
}

const vcl::TComponentClass& TCjdwDeclarationDlg::StaticClass() {
  // Abstract: only its two dialogs are made.
  static const vcl::TComponentClass cls("TCjdwDeclarationDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

void TCjdwDeclarationDlg::LoadLayout() { LoadVelquorLayout(*this); }

void TCjdwDeclarationDlg::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = CreateCjdwDeclarationGrid(this, pnlGrid, withResult_, widthsSection_);
}

void TCjdwDeclarationDlg::FormDestroy(vcl::TObject* sender) {
  // Saving comes before the base handler, so the widths are read from the grid before the rest of
  // the dialog's teardown goes on.
  SaveCjdwDeclarationGrid(grid_, withResult_, widthsSection_, "TCjdwDeclarationDlg.FormDestroy");
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TCjdwDeclarationDlg::Fill(const nlohmann::json& declarations) {
  // The grid is dereferenced here, so FormCreate must have run before Fill is called.
  FillCjdwDeclarationGrid(*grid_, declarations, withResult_);
}

}  // namespace velquor
