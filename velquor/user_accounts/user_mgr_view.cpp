/*
 * Shows the users in a grid whose last three columns act as links, and runs adding, editing,
 * enabling, disabling and resetting from it. FormShow creates the list and the grid and starts a
 * timer; its tick loads roles, then users, and fills the rows. From then on a click is matched to
 * an item by row number, so users_ and the grid must stay in the same order, row 1 for item 0.
 * Each action sends its request first and writes the one row it concerns after success.
 */
#include "velquor/user_accounts/user_mgr_view.h"

#include <array>

#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmUserMgr_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"
#include "vcl/kernel/timer.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "velquor/core/view_look.h"
#include "velquor/core/user_account_calls.h"
#include "velquor/user_accounts/user_mgr_add.h"
#include "velquor/user_accounts/user_mgr_edit.h"
#include "velquor/core/view_registry.h"

namespace velquor {

namespace {

constexpr char kLayoutName[] = "TfrmUserMgr";

// Widths and titles by column; FormDestroy saves the widths against this same table. The last
// three titles are equal because their cells are merged into one.
const std::array<common::TGridTitle, 8> kUserListTitles{{{80, "序号"},
                                         {150, "用户名"},
                                         {150, "功能权限"},
                                         {120, "用户状态"},
                                         {200, "备注"},
                                         {50, "操作"},
                                         {50, "操作"},
                                         {66, "操作"}}};  // "重置密码" at the house font

bool InUse(common::IuserRightsItem& user) { return user.GetYxbz() == "Y"; }

bool IsLinkColumn(int col) { return col >= TfrmUserMgr::kColEdit && col <= TfrmUserMgr::kColReset; }

// Runs while the module's globals are initialised, so the view can be opened by its menu code
// without a call from elsewhere.
[[maybe_unused]] const bool userMgrViewRegistered = [] {
  RegisterViewClass(&TfrmUserMgr::StaticClass(), ViewId(kUserMgrMenuCode));
  return true;
}();

}  // namespace

TfrmUserMgr::TfrmUserMgr(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindfrmUserMgr(*this);
}

const TViewClass& TfrmUserMgr::StaticClass() {
  static const auto cls = MakeViewClass<TfrmUserMgr>("TfrmUserMgr", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TfrmUserMgr::FormShow(vcl::TObject*) {
  // The list and the grid are made once, so showing the form again keeps both and loads the users
  // anew.
  if (users_ == nullptr) common::GetIUserRightsService()->NewUserItems(users_);
  if (grid_ == nullptr) CreateGrid();
  tmrInit->SetEnabled(true);
}

void TfrmUserMgr::FormDestroy(vcl::TObject*) {
  if (grid_ == nullptr) return;
  // Widths that cannot be saved are logged and dropped, so that the grid is still freed.
  try {
    common::SaveGridColumnWidths(*grid_, kLayoutName, kUserListTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmUserMgr.FormDestroy]") + e.what());
  }
  grid_->Free();
  grid_ = nullptr;
}

void TfrmUserMgr::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdUsers");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  common::SwitchOffGridLines(*grid_);
  grid_->SetColCount(static_cast<int>(kUserListTitles.size()));
  // A grid with a fixed row needs a further one, so an empty list keeps row 1 and hides it with
  // height 0.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  grid_->SetRowHeights(1, 0);
  common::ApplyGridTitles(*grid_, kLayoutName, kUserListTitles);
  grid_->MergeCells(kColEdit, 0, 3, 1);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // Edit is set to the right, state to the centre and reset to the left, which draws the three
    // links together.
    if (row == 0 || col == kColState) h = vcl::taCenter;
    else if (col == kColEdit) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, &IsLinkColumn);
  // This event gives the column before the row, while alignment and click give the row first.
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int, const vcl::TRect& rect, grid::TGridDrawState) {
    DrawCellLines(col, rect);
  };
  grid_->OnClickCell = [this](vcl::TObject* sender, int row, int col) { GridClickCell(sender, row, col); };
}

// A bottom line under every cell and a right line beside it, except between the three links.
void TfrmUserMgr::DrawCellLines(int col, const vcl::TRect& rect) {
  common::DrawCellEdgeLines(*grid_, rect, col != kColEdit && col != kColState);
}

void TfrmUserMgr::tmrInitTimer(vcl::TObject*) {
  // Off before the load, so the timer fires once for each showing.
  tmrInit->SetEnabled(false);
  if (!LoadUsers()) {
    common::SendCopyDataToMainFrame(kLoadFailedCommand, "");
    return;
  }
  FillGrid();
}

