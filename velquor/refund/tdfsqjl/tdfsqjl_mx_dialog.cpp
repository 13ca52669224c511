/*
 * Shows the detail lines of one application record in a modal dialog, working on its own copy of
 * the record. On show it loads the levy combos, sorts the lines and runs a first search. A search
 * reads the conditions, filters the held lines into shown_ and recomputes the page count; GotoPage
 * then draws one page out of shown_. The record must therefore be set before the dialog is shown,
 * and searching or paging never changes it.
 */
#include "velquor/refund/tdfsqjl/tdfsqjl_mx_dialog.h"

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmTdfsqjlMx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/widgets/month_edits.h"
#include "velquor/core/view_look.h"
#include "velquor/core/refund_code_names.h"
#include "velquor/core/refund_combo.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/tdfsqjl/tdfsqjl_details.h"
#include "velquor/refund/tdfsqjl/tdfsqjl_records.h"

namespace velquor {

namespace {

// The same section name serves ApplyGridTitles and SaveGridColumnWidths, so both must keep using
// it.
constexpr char kDetailGridSection[] = "TFrmTdfsqjlMx";

// Column 0 is the serial number; the other ten follow the order of the array that DetailCells
// returns. Moving a title means moving its cell there, and the amount's column index in the
// alignment handler too.
const std::vector<common::TGridTitle> kApplicationDetailTitles = {
    {50, "序号"},          {180, "社保经办机构"}, {180, "征收项目"}, {180, "征收品目"},
    {140, "费款所属期起"}, {140, "费款所属期止"}, {140, "本次申请退抵费额"}, {140, "核验状态"},
    {180, "核验不通过原因"}, {180, "职工姓名"},     {180, "证件号码"}};

}  // namespace

TFrmTdfsqjlMx::TFrmTdfsqjlMx(vcl::TComponent* owner) : TFrmPageDlgBase(owner) {
  forms::BindFrmTdfsqjlMx(*this);
}

const vcl::TComponentClass& TFrmTdfsqjlMx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmTdfsqjlMx>("TFrmTdfsqjlMx", &TFrmPageDlgBase::StaticClass());
  return cls;
}

// CreateGrid places the grid on pnlGrid, which the constructor's bind call has to have set up
// before.
void TFrmTdfsqjlMx::FormCreate(vcl::TObject* sender) {
  TFrmPageDlgBase::FormCreate(sender);
  CreateGrid();
  for (controls::TjwQuillonDateEdit* month : {dtFkssqq, dtFkssqz}) {
    month->SetCalendarMode(controls::cmMonths);
    month->SetDateFmt("yyyy-mm");
    month->SetText("");
  }
  // The codes are compared as texts with a line's "sbbmhyjg", so the leading zero matters: "1"
  // would not match "01".
  FillCombo(*cbbHyzt, {{"审核通过", "01"}, {"审核失败", "02"}}, true);
}

void TFrmTdfsqjlMx::CreateGrid() {
  // The dialog owns the grid and frees it with its other components; grid_ is only a reference.
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdTdfsqjlMx");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(kApplicationDetailTitles.size()));
  common::ApplyGridTitles(*grid_, kDetailGridSection, kApplicationDetailTitles);
  // Column 6 holds the amount and is right-aligned below the header; all else is centered.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row > 0 && col == 6 ? vcl::taRightJustify : vcl::taCenter;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  ClearGrid();
}

// A grid needs at least one row beyond its fixed ones, so the empty state is a header plus one
// blank data row of height 0. The row count is set first, as one fixed row has to fit into it.
void TFrmTdfsqjlMx::ClearGrid() {
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
}

// The sub-items depend on the chosen levy item, so the items load first. Sorting comes before the
// search because FilterDetails keeps the order it is given.
void TFrmTdfsqjlMx::FormShow(vcl::TObject* sender) {
  TFrmPageDlgBase::FormShow(sender);
  LoadLevyItems();
  LoadLevySubItems();
  // Without this test, operator[] would add a null "mxList" to a record that has none.
  if (record_.value("mxList", nlohmann::json()).is_array()) {
    common::TCommonUtils::QuickSortJsonArray(record_["mxList"], {"fkssqq", "fkssqz"}, false);
  }
  btnSearchClick(nullptr);
}

void TFrmTdfsqjlMx::FormDestroy(vcl::TObject* sender) {
  // The widths must be read while the grid still exists; it is null if FormCreate never got as far
  // as CreateGrid.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kDetailGridSection, kApplicationDetailTitles);
  TFrmPageDlgBase::FormDestroy(sender);
}

