// The settlement schedule: seven label rows, then the increase items with their total, the decrease
// items with theirs and the deductible amount; one data column per detail. Item amounts are typed here;
// each change sums its list again and recomputes the detail.

#include <vector>

#include "common/amount_text.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "velquor/declaration/jssb/jssb_amounts.h"
#include "velquor/declaration/jssb/jssb_bbtx_view.h"
#include "velquor/declaration/jssb/jssb_record.h"
#include "velquor/declaration/jssb/jssb_table_look.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

// Column widths are applied and saved under this one key, so ShowJssbSchedule and
// SaveScheduleWidths must both use it.
constexpr char kScheduleSection[] = "jssbbbtx_fb";
// Also the index of the first item row. The literal offsets 5, 6, 7 and 8 in the row arithmetic
// below are derived from this 7 and must change with it: the increase total, for one, is at 7 + q
// - 1 = q + 6.
constexpr int kLabelRows = 7;
constexpr int kFirstDataCol = 2;
constexpr int kLabelWidth = 100;
constexpr int kDataWidth = 150;
constexpr int kCreatedLabelWidth = 90;
constexpr vcl::TColor kPlainTextColor = 3355443;
constexpr vcl::TColor kTotalTextColor = 551935;
// The order must match the texts array in ShowJssbSchedule, which fills the same rows for each
// detail.
constexpr const char* kRowLabels[kLabelRows] = {"社保经办机构：", "单位社保编码：", "征收项目：", "征收品目：",
                                                 "征收子目：",     "费率：",         "结算属期："};

// The list's rows with its total row; 0 when it is empty.
int ListRows(const nlohmann::json& detail, const char* key) {
  // A missing key or a value that is no array counts as empty. Two items give 3, while no items
  // give 0 and so no total row either.
  const auto list = detail.find(key);
  if (list == detail.end() || !list->is_array() || list->empty()) return 0;
  return static_cast<int>(list->size()) + 1;
}

std::string SettlementPeriod(const nlohmann::json& detail) {
  return rtl::JsonMemberText(detail, "jsssqq") + "－" + rtl::JsonMemberText(detail, "jsssqz");
}

// Default widths for the given number of columns. Applying and saving both build the titles here,
// so the defaults agree.
std::vector<common::TGridTitle> ScheduleTitles(int columns) {
  std::vector<common::TGridTitle> titles(static_cast<size_t>(columns), {kDataWidth, ""});
  for (int col = 0; col < kFirstDataCol && col < columns; ++col) titles[static_cast<size_t>(col)].width = kLabelWidth;
  return titles;
}

// The amounts of a list's items into the detail's column, the names into column 1.
void WriteItems(grid::TAdvStringGrid& grid, int col, int firstRow, int itemRows, const nlohmann::json& items) {
  // itemRows comes from the first detail, so a list of another length is possible: a shorter one
  // leaves its last cells unwritten, and a longer one is cut off. Column 1 is written again for
  // each detail, and the last name written to a row stays.
  if (!items.is_array()) return;
  for (int index = 0; index < itemRows && static_cast<size_t>(index) < items.size(); ++index) {
    const nlohmann::json& item = items[static_cast<size_t>(index)];
    grid.SetCells(1, firstRow + index, rtl::JsonMemberText(item, "xmmc") + "：");
    grid.SetCells(col, firstRow + index, common::PlainAmountText(JssbNumber(item, "tzje")));
  }
}

}  // namespace

void TFrmJssbBbtx::CreateSchedule() {
  schedule_ = vcl::Create<grid::TAdvStringGrid>(this);
  schedule_->SetName("grdFb");
  common::InitGridStyle(*schedule_, pnlFb, kJssbTableRowHeight, kHouseGridFontSize);
  grid::TGridOptions options = schedule_->Options();
  // Single cells are edited here, so whole rows are not selected.
  options.Exclude(grid::goRowSelect);
  options.Include(grid::goEditing);
  schedule_->SetOptions(options);
  schedule_->SetFixedCols(0);
  schedule_->SetColCount(kFirstDataCol);
  // One row more than the labels, so that the fixed rows do not take up the whole grid while there
  // are no details.
  schedule_->SetRowCount(kLabelRows + 1);
  schedule_->SetFixedRows(kLabelRows);
  for (int row = 0; row < kLabelRows; ++row) {
    schedule_->SetCells(0, row, kRowLabels[row]);
    schedule_->MergeCells(0, row, 2, 1);
  }
  schedule_->SetColWidths(0, kCreatedLabelWidth);
  schedule_->SetColWidths(1, kCreatedLabelWidth);
  SetUpScheduleLook();
}

