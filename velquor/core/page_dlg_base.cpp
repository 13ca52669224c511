/*
 * Sets up what dialogs with a paging bar share: the constructor binds the bar's controls, and
 * FormCreate runs the inherited setup before drawing the arrows and loading the page size.
 */
#include "velquor/core/page_dlg_base.h"

#include "forms/PagingBar_bind.h"
#include "velquor/core/form_classes.h"

namespace velquor {

void TFrmPageDlgBase::LoadLayout() { LoadVelquorLayout(*this); }

TFrmPageDlgBase::TFrmPageDlgBase(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindPagingBar(*this);
}

const vcl::TComponentClass& TFrmPageDlgBase::StaticClass() {
  // Built once and linked to the parent's class object.
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmPageDlgBase>("TFrmPageDlgBase", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmPageDlgBase::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  DrawPagingArrows();
  LoadPageSize();
}

void TFrmPageDlgBase::pnl_TitileDblClick(vcl::TObject*) { ToggleMaximised(); }

}  // namespace velquor
