/*
 * Shows one month of reception rows in a paged grid, with filters and the month's totals. Showing
 * the form posts a message whose handler runs the first Query, and the search button runs the same
 * one. Query tries the rows in memory, then the cache, then the service; a source that succeeds
 * ends in FilterAndShow, and GotoPage draws one page of the result. filtered_ holds indexes into
 * month_.rows, so it must be rebuilt whenever month_ changes. types_ is read once in FormCreate
 * and fixes the insurance columns for the grid, RowCells and the export.
 */
#include "velquor/employee/ygcbxx/ygcbxx_jsqk_cx_view.h"

#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_look.h"
#include "common/intf/syspzxx_intf.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmYgcbxxJsqkCx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"
#include "vcl/kernel/application.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/first_load_message.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/choice_combo.h"
#include "velquor/employee/employee_list_layout.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/employee/reception_accessors.h"
#include "velquor/core/record_text.h"
#include "velquor/widgets/header_frame.h"
#include "common/wait_hint.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The lambda runs while static objects are initialized, which puts the class in the registry under
// its menu code without a call from elsewhere.
[[maybe_unused]] const bool ygcbxxJsqkCxViewRegistered = [] {
  RegisterViewClass(&TFrmYgcbxxJsqkCx::StaticClass(), ViewId(kYgcbxxJsqkCxMenuCode));
  return true;
}();

// In the order of kReceptionFixedTitles; CreateGrid indexes both with the same column, so each
// needs kFixedColumns entries.
constexpr int kReceptionGridFixedWidths[] = {50, 100, 60, 130, 180, 100, 180, 180};
constexpr int kFixedColumns = 8;
constexpr int kReceptionGridTypeWidth = 150;
constexpr int kReceptionGridUpdateTypeWidth = 120;

// The month's key in Query: zero-padded text, so that equal months compare equal whatever the day,
// as 2024-05-03 and 2024-05-28 both give "2024-05".
std::string Month(double date) { return rtl::FormatDateTime("yyyy-mm", date); }

}  // namespace

TFrmYgcbxxJsqkCx::TFrmYgcbxxJsqkCx(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmYgcbxxJsqkCx(*this);
}

const TViewClass& TFrmYgcbxxJsqkCx::StaticClass() {
  static const auto cls = MakeViewClass<TFrmYgcbxxJsqkCx>("TFrmYgcbxxJsqkCx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmYgcbxxJsqkCx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // Must come before CreateGrid, which derives the column count from types_.
  types_ = common::GetICompanyService()->GetInsuranceTypes();
  CreateGrid();
  FillCombos();
  dtCssj->SetCalendarMode(controls::cmMonths);
  dtCssj->SetDateFmt("yyyy-mm");
  dtCssj->EditControl().SetEnabled(false);  // only the calendar sets the month
  // After FillCombos, since the reset selects the first entry of a filled combo.
  btnResetClick(nullptr);
  // loaded_ is still false here, so naming the current month does not make Query take rows from
  // memory.
  loadedMonth_ = Month(rtl::Now());
  btnExport->SetEnabled(false);
}

void TFrmYgcbxxJsqkCx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridJsqk");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  // The update type's column follows the insurance types: with 5 types last is 8 + 5 = 13 and the
  // grid has 14 columns.
  const int last = kFixedColumns + static_cast<int>(types_.size());
  grid_->SetColCount(last + 1);
  grid_->SetFixedCols(0);
  for (int col = 0; col < kFixedColumns; ++col) {
    grid_->SetColWidths(col, kReceptionGridFixedWidths[col]);
    grid_->SetCells(col, 0, kReceptionFixedTitles[col]);
  }
  for (size_t i = 0; i < types_.size(); ++i) {
    grid_->SetColWidths(kFixedColumns + static_cast<int>(i), kReceptionGridTypeWidth);
    grid_->SetCells(kFixedColumns + static_cast<int>(i), 0, CodeName(common::GetDictXzlx, types_[i]));
  }
  grid_->SetColWidths(last, kReceptionGridUpdateTypeWidth);
  grid_->SetCells(last, 0, "更新类型");
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  ClearGrid();
}

void TFrmYgcbxxJsqkCx::FillCombos() {
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictRszjlxGz));
  FillUnitNumberChoices(*cbbDwbh);
}

void TFrmYgcbxxJsqkCx::FormShow(vcl::TObject*) {
  AdjustComboDropWidth(*cbbZjlx);
  AdjustComboDropWidth(*cbbDwbh);
  // Posted, not called, so that FormShow returns before the first query starts.
  win::PostMessage(Handle(), kViewFirstLoadMessage, 0, 0);
}

void TFrmYgcbxxJsqkCx::WndProc(vcl::TMessage& message) {
  if (message.Msg != kViewFirstLoadMessage) return Tfrm_PageViewBase::WndProc(message);
  common::TCommonUtils::Delay(100);
  Query();
}

void TFrmYgcbxxJsqkCx::btnResetClick(vcl::TObject*) {
  // Today at midnight, which is never later than now and so passes Query's check for a future
  // date.
  dtCssj->SetDate(rtl::DateOf(rtl::Now()));
  edtXm->SetText("");
  edtZjhm->SetText("");
  cbbZjlx->SetItemIndex(0);
}

// Callers that clear the list for good also have to refresh the count label and the page count, as
// Query does.
void TFrmYgcbxxJsqkCx::ClearGrid() {
  ResetToHiddenDataRow(*grid_);
  FRecordCount = 0;
}

void TFrmYgcbxxJsqkCx::btnSearchClick(vcl::TObject*) { Query(); }

