#pragma once
// TfrmJxyltxj ("养老退休金", view "mirex_view_01-03-01-15"): the pension amounts recorded for one retired
// person, looked up by name and identity document. "新增" records an item (then lists the person's items
// at once); the "撤销" link revokes an item the service marks revocable. Nothing is queried at start.

#include <string>

#include "forms/frmJxyltxj_members.h"
#include "host/jxyltxj_intf.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kJxyltxjMenuCode[] = "01-03-01-15";

class TfrmJxyltxj : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::frmJxyltxjMembers {
public:
  TfrmJxyltxj(vcl::TComponent* owner, const std::string& params);
  explicit TfrmJxyltxj(vcl::TComponent* owner) : TfrmJxyltxj(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnXzClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);

  grid::TAdvStringGrid& Grid() { return *grid_; }
  // The item's revocation (a click on its "撤销" link); nothing for an item that is not revocable.
  void RevokeItem(int row);

private:
  bool CheckQuery();
  void QueryItems();
  void ShowGridData();
  rtl::ComPtr<host::Ijxyltxj_item> ItemAt(int row) const;

  rtl::ComPtr<host::IjxyltxjIntf> service_;
  rtl::ComPtr<host::Ijxyltxj_items> items_;
  grid::TAdvStringGrid* grid_ = nullptr;
  bool expanded_ = true;
};

}  // namespace velquor