void TFrmTdfsqjlMx::LoadLevyItems() {
  std::vector<std::string> codes;
  common::GetICompanyService()->GetLevyItems(common::GetIKjywrInfo()->GetDjxh(), codes);
  std::vector<ComboEntry> entries;
  for (const std::string& code : codes) entries.push_back({LevyItemNames(code, "", "")[0], code});
  FillCombo(*cbbZsxm, entries, true);
  // With no codes the combo is left with a single prompt entry whose code is empty, which filters
  // nothing.
  if (entries.empty()) FillCombo(*cbbZsxm, {{kRefundChoose, ""}}, false);
}

// Runs again on each change of the levy item, so that the sub-item combo offers only codes of that
// item; a sub-item of another item would match no line.
void TFrmTdfsqjlMx::LoadLevySubItems() {
  const std::string item = Chosen(*cbbZsxm);
  std::vector<std::string> codes;
  common::GetICompanyService()->GetLevySubItems(common::GetIKjywrInfo()->GetDjxh(), codes, 0, 0, item);
  std::vector<ComboEntry> entries;
  for (const std::string& code : codes) entries.push_back({LevyItemNames(item, code, "")[1], code});
  FillCombo(*cbbZspm, entries, true);
  if (entries.empty()) FillCombo(*cbbZspm, {{kRefundChoose, ""}}, false);
}

void TFrmTdfsqjlMx::cbbZsxmChange(vcl::TObject*) { LoadLevySubItems(); }

// Only the conditions are reset; the grid keeps the last result until the next search. The
// sub-item combo is refilled rather than set to its first entry, since its list belongs to the
// levy item just reset.
void TFrmTdfsqjlMx::btnResetClick(vcl::TObject*) {
  for (controls::TjwQuillonDateEdit* month : {dtFkssqq, dtFkssqz}) month->SetText("");
  for (controls::TNuvComboBox* box : {cbbHyzt, cbbZsxm}) box->SetItemIndex(0);
  LoadLevySubItems();
}

void TFrmTdfsqjlMx::btnSearchClick(vcl::TObject*) {
  const TdfsqjlDetailFilter filter{.startMonth = MonthEditText(*dtFkssqq),
                                   .endMonth = MonthEditText(*dtFkssqz),
                                   .sbbmhyjg = Chosen(*cbbHyzt),
                                   .zsxmDm = Chosen(*cbbZsxm),
                                   .zspmDm = Chosen(*cbbZspm)};
  const std::string refusal = DetailMonthsRefusal(filter);
  // A refusal leaves shown_, the record count and the current page as they were.
  if (!refusal.empty()) {
    common::GetIUIService()->ShowWarning(refusal, 0);
    return;
  }
  common::TWaitHint hint("正在加载");
  SetEnabled(false);
  // shown_ and FRecordCount are both replaced before the pages are counted and drawn, so that page
  // numbers and rows come from the same filtered list.
  shown_ = FilterDetails(record_.value("mxList", nlohmann::json::array()), filter);
  FRecordCount = static_cast<int32_t>(shown_.size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
  SetEnabled(true);
}

bool TFrmTdfsqjlMx::GotoPage(int32_t page) {
  TFrmPageDlgBase::GotoPage(page);
  ClearGrid();
  // The rows follow FCurPage as the base class leaves it, not the argument. With first at 40, a
  // page size of 20 and 45 lines, last is 45: five data rows, numbered 41 to 45.
  const int64_t first = FirstRowIndex(FCurPage);
  const int64_t last = std::min<int64_t>(first + FPageSize, static_cast<int64_t>(shown_.size()));
  if (last <= first) return true;
  int review = -1;
  // The record's own review decides whether the lines show their review texts; "01" reads as 1 and
  // counts as passed.
  const bool passed =
      rtl::TryStrToInt(rtl::Trim(RefundPathText(record_, "hyzt")), review) && review == kReviewPassedState;
  grid_->SetRowCount(static_cast<int>(last - first) + 1);
  for (int64_t index = first; index < last; ++index) {
    const int row = static_cast<int>(index - first) + 1;
    // ClearGrid left row 1 at height 0, so the height has to be set again for the row to be seen.
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    grid_->SetCells(0, row, std::to_string(index + 1));
    const auto cells = DetailCells(shown_[static_cast<size_t>(index)], passed);
    for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, row, cells[col]);
  }
  return true;
}

// The dialog has no owner, so it is freed here on both paths, also when showing it raises.
void ShowTdfsqjlMx(const nlohmann::json& record) {
  auto* dialog = vcl::Create<TFrmTdfsqjlMx>(nullptr);
  try {
    dialog->SetRecord(record);
    dialog->ShowModal();
  } catch (...) {
    dialog->Free();
    throw;
  }
  dialog->Free();
}

}  // namespace velquor
