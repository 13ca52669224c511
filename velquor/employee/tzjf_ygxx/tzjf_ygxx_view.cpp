/*
 * Lists the employees who stopped paying, one page at a time, with a stop date column for each
 * insurance type of the company. FormCreate builds the grid and controls, FormShow posts a
 * message, and WndProc turns that message into the first Query. Query loads all matching keys into
 * keys_, then GotoPage fetches only its own page into rows_ and FillGrid draws it. Grid row r
 * shows rows_[r - 1], and the ticks, the detail dialog and the export rely on that offset. types_
 * is read once and fixes the column positions.
 */
#include "velquor/employee/tzjf_ygxx/tzjf_ygxx_view.h"

#include "common/common_utils.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "forms/FrmTzjfYgxx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "host/employee_service_intf.h"
#include "rtl/clock.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"
#include "vcl/kernel/application.h"
#include "velquor/core/code_name_cache.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/first_load_message.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/choice_combo.h"
#include "velquor/employee/employee_list_layout.h"
#include "velquor/employee/employee_sheet.h"
#include "velquor/employee/ygcbxx_mx_dialog.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/ygcbxx_rows.h"
#include "velquor/widgets/header_frame.h"
#include "common/wait_hint.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Runs during static initialisation, which makes the view available under its menu code without a
// call from elsewhere; the bool exists only to carry the initialiser.
[[maybe_unused]] const bool tzjfYgxxViewRegistered = [] {
  RegisterViewClass(&TFrmTzjfYgxx::StaticClass(), ViewId(kTzjfYgxxMenuCode));
  return true;
}();

constexpr int kGroupWidth = 180;

}  // namespace

TFrmTzjfYgxx::TFrmTzjfYgxx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmTzjfYgxx(*this);
}

const TViewClass& TFrmTzjfYgxx::StaticClass() {
  // A function-local static is built on the first call, so the registration above can use it
  // during static initialisation.
  static const auto cls = MakeViewClass<TFrmTzjfYgxx>("TFrmTzjfYgxx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

// The link follows the type columns: with 7 fixed columns and 2 types it is column 9.
int TFrmTzjfYgxx::DetailColumn() const { return kEmployeeFixedColumns + static_cast<int>(types_.size()); }

void TFrmTzjfYgxx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // Must come before CreateGrid, which takes the column count and the detail column from types_;
  // the handlers there keep that column by value, so types_ must not change afterwards.
  types_ = common::GetICompanyService()->GetInsuranceTypes();
  CreateGrid();
  CreateExportControl();
  groupTree_ = vcl::Create<TPopGroupTree>(this);
  groupTree_->SetName("GroupTree");
  groupTree_->SetParent(pnlTop);
  groupTree_->SetBounds(lblGroup->Left() + lblGroup->Width(), kEmployeeGroupPickerTop, kGroupWidth,
                        groupTree_->Height());
  FillCombos();
}

void TFrmTzjfYgxx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridTzjfYgxx");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  const int detail = DetailColumn();
  grid_->SetColCount(detail + 1);
  grid_->SetFixedCols(0);
  SetEmployeeGridColumns(*grid_, types_);
  grid_->SetColWidths(detail, kEmployeeOperationColumnWidth);
  grid_->SetCells(detail, 0, "操作");
  grid_->AddCheckBox(0, 0, false);
  grid_->OnGetAlignment = [detail](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 || col == detail ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [detail](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                   vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    if (row > 0 && col == detail) font.SetColor(common::kGridLinkColor);
  };
  common::ApplyLinkColumnsLook(*grid_, [detail](int col) { return col == detail; });
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    if (!keys_.empty()) common::SyncGridCheckBoxes(*grid_, col, row, checked);
  };
  // Only the tick column can be edited, and not while there are no keys, when the grid holds just
  // the hidden row.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& can) { can = col == 0 && !keys_.empty(); };
  // The grid reports the row before the column, while CellClicked takes the column first.
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { CellClicked(col, row); };
  ClearGrid();
}

void TFrmTzjfYgxx::CreateExportControl() {
  ppExport_ = vcl::Create<controls::TPopControl>(this);
  ppExport_->SetName("ppExport");
  ppExport_->SetParent(pnlTop);
  ppExport_->SetBounds(18, 12, 100, 32);
  ppExport_->SetText("导出");
  for (const auto& [name, caption] : {std::pair{"N1", "选中数据"}, std::pair{"N2", "全部数据"}}) {
    auto entry = std::make_unique<controls::TPopRec>();
    entry->Name = name;
    entry->Caption = caption;
    ppExport_->AddItem(std::move(entry));
  }
  ppExport_->OnPopSelect = [this](vcl::TObject*, const controls::TPopRec* entry) {
    if (entry) ExportClicked(entry->Name == "N1");
  };
}

void TFrmTzjfYgxx::N1Click(vcl::TObject*) { ExportClicked(true); }
void TFrmTzjfYgxx::N2Click(vcl::TObject*) { ExportClicked(false); }

void TFrmTzjfYgxx::FillCombos() {
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  FillUnitNumberChoices(*cbbDwbh);
}

void TFrmTzjfYgxx::FormShow(vcl::TObject*) {
  AdjustComboDropWidth(*cbbZjlx);
  AdjustComboDropWidth(*cbbDwbh);
  // Posted instead of calling Query, so that the form finishes showing before the first load
  // begins in WndProc.
  win::PostMessage(Handle(), kViewFirstLoadMessage, 0, 0);
}

void TFrmTzjfYgxx::WndProc(vcl::TMessage& message) {
  if (message.Msg != kViewFirstLoadMessage) return Tfrm_PageViewBase::WndProc(message);
  common::TCommonUtils::Delay(100);
  Query();
}

