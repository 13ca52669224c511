#pragma once
// TfrmBsryxxMgr: the current company's tax-handling staff (name, post, masked mobile number) with links to
// change or delete one and a button to add one; the host embeds it through the export showBsryxxMgr. The
// list lives at the tax authority; every change goes through the company-account service and reloads it.

#include "common/intf/bsryxx_intf.h"
#include "forms/frmBsryxxMgr_members.h"
#include "rtl/com_ptr.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"

namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

class TfrmBsryxxMgr : public vcl::TForm, public vcl::TLayoutBindings, public forms::frmBsryxxMgrMembers {
public:
  static constexpr int kColEdit = 4;
  static constexpr int kColDelete = 5;

  explicit TfrmBsryxxMgr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
  void FormDestroy(vcl::TObject* sender);
  void btnAddClick(vcl::TObject* sender);
  void GridClickCell(int row, int col);
  // Reads the list again and shows it.
  void LoadStaff();

protected:
  void LoadLayout() override;

private:
  void CreateGrid();
  void ShowStaff();
  void DeleteMember();

  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<common::IBsryxxInf> staff_;
};

}  // namespace ostrane