// Lays the grid out anew from details_. The first detail alone decides the row counts, which are
// kept in members because later edits find their list by them. With two increase items and one
// decrease item q is 3 and r is 2: items in rows 7 and 8, their total in 9, the decrease item in
// 10, its total in 11, the deductible amount in 12, 13 rows in all.
void TFrmJssbBbtx::ShowJssbSchedule() {
  const int columns = kFirstDataCol + static_cast<int>(details_.size());
  // Without details both counts are 0 and eight rows remain: the labels and the deductible amount
  // in row 7.
  const nlohmann::json first = details_.empty() ? nlohmann::json::object() : details_[0];
  increaseRows_ = ListRows(first, "tzxmlb");
  decreaseRows_ = ListRows(first, "tjxmlb");
  const int q = increaseRows_;
  const int r = decreaseRows_;
  rtl::UpdateScope update(*schedule_);
  schedule_->Clear();
  schedule_->SetColCount(columns);
  schedule_->SetRowCount(q + r + 8);
  schedule_->SetFixedRows(kLabelRows);
  common::ApplyGridTitles(*schedule_, kScheduleSection, ScheduleTitles(columns));
  for (int row = 0; row < kLabelRows; ++row) {
    schedule_->SetCells(0, row, kRowLabels[row]);
    schedule_->MergeCells(0, row, 2, 1);
  }
  if (q > 0) {
    schedule_->SetCells(0, kLabelRows, "调增项目");
    // The heading spans the total row as well, since q includes it.
    schedule_->MergeCells(0, kLabelRows, 1, q);
    schedule_->SetCells(1, q + 6, "合计：");
  }
  if (r > 0) {
    schedule_->SetCells(0, q + 7, "调减项目");
    schedule_->MergeCells(0, q + 7, 1, r);
    schedule_->SetCells(1, q + r + 6, "合计：");
  }
  schedule_->SetCells(0, q + r + 7, "可扣减项目金额：");
  schedule_->MergeCells(0, q + r + 7, 2, 1);
  HdsbRowNames names;
  for (size_t index = 0; index < details_.size(); ++index) {
    const nlohmann::json& detail = details_[index];
    const int col = kFirstDataCol + static_cast<int>(index);
    const std::string zsxm = rtl::JsonMemberText(detail, "zsxmdm");
    const auto& levy = names.LevyNames(zsxm, rtl::JsonMemberText(detail, "zspmdm"), rtl::JsonMemberText(detail, "zszmdm"));
    const std::string texts[kLabelRows] = {names.AgencyName(rtl::JsonMemberText(detail, "sbjbjgdm")),
                                           rtl::JsonMemberText(detail, "dwsbbm"),
                                           levy[0],
                                           levy[1],
                                           levy[2],
                                           JssbRateText(JssbNumber(detail, "fl")),
                                           SettlementPeriod(detail)};
    for (int row = 0; row < kLabelRows; ++row) schedule_->SetCells(col, row, texts[row]);
    // A list that is empty has no rows: its total would land on another row.
    if (q > 0) {
      // q counts the total row too, so q - 1 items are written. The total comes from the detail's
      // stored figure; it is summed from the items only after an edit.
      WriteItems(*schedule_, col, kLabelRows, q - 1, detail.value("tzxmlb", nlohmann::json::array()));
      schedule_->SetCells(col, q + 6, common::PlainAmountText(JssbNumber(detail, "tzjehj")));
    }
    if (r > 0) {
      WriteItems(*schedule_, col, q + 7, r - 1, detail.value("tjxmlb", nlohmann::json::array()));
      schedule_->SetCells(col, q + r + 6, common::PlainAmountText(JssbNumber(detail, "tjjehj")));
    }
    schedule_->SetCells(col, q + r + 7, common::PlainAmountText(JssbNumber(detail, "kkjxmje")));
  }
}

