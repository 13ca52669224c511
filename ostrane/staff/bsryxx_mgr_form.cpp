/*
 * Shows the company's staff in a grid with an edit and a delete link in each row, and lets members
 * be added, changed or removed. The grid is built once in FormCreate; FormShow loads the list, and
 * every successful change loads it again, so that grid rows and list records keep the same order.
 * A click first moves the list to the record of its row, and the edit dialog and the deletion then
 * work on that current record. While the last load failed, staff_ is null and the grid has only
 * its heading.
 */
#include "ostrane/staff/bsryxx_mgr_form.h"

#include <array>
#include <exception>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmBsryxxMgr_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/grid_metrics.h"
#include "ostrane/core/ostrane_accessors.h"
#include "common/wait_hint.h"
#include "ostrane/core/validate_sbmm_dialog.h"
#include "ostrane/staff/edit_bsryxx_dialog.h"
#include "ostrane/core/mobile_number.h"
#include "rtl/update_scope.h"
#include "vcl/controls/popup_menu.h"

namespace ostrane {

namespace {

// Used for reading the column widths in CreateGrid and for saving them in FormDestroy; with
// different names saved widths would not come back.
constexpr char kLayoutName[] = "bsryxxMgr";
constexpr int kWidePostWidth = 127;

// The position in this table is the column number, and its size sets the column count. The last
// two headings are the same because CreateGrid merges their cells into one.
const std::array<common::TGridTitle, 6> kStaffTitles{
    {{40, "序号"}, {209, "姓名"}, {70, "岗位"}, {235, "手机号码"}, {50, "操作"}, {50, "操作"}}};

bool IsLinkColumn(int col) { return col == TfrmBsryxxMgr::kColEdit || col == TfrmBsryxxMgr::kColDelete; }

std::string Field(common::IBsryxxInf& staff, void (common::IBsryxxInf::*get)(std::string&)) {
  std::string text;
  (staff.*get)(text);
  return text;
}

}  // namespace

TfrmBsryxxMgr::TfrmBsryxxMgr(vcl::TComponent* owner) : vcl::TForm(owner) {
  forms::BindfrmBsryxxMgr(*this);
}

const vcl::TComponentClass& TfrmBsryxxMgr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmBsryxxMgr>("TfrmBsryxxMgr", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmBsryxxMgr::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmBsryxxMgr::FormCreate(vcl::TObject*) { CreateGrid(); }

void TfrmBsryxxMgr::FormShow(vcl::TObject*) { LoadStaff(); }

// caFree destroys the form on closing, which leads to FormDestroy and the saving of the widths.
void TfrmBsryxxMgr::FormClose(vcl::TObject*, vcl::TCloseAction& action) { action = vcl::caFree; }

void TfrmBsryxxMgr::FormDestroy(vcl::TObject*) {
  // Null when the form goes before CreateGrid has run. An exception from saving is only logged, so
  // that it cannot interrupt the destruction.
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kLayoutName, kStaffTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmBsryxxMgr.FormDestroy]") + e.what());
  }
}

void TfrmBsryxxMgr::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdStaff");
  common::InitGridStyle(*grid_, pnlGrid, kGridRowHeight, 10);
  common::SwitchOffGridLines(*grid_);
  grid::TGridOptions options = grid_->Options();
  options.Include(grid::goEditing);
  grid_->SetOptions(options);
  grid_->SetEditOnFirstClick(true);
  grid_->SetSelectionColor(vcl::clWhite);
  grid_->SetColCount(static_cast<int>(kStaffTitles.size()));
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kLayoutName, kStaffTitles);
  grid_->MergeCells(kColEdit, 0, 2, 1);
  // The edit link is pushed right and the delete link left, so the two meet at their common
  // border. Mind the arguments: this event, OnCanEditCell and OnClickCell pass the row first,
  // OnDrawCell the column.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0) h = vcl::taCenter;
    else if (col == kColEdit) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, &IsLinkColumn);
  // The two links read as one cell.
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    common::DrawLinkPairCellLines(*grid_, col, row, rect, kColEdit);
  };
  // Data cells of the first four columns open a read-only editor, so that their text can be selected.
  grid_->OnCanEditCell = [](vcl::TObject*, int row, int col, bool& canEdit) { canEdit = row > 0 && col < kColEdit; };
  grid_->OnGetEditorType = [](vcl::TObject*, int, int, grid::TEditorType& editor) { editor = grid::edReadOnly; };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
}

