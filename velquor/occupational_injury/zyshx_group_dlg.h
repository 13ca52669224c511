#pragma once
// The frame the occupational-injury confirmation and result dialogs share: one row per declaration
// group on pnlGrid (its item count, tax office, unit number and agency; with the result, its status and
// failure reason), the column widths kept under the dialog's class name.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/ZyshxGroupDlg_members.h"
#include "host/ptqy_declaration_intf.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TZyshxGroupDlg : public dialogs::Tfrm_CustomedDlg, public forms::ZyshxGroupDlgMembers {
public:
  TZyshxGroupDlg(vcl::TComponent* owner, bool withResult, std::string widthsSection);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;

  virtual void Fill(host::IPtqySbbcItemList& groups);
  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;

private:
  bool withResult_;
  std::string widthsSection_;
  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace velquor