bool TfrmUserMgr::LoadUsers() {
  auto service = common::GetIUserRightsService();
  // Roles come first, because FillRow turns a user's role code into its name through the service.
  if (!RunUserAccountCall("获取用户权限列表", "获取用户权限列表失败：",
                          [&] { return service->synGetUserRoleList(false, nullptr); })) {
    return false;
  }
  return RunUserAccountCall("获取用户列表", "获取用户列表失败：",
                            [&] { return service->synGetUserList(users_, nullptr); });
}

void TfrmUserMgr::FillGrid() {
  rtl::UpdateScope update(*grid_);
  const int count = users_ != nullptr ? users_->GetCount() : 0;
  // 3 users give 4 rows with the title; 0 users give 2, the second one emptied and hidden below.
  grid_->SetRowCount(count > 0 ? count + 1 : 2);
  grid_->ClearRows(1, grid_->RowCount() - 1);
  grid_->SetRowHeights(1, count > 0 ? kHouseGridRowHeight : 0);
  for (int i = 0; i < count; ++i) FillRow(i + 1, *users_->GetUserItem(i));
}

void TfrmUserMgr::FillRow(int row, common::IuserRightsItem& user) {
  auto service = common::GetIUserRightsService();
  std::string roleName;
  std::string stateText;
  service->GetRoleName(user.GetRole(), roleName);
  service->GetYxbzText(user.GetYxbz(), stateText);
  const bool inUse = InUse(user);
  grid_->SetCells(0, row, std::to_string(row));
  grid_->SetCells(1, row, user.GetUsername());
  grid_->SetCells(2, row, roleName);
  grid_->SetCells(3, row, stateText);
  grid_->SetCells(4, row, user.GetBz());
  grid_->SetCells(kColEdit, row, inUse ? "修改" : "");
  grid_->SetCells(kColState, row, inUse ? "停用" : "启用");
  grid_->SetCells(kColReset, row, inUse ? "重置密码" : "");
}

void TfrmUserMgr::btnAddUserClick(vcl::TObject*) {
  rtl::ComPtr<common::IuserRightsItem> user;
  common::GetIUserRightsService()->NewUserItem(user);
  if (!ShowUserAdd(user.Get())) return;
  users_->Add(user.Get());
  const int count = users_->GetCount();
  // The first user goes into the hidden row 1, which is there already; a second one makes it 3
  // rows.
  if (count > 1) grid_->SetRowCount(count + 1);
  grid_->SetRowHeights(count, kHouseGridRowHeight);
  FillRow(count, *user);
  common::Inform("新增成功，初始用户密码为用户名");
}

void TfrmUserMgr::GridClickCell(vcl::TObject*, int row, int col) {
  // Turns away the title row and the hidden row of an empty list: with 0 users, row 1 is already
  // beyond the count.
  if (row < 1 || users_ == nullptr || row > users_->GetCount()) return;
  rtl::ComPtr<common::IuserRightsItem> user = users_->GetUserItem(row - 1);
  if (col == kColEdit && InUse(*user)) EditUser(row, *user);
  else if (col == kColState) ChangeState(row, *user);
  else if (col == kColReset && InUse(*user)) ResetPassword(row, *user);
}

void TfrmUserMgr::EditUser(int row, common::IuserRightsItem& user) {
  if (!ShowUserEdit(&user)) return;
  FillRow(row, user);
  common::Inform("修改成功");
}

// A failed request puts the previous state back, so that the list shows what the tax authority holds.
void TfrmUserMgr::ChangeState(int row, common::IuserRightsItem& user) {
  const bool enable = !InUse(user);
  if (!common::Ask(enable ? "确定启用该用户？" : "确定停用该用户？")) return;
  // Kept as text and not derived from enable, so that a state such as X comes back exactly.
  const std::string previous = user.GetYxbz();
  // Set before the call, since the request carries the item itself.
  user.SetYxbz(enable ? "Y" : "N");
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  auto service = common::GetIUserRightsService();
  if (RunUserAccountCall(enable ? "正在启用" : "正在停用", enable ? "启用失败：" : "停用失败：",
                         [&] { return service->synModifyUser(djxh, "3", nullptr, &user); })) {
    FillRow(row, user);
  } else {
    user.SetYxbz(previous);
  }
}

void TfrmUserMgr::ResetPassword(int row, common::IuserRightsItem& user) {
  if (!common::Ask("确定重置密码？")) return;
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  auto service = common::GetIUserRightsService();
  // Sends the item as it stands; operation "4" is what sets a reset apart from the state change's
  // "3".
  if (!RunUserAccountCall("正在重置密码", "重置密码失败：",
                          [&] { return service->synModifyUser(djxh, "4", nullptr, &user); })) {
    return;
  }
  FillRow(row, user);
  common::Inform("重置成功，重置后的用户密码为用户名");
}

}  // namespace velquor