// With q = 3 and r = 2 rows 7, 8 and 10 are open; totals and the deductible amount stay closed. An
// empty list needs no test of its own, because its range then ends before it begins: for q = 0 the
// first one runs from 7 to 5.
bool TFrmJssbBbtx::ScheduleCellEditable(int col, int row) const {
  if (!editable_ || col < kFirstDataCol || col >= schedule_->ColCount()) return false;
  const int q = increaseRows_;
  const int r = decreaseRows_;
  return (row >= kLabelRows && row <= q + 5) || (row >= q + 7 && row <= q + r + 5);
}

void TFrmJssbBbtx::SetUpScheduleLook() {
  schedule_->OnGetAlignment = [](vcl::TObject*, int, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = col < kFirstDataCol ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  // The grid's events differ in argument order: alignment, colour and permission to edit give the
  // row first, validation gives the column first.
  schedule_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                     vcl::TFont& font) {
    const bool open = ScheduleCellEditable(col, row);
    brush.SetColor(open ? vcl::clWhite : kJssbPlainCellColor);
    font.SetColor(kPlainTextColor);
    const int q = increaseRows_;
    const int r = decreaseRows_;
    // The tests for q and r matter: with no increase items q + 6 is row 6, the settlement period,
    // which would take the total colour.
    const bool totals = (q > 0 && row == q + 6) || (r > 0 && row == q + r + 6) || row == q + r + 7;
    if (col >= kFirstDataCol && totals) font.SetColor(kTotalTextColor);
  };
  schedule_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& canEdit) {
    canEdit = ScheduleCellEditable(col, row);
  };
  // Input is not refused. EditScheduleCell turns it into an amount and writes the normalized text
  // back through value.
  schedule_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    if (ScheduleCellEditable(col, row)) EditScheduleCell(col, row, value);
    valid = true;
  };
}

// Expects a cell that ScheduleCellEditable accepts; only then is col - 2 an index into details_
// and the row an item row. Cell, list total, deductible amount and the detail's fee are renewed in
// this order, each from the one before.
void TFrmJssbBbtx::EditScheduleCell(int col, int row, std::string& value) {
  const double amount = JssbAmount(value);
  value = common::PlainAmountText(amount);
  // Must come before the summing, which reads the cells and would otherwise add the old amount.
  schedule_->SetCells(col, row, value);
  nlohmann::json& detail = details_[static_cast<size_t>(col - kFirstDataCol)];
  const int q = increaseRows_;
  const int r = decreaseRows_;
  // With q = 3, row 8 belongs to the increase list and row 10 to the decrease list, whose items
  // start at q + 7.
  const bool increase = row <= q + 5;
  const int firstRow = increase ? kLabelRows : q + 7;
  const int totalRow = increase ? q + 6 : q + r + 6;
  double total = 0;
  for (int each = firstRow; each < totalRow; ++each) total += JssbAmount(schedule_->Cells(col, each));
  schedule_->SetCells(col, totalRow, common::PlainAmountText(total));
  detail[increase ? "tzjehj" : "tjjehj"] = total;
  nlohmann::json& items = detail[increase ? "tzxmlb" : "tjxmlb"];
  const size_t item = static_cast<size_t>(row - firstRow);
  // This detail's list may be shorter than the first detail's, which set the rows; then there is
  // no item to take the amount.
  if (items.is_array() && item < items.size() && items[item].is_object()) items[item]["tzje"] = amount;
  // Works from the list totals, so the new total must already be in the detail. RecalcJssbMx in
  // turn needs the new deductible amount.
  SetJssbDeductible(detail);
  schedule_->SetCells(col, q + r + 7, common::PlainAmountText(JssbNumber(detail, "kkjxmje")));
  RecalcJssbMx(static_cast<size_t>(col - kFirstDataCol));
  modified_ = true;
}

void TFrmJssbBbtx::SaveScheduleWidths() {
  // There is nothing to save before CreateSchedule has run.
  if (schedule_ == nullptr) return;
  common::SaveGridColumnWidths(*schedule_, kScheduleSection, ScheduleTitles(schedule_->ColCount()));
}

}  // namespace velquor
