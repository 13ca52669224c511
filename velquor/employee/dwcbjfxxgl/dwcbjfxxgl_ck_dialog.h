/*
 * Declares the dialog's data and its two grids. SetUnit must come before the dialog is shown,
 * because FormShow is where the unit is read; a unit set later appears only at the next showing.
 */
#pragma once
// TfrmDwcbjfxxgl_ck ("用人单位参保缴费信息关联_查看", titled "单位参保详情"): one unit insurance registration
// and its insurance types, read-only.

#include "common/intf/cbjfxxgl_intf.h"
#include "dialogs/customed_dlg.h"
#include "forms/frmDwcbjfxxgl_ck_members.h"
#include "rtl/com_ptr.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TfrmDwcbjfxxgl_ck : public dialogs::Tfrm_CustomedDlg, public forms::frmDwcbjfxxgl_ckMembers {
public:
  explicit TfrmDwcbjfxxgl_ck(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetUnit(common::IDwcbxxItem* unit) { unit_ = unit; }
  grid::TAdvStringGrid* InfoGrid() const { return infoGrid_; }
  grid::TAdvStringGrid* TypesGrid() const { return typesGrid_; }

  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnCloseClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  // Null until SetUnit; FormShow then makes the grids but leaves them unfilled.
  rtl::ComPtr<common::IDwcbxxItem> unit_;
  // Null until the first FormShow, which tests this pointer alone and makes both grids together.
  grid::TAdvStringGrid* infoGrid_ = nullptr;
  grid::TAdvStringGrid* typesGrid_ = nullptr;
};

}  // namespace velquor
