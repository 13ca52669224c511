#pragma once
// TFrmPageDlgBase: a dialog with the paging bar of the paged views in its bottom bar; its title double
// click maximises whether or not a maximise button shows.

#include "dialogs/customed_dlg.h"
#include "velquor/core/paging.h"

namespace velquor {

class TFrmPageDlgBase : public dialogs::Tfrm_CustomedDlg, public TPaging {
public:
  explicit TFrmPageDlgBase(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void pnl_TitileDblClick(vcl::TObject* sender) override;

protected:
  // With the plug-in's own classes (form_classes.h).
  void LoadLayout() override;
};

}  // namespace velquor
