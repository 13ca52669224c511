#pragma once
// TfrmUserMgr ("用户管理", menu code 01-21-01-00): the operators who work under the company's login, with
// links to edit them, stop or restart them and reset their passwords. The list lives at the tax
// authority; every change goes through the users-and-rights service.

#include <string>

#include "common/intf/user_rights_intf.h"
#include "forms/frmUserMgr_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kUserMgrMenuCode[] = "01-21-01-00";

class TfrmUserMgr : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::frmUserMgrMembers {
public:
  // Grid columns.
  static constexpr int kColEdit = 5;
  static constexpr int kColState = 6;
  static constexpr int kColReset = 7;
  // Sent to the main frame (WM_COPYDATA, empty text) when the list cannot be loaded.
  static constexpr uintptr_t kLoadFailedCommand = 1316;

  TfrmUserMgr(vcl::TComponent* owner, const std::string& params);
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  grid::TAdvStringGrid* Grid() const { return grid_; }
  common::IuserRightsItems* Users() const { return users_.Get(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnAddUserClick(vcl::TObject* sender);
  // A click on a cell of the grid: the link of its column, for data rows.
  void GridClickCell(vcl::TObject* sender, int row, int col);

private:
  void CreateGrid();
  bool LoadUsers();
  void FillGrid();
  void FillRow(int row, common::IuserRightsItem& user);
  void EditUser(int row, common::IuserRightsItem& user);
  void ChangeState(int row, common::IuserRightsItem& user);
  void ResetPassword(int row, common::IuserRightsItem& user);
  void DrawCellLines(int col, const vcl::TRect& rect);

  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<common::IuserRightsItems> users_;
};

}  // namespace velquor
