/*
 * Declares the modal detail dialog of one employer record, which fills its fields and grid when it
 * is shown.
 */
#pragma once
// TfrmYrdwcbjfxxgl_ck ("用人单位参保缴费信息关联_查看"): a unit record's details and its insurance lines.

#include "common/intf/cbjfxxgl_dwgl_intf.h"
#include "forms/frmYrdwcbjfxxgl_ck_members.h"
#include "ostrane/association/contribution/cbjfgl_detail_dlg.h"
#include "rtl/com_ptr.h"

namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

class TfrmYrdwcbjfxxgl_ck : public TCbjfglDetailDlg, public forms::frmYrdwcbjfxxgl_ckMembers {
public:
  explicit TfrmYrdwcbjfxxgl_ck(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;

  // Has to be set before the form is shown, since FormShow fills from it.
  rtl::ComPtr<common::IDwwgljcxxItem> record;
  // Null until the form has first been shown with a record.
  grid::TAdvStringGrid* Grid() const { return grid_; }

private:
  void FillLines();

  grid::TAdvStringGrid* grid_ = nullptr;
};

void ShowYrdwDetail(common::IDwwgljcxxItem& record);

}  // namespace ostrane