void TFrmYgcbxxJsqkCx::Query() {
  btnSearch->SetEnabled(false);
  // The destructor enables the button again on every way out, including the early return for a
  // future month and an exception.
  struct Enable {
    controls::TNuvSpeedButton* button;
    ~Enable() { button->SetEnabled(true); }
  } enableAgain{btnSearch};
  common::TWaitHint hint("正在查询...");
  ClearGrid();
  filtered_.clear();
  lblPageRecCount->SetCaption("共0条记录");
  CalcPageCount();
  btnExport->SetEnabled(false);
  // A month that has not begun has nothing to query; the list stays cleared and the rows in memory
  // are kept.
  if (dtCssj->Date() > rtl::Now()) return;
  const std::string month = Month(dtCssj->Date());
  // The rows in memory belong to loadedMonth_. Going from "2024-05" to "2024-06" drops them, and
  // if the new month then fails to load, a return to "2024-05" reads its source again.
  if (month != loadedMonth_) loaded_ = false;
  // The order goes from cheapest to dearest and stops at the first success; loadedMonth_ moves on
  // only then.
  if ((loaded_ && FilterAndShow()) || ReadCache(month) || NetQuery(month, hint)) loadedMonth_ = month;
}

// Returns true even when no row passes the filter, because an empty result is an answer and must
// not send Query on to the cache or the service.
bool TFrmYgcbxxJsqkCx::FilterAndShow() {
  if (!loaded_) return false;
  filtered_ = FilterReception(month_.rows, {rtl::Trim(edtXm->Text()), ChoiceCode(*cbbZjlx),
                                            rtl::Trim(edtZjhm->Text()), ChoiceCode(*cbbDwbh)});
  FRecordCount = static_cast<int32_t>(filtered_.size());
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  if (FRecordCount > 0) {
    // Lets the new count be painted before the page is filled.
    vcl::Application->ProcessMessages();
    GotoPage(1);
    btnExport->SetEnabled(true);
  }
  return true;
}

// Both the cache and the live query end here. The two totals come from the whole month, so a
// change of filter leaves them as they are.
void TFrmYgcbxxJsqkCx::ShowMonth(const nlohmann::json& raw) {
  const std::vector<std::string> keys = common::GetICompanyService()->GetInsuranceAccountKeys();
  month_ = AggregateReception(raw, std::unordered_set<std::string>(keys.begin(), keys.end()));
  loaded_ = true;
  lblTotal->SetCaption(std::to_string(month_.persons));
  lblZy->SetCaption(std::to_string(month_.newcomers));
  FilterAndShow();
}

// The order must match the titles set in CreateGrid and WriteExport: the fixed columns, one cell
// for each entry of types_, then the update type.
std::vector<std::string> TFrmYgcbxxJsqkCx::RowCells(const ReceptionRow& row, size_t number) const {
  std::string unit = row.dwbh;
  // GotoPage sets the flag, so an export follows the setting as it was when a page was last shown.
  // A unit "1001" with the note "A" becomes "1001(A)".
  if (dwxzShown_) {
    std::string note;
    GetICompanyDwxz()->GetDwxzText(unit, note);
    unit += "(" + note + ")";
  }
  std::vector<std::string> cells = {std::to_string(number),
                                    row.xm,
                                    GenderName(row.sex),
                                    CodeName(common::GetDictRszjlxGz, row.zjlx),
                                    row.zjhm,
                                    unit,
                                    row.sbjbjgMc,
                                    row.cbrytslbMc};
  for (const std::string& type : types_) {
    // Stays for a type the row has no entry for; if a code occurs twice, the later entry wins.
    std::string cell = "— —";
    for (const ReceptionType& entry : row.types) {
      if (entry.code == type) cell = entry.stop;
    }
    cells.push_back(cell);
  }
  cells.push_back(TransferTypeText(row.transferType));
  return cells;
}

bool TFrmYgcbxxJsqkCx::GotoPage(int32_t page) {
  if (!Tfrm_PageViewBase::GotoPage(page)) return false;
  common::TWaitHint hint("加载数据...");
  std::string dwxz;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_QUERY_DWXZ", "", dwxz);
  dwxzShown_ = dwxz == "Y";
  const size_t first = static_cast<size_t>(FirstRowIndex(page));
  // One past the page's last row, cut at the end of the list: with 45 rows, a page size of 20 and
  // first at 40, last is 45 and the page has 5 rows.
  const size_t last = std::min(filtered_.size(), first + static_cast<size_t>(FPageSize));
  rtl::UpdateScope update(*grid_);
  ResetToHiddenDataRow(*grid_);
  // Without rows the grid keeps the hidden data row it was just reset to; otherwise one row is
  // added for the titles.
  if (last > first) grid_->SetRowCount(static_cast<int>(last - first) + 1);
  for (size_t index = first; index < last; ++index) {
    const int r = static_cast<int>(index - first) + 1;
    grid_->SetRowHeights(r, kHouseGridRowHeight);
    // The number restarts at 1 on every page, while the export numbers straight through.
    const std::vector<std::string> cells = RowCells(month_.rows[filtered_[index]], index - first + 1);
    for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col), r, cells[col]);
  }
  return true;
}

void TFrmYgcbxxJsqkCx::lblExpandClick(vcl::TObject*) {
  expanded_ = !expanded_;
  pnlTop->SetHeight(expanded_ ? kEmployeeQueryExpandedHeight : kEmployeeQueryCollapsedHeight);
  lblExpand->SetCaption(expanded_ ? "收起查询条件" : "展开查询条件");
  // pnlTopPaint draws the frame from expanded_, so the panel has to be painted again.
  pnlTop->Invalidate();
}

void TFrmYgcbxxJsqkCx::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

void TFrmYgcbxxJsqkCx::FormDestroy(vcl::TObject*) {}

}  // namespace velquor