nlohmann::json TFrmTzjfYgxx::BuildCondition() const {
  return {{"xm", rtl::Trim(edtXm->Text())},
          {"zjlx", ChoiceCode(*cbbZjlx)},
          {"zjhm", rtl::Trim(edtZjhm->Text())},
          {"fzid", groupTree_->PickedGroupId()},
          {"dwbh", ChoiceCode(*cbbDwbh)}};
}

void TFrmTzjfYgxx::ClearGrid() {
  ResetToHiddenDataRow(*grid_);
  // Without this a header tick from the previous page would stay above unticked rows.
  grid_->SetCheckBoxState(0, 0, false);
}

void TFrmTzjfYgxx::btnSearchClick(vcl::TObject*) { Query(); }

// Empties the old result and switches the export off before asking, so an empty answer leaves no
// rows to open or export. The export comes back only after page 1 has been requested.
void TFrmTzjfYgxx::Query() {
  {
    common::TWaitHint hint("正在查询...");
    ClearGrid();
    rows_ = nlohmann::json::array();
    ppExport_->SetEnabled(false);
    condition_ = BuildCondition();
    keys_ = nlohmann::json::array();
    common::GetIEmployeeService()->QueryEmployeeKeys(condition_, 0, keys_);
    // A reply of another JSON type counts as no match, because size() would otherwise count an
    // object's members, or a lone value as one.
    if (!keys_.is_array()) keys_ = nlohmann::json::array();
    FRecordCount = static_cast<int32_t>(keys_.size());
    lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
    CalcPageCount();
  }
  if (keys_.empty()) return;
  vcl::Application->ProcessMessages();
  GotoPage(1);
  ppExport_->SetEnabled(true);
}

nlohmann::json TFrmTzjfYgxx::FetchRows(size_t first, size_t last) const {
  nlohmann::json rows = nlohmann::json::array();
  // Takes the half-open range from first to last. Keys with characters outside letters and digits
  // are left out of the list, so fewer rows than keys can come back.
  common::GetIEmployeeService()->GetEmployeeRows(PlainQuotedKeyList(keys_, first, last), 0, rows);
  return rows.is_array() ? rows : nlohmann::json::array();
}

bool TFrmTzjfYgxx::GotoPage(int32_t page) {
  if (!Tfrm_PageViewBase::GotoPage(page)) return false;
  const uint32_t started = rtl::GetTickCount();
  {
    common::TWaitHint hint("加载数据...");
    const size_t first = static_cast<size_t>(FirstRowIndex(page));
    // Cuts the last page short: 7 keys at 5 a page give page 2 the indexes 5 and 6.
    const size_t last = std::min(keys_.size(), first + static_cast<size_t>(FPageSize));
    rows_ = FetchRows(first, last);
    FillGrid();
  }
  common::LogError("每页" + std::to_string(FPageSize) + "行加载列表用时：" +
                   std::to_string(rtl::GetTickCount() - started) + "ms");
  return true;
}

void TFrmTzjfYgxx::FillGrid() {
  const int detail = DetailColumn();
  rtl::UpdateScope update(*grid_);
  ClearGrid();
  // With no rows the grid keeps the hidden row that ClearGrid set up. The extra row is the header.
  if (!rows_.empty()) grid_->SetRowCount(static_cast<int>(rows_.size()) + 1);
  CodeNameCache names;
  for (size_t index = 0; index < rows_.size(); ++index) {
    const nlohmann::json& row = rows_[index];
    const int r = static_cast<int>(index) + 1;
    grid_->SetRowHeights(r, kHouseGridRowHeight);
    grid_->AddCheckBox(0, r, false);
    SetEmployeeGridCells(*grid_, r, row, names);
    for (size_t i = 0; i < types_.size(); ++i) {
      grid_->SetCells(kEmployeeFixedColumns + static_cast<int>(i), r, StopDateCell(row, types_[i]));
    }
    grid_->SetCells(detail, r, "详情");
  }
}

void TFrmTzjfYgxx::CellClicked(int col, int row) {
  // Row 0 is the header; the upper bound also rejects the hidden row when rows_ is empty.
  if (col != DetailColumn() || row < 1 || row > static_cast<int>(rows_.size())) return;
  const nlohmann::json& pageRow = rows_[static_cast<size_t>(row - 1)];
  nlohmann::json detail = nlohmann::json::array();
  common::GetIEmployeeService()->GetEmployeeRegistrations(RecordText(pageRow, "ygdjxh"), detail);
  ShowYgcbxxMx(pageRow, detail, TYgcbxxMxMode::Stopped);
}

void TFrmTzjfYgxx::btnResetClick(vcl::TObject*) {
  // Clears only the inputs; the list and condition_ stay as they are until the next search.
  edtXm->SetText("");
  edtZjhm->SetText("");
  cbbZjlx->SetItemIndex(0);
  cbbDwbh->SetItemIndex(0);
  groupTree_->ClearSelection();
}

void TFrmTzjfYgxx::lblExpandClick(vcl::TObject*) {
  expanded_ = !expanded_;
  pnlTop->SetHeight(expanded_ ? kEmployeeQueryExpandedHeight : kEmployeeQueryCollapsedHeight);
  lblExpand->SetCaption(expanded_ ? "收起查询条件" : "展开查询条件");
  // The frame painted by pnlTopPaint depends on expanded_, so the panel has to be redrawn.
  pnlTop->Invalidate();
}

void TFrmTzjfYgxx::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

void TFrmTzjfYgxx::FormDestroy(vcl::TObject*) {}

}  // namespace velquor