void TfrmBsryxxMgr::LoadStaff() {
  std::string error;
  rtl::ComPtr<common::IBsryxxInf> loaded;
  {
    common::TWaitHint hint("正在获取办事人员信息...");
    common::GetIKjywrService()->QueryBsryxxList(GetIKjywrInfo()->GetDjxh(), error, loaded);
  }
  // Replaced even when loading failed, so no click can act on an outdated list: GridClickCell
  // ignores a null list, and btnAddClick tries to load again.
  staff_ = loaded;
  if (staff_ == nullptr) {
    // The fixed row is given up before the grid shrinks to one row, so the heading is never the
    // only row and fixed at once. ShowStaff likewise fixes it only when there are members.
    grid_->SetFixedRows(0);
    grid_->SetRowCount(1);
    GetIUIService()->ShowInfo(error.empty() ? "获取办事人员信息失败！" : error, 0);
    return;
  }
  ShowStaff();
}

void TfrmBsryxxMgr::ShowStaff() {
  const int count = staff_->Count();
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(count + 1);
  if (count > 0) grid_->ClearRows(1, count);
  int row = 1;
  // Bounded by the end of the list and by `count`, so a list that yields more records than it
  // counted cannot write past the last row.
  for (bool more = staff_->First(); more && !staff_->Eof() && row <= count; more = staff_->Next(), ++row) {
    grid_->SetCells(0, row, std::to_string(row));
    grid_->SetCells(1, row, Field(*staff_, &common::IBsryxxInf::GetXm));
    grid_->SetCells(2, row, Field(*staff_, &common::IBsryxxInf::GetGw));
    // Only the grid gets the masked number; the list keeps the full one, which DeleteMember passes
    // on.
    grid_->SetCells(3, row, MaskedMobile(Field(*staff_, &common::IBsryxxInf::GetSjhm)));
    grid_->SetCells(kColEdit, row, "编辑");
    // A single member gets no delete link, in step with the check at the start of DeleteMember.
    grid_->SetCells(kColDelete, row, count >= 2 ? "删除" : "");
  }
  grid_->SetFixedRows(count > 0 ? 1 : 0);
  if (count > 9) grid_->SetColWidths(2, kWidePostWidth);
}

void TfrmBsryxxMgr::GridClickCell(int row, int col) {
  // Row 0 is the heading and the list counts from 0, so grid row 3 is record 2. GoTo also makes
  // that record current, which both branches below depend on.
  if (row < 1 || staff_ == nullptr || !staff_->GoTo(row - 1)) return;
  if (col == kColEdit) {
    if (EditStaffMember(staff_.Get(), false)) LoadStaff();
  } else if (col == kColDelete) {
    DeleteMember();
  }
}

void TfrmBsryxxMgr::DeleteMember() {
  // Needed although the link is missing then: a click on the empty cell arrives here all the same.
  if (staff_->Count() <= 1) return;
  if (!ValidateDeclarationPassword("", "", "")) return;
  auto& s = *staff_;
  std::string error;
  // Operation "3" deletes; the staff page uses "1" to add and "2" to change. The fields are read
  // from the record GridClickCell made current.
  if (common::GetIKjywrService()->SaveBsryxx(
          "3", Field(s, &common::IBsryxxInf::GetXm), GetIKjywrInfo()->GetDjxh(),
          Field(s, &common::IBsryxxInf::GetSfzjlx), Field(s, &common::IBsryxxInf::GetSfzjhm),
          Field(s, &common::IBsryxxInf::GetGw), Field(s, &common::IBsryxxInf::GetBsryId),
          Field(s, &common::IBsryxxInf::GetSjhm), error)) {
    // Replaces the list that `s` refers to, so `s` must not be used after this call.
    LoadStaff();
    return;
  }
  GetIUIService()->ShowInfo("删除失败：" + error, 0);
}

void TfrmBsryxxMgr::btnAddClick(vcl::TObject*) {
  // A new member needs the list: its id, and the check that the mobile number is not listed yet.
  if (staff_ == nullptr) LoadStaff();
  // Still null means that loading failed again, which LoadStaff has already told the user.
  if (staff_ == nullptr) return;
  if (EditStaffMember(staff_.Get(), true)) LoadStaff();
}

}  // namespace ostrane
