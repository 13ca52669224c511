// The settlement main table: one row per detail with its period, wage total (the only column typed
// into), the dependent amounts and the fee still to be paid; under it the fee total, the remark and the
// plan attribute.

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "controls/nuv_radio_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "velquor/declaration/jssb/jssb_amounts.h"
#include "velquor/declaration/jssb/jssb_bbtx_view.h"
#include "velquor/declaration/jssb/jssb_record.h"
#include "velquor/declaration/jssb/jssb_table_look.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

// Loading and saving the column widths must name the same section, or stored widths would not be
// found again.
constexpr char kMainSection[] = "jssbbbtx_zb";
// The numbers are positions in kMainTableTitles and in the texts array of ShowJssbMainTable, so
// all three must keep one order. Columns 2 to 4 have no name here: they are filled by position,
// and the alignment rule reaches them through the range from kMainAgency to kMainZszm.
enum MainColumn : int {
  kMainXh = 0,
  kMainAgency = 1,
  kMainZszm = 5,
  kMainPeriod = 6,
  kMainGzze = 7,
  kMainKkjxmje = 8,
  kMainYbjfjs = 9,
  kMainYnfe = 10,
  kMainYjfe = 11,
  kMainFl = 12,
  kMainYbjfe = 13,
  kMainColumns = 14,
};

// Each entry is width and caption. The array has kMainColumns elements, so a column added to the
// enum without a title here would compile and show an empty one.
const std::array<common::TGridTitle, kMainColumns> kMainTableTitles = {{{40, "序号"},
                                                                        {200, "社保经办机构"},
                                                                        {110, "单位编号"},
                                                                        {150, "征收项目"},
                                                                        {150, "征收品目"},
                                                                        {90, "征收子目"},
                                                                        {120, "结算属期"},
                                                                        {150, "结算所属期工资总额"},
                                                                        {90, "可扣减项目金额"},
                                                                        {170, "结算所属期应补缴费基数"},
                                                                        {150, "结算所属期应纳费额"},
                                                                        {150, "结算所属期已纳费额"},
                                                                        {60, "费率"},
                                                                        {170, "结算所属期应补缴费额"}}};

std::string FeeTotalText(double total) { return common::PlainAmountText(total) + "元"; }

}  // namespace

void TFrmJssbBbtx::CreateMainTable() {
  mainTable_ = vcl::Create<grid::TAdvStringGrid>(this);
  mainTable_->SetName("grdZb");
  common::InitGridStyle(*mainTable_, pnlZb, kJssbTableRowHeight, kHouseGridFontSize);
  grid::TGridOptions options = mainTable_->Options();
  // Row selection is switched off and editing on because single cells are typed into;
  // OnCanEditCell then narrows this to the wage column.
  options.Exclude(grid::goRowSelect);
  options.Include(grid::goEditing);
  mainTable_->SetOptions(options);
  mainTable_->SetFixedCols(0);
  mainTable_->SetColCount(kMainColumns);
  // The header starts as an ordinary row: a grid must have more rows than fixed ones, so it can be
  // fixed only once a detail row exists.
  mainTable_->SetRowCount(1);
  mainTable_->SetFixedRows(0);
  common::ApplyGridTitles(*mainTable_, kMainSection, kMainTableTitles);
  SetUpMainLook();
}

void TFrmJssbBbtx::ShowJssbMainTable() {
  rtl::UpdateScope update(*mainTable_);
  // Old rows are emptied before the count changes, so no text of an earlier fill remains in rows
  // that are used again.
  if (mainTable_->RowCount() > 1) mainTable_->ClearRows(1, mainTable_->RowCount() - 1);
  mainTable_->SetRowCount(static_cast<int>(details_.size()) + 1);
  // Set after the row count, when there is a second row to allow a fixed header.
  mainTable_->SetFixedRows(details_.empty() ? 0 : 1);
  HdsbRowNames names;
  for (size_t index = 0; index < details_.size(); ++index) {
    const nlohmann::json& detail = details_[index];
    const int row = static_cast<int>(index) + 1;
    // The three codes are resolved together and give the item, sub-item and detail names for
    // columns 3 to 5.
    const auto& levy =
        names.LevyNames(rtl::JsonMemberText(detail, "zsxmdm"), rtl::JsonMemberText(detail, "zspmdm"), rtl::JsonMemberText(detail, "zszmdm"));
    const std::array<std::string, kMainColumns> texts = {
        std::to_string(row),
        names.AgencyName(rtl::JsonMemberText(detail, "sbjbjgdm")),
        rtl::JsonMemberText(detail, "dwsbbm"),
        levy[0],
        levy[1],
        levy[2],
        rtl::JsonMemberText(detail, "jsssqq") + "－" + rtl::JsonMemberText(detail, "jsssqz"),
        common::PlainAmountText(JssbNumber(detail, "gzze")),
        common::PlainAmountText(JssbNumber(detail, "kkjxmje")),
        common::PlainAmountText(JssbNumber(detail, "ybjfjs")),
        common::PlainAmountText(JssbNumber(detail, "ynfe")),
        common::PlainAmountText(JssbNumber(detail, "yjfe")),
        JssbRateText(JssbNumber(detail, "fl")),
        common::PlainAmountText(JssbNumber(detail, "ybjfe"))};
    for (int col = 0; col < kMainColumns; ++col) mainTable_->SetCells(col, row, texts[static_cast<size_t>(col)]);
  }
  update.End();
  // Shows the total stored in the record, 0 when it has none; a new sum is made by ShowFeeTotal
  // after an edit.
  lblYbjfehj->SetCaption(FeeTotalText(JssbNumber(main_, "ybjfehj")));
  // Setting the text and checking a button can fire the same handlers as the user's input, which
  // would mark a freshly opened record as modified.
  filling_ = true;
  mmoBz->SetText(rtl::JsonMemberText(main_, "bz"));
  const std::string plan = rtl::JsonMemberText(main_, "jhsx");
  // Any other code leaves the buttons as they are.
  if (plan == "00") rdZc->SetChecked(true);
  else if (plan == "01") rdZcxbj->SetChecked(true);
  else if (plan == "02") rdFzcxbj->SetChecked(true);
  filling_ = false;
}

void TFrmJssbBbtx::SetUpMainLook() {
  // The header and the row number are centred, columns 1 to 5 are left-aligned, and the period and
  // the numbers right-aligned. This event passes the row before the column, while OnCellValidate
  // passes the column first.
  mainTable_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == kMainXh) h = vcl::taCenter;
    else if (col >= kMainAgency && col <= kMainZszm) h = vcl::taLeftJustify;
    else h = vcl::taRightJustify;
  };
  mainTable_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                      vcl::TFont&) {
    // White marks the cells that take input. editable_ is read at each paint, since its value is
    // settled after this handler is installed.
    brush.SetColor(editable_ && row > 0 && col == kMainGzze ? vcl::clWhite : kJssbPlainCellColor);
  };
  mainTable_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& canEdit) {
    // Row 1 is detail 0, so the last valid row equals details_.size().
    canEdit = editable_ && row > 0 && col == kMainGzze && static_cast<size_t>(row) <= details_.size();
  };
  mainTable_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    // The range is tested again before details_ is indexed. Every input is accepted as valid
    // because EditWageCell turns text that is no number into 0.
    if (editable_ && col == kMainGzze && row > 0 && static_cast<size_t>(row) <= details_.size()) EditWageCell(row, value);
    valid = true;
  };
}

void TFrmJssbBbtx::EditWageCell(int row, std::string& value) {
  const double wages = JssbAmount(value);
  // The value is handed back through the reference as well as set in the cell, so the editor ends
  // with the formatted text and not with what was typed.
  value = common::PlainAmountText(wages);
  mainTable_->SetCells(kMainGzze, row, value);
  // Stored before the recalculation, which reads "gzze" from the detail. The parsed number is kept
  // as it is, so 1234.567 enters the base unrounded.
  details_[static_cast<size_t>(row) - 1]["gzze"] = wages;
  RecalcJssbMx(static_cast<size_t>(row) - 1);
  modified_ = true;
}

// Takes a position in details_, not a grid row: index 2 refreshes row 4 - 1 = 3.
void TFrmJssbBbtx::RecalcJssbMx(size_t index) {
  nlohmann::json& detail = details_[index];
  const int row = static_cast<int>(index) + 1;
  RecalcJssbDetail(detail);
  // RecalcJssbDetail just reads "kkjxmje"; its cell is rewritten so that a value changed before
  // this call shows too.
  mainTable_->SetCells(kMainKkjxmje, row, common::PlainAmountText(JssbNumber(detail, "kkjxmje")));
  mainTable_->SetCells(kMainYbjfjs, row, common::PlainAmountText(JssbNumber(detail, "ybjfjs")));
  mainTable_->SetCells(kMainYbjfe, row, common::PlainAmountText(JssbNumber(detail, "ybjfe")));
  ShowFeeTotal();
}

void TFrmJssbBbtx::ShowFeeTotal() {
  // Kept in main_ so that the total is saved with the record. Fees of 1080 and 0 give 1080.
  main_["ybjfehj"] = JssbFeeTotal(details_);
  lblYbjfehj->SetCaption(FeeTotalText(JssbNumber(main_, "ybjfehj")));
}

void TFrmJssbBbtx::SaveMainWidths() { common::SaveGridColumnWidths(*mainTable_, kMainSection, kMainTableTitles); }

}  // namespace velquor
