// The fee-line grid of TFrmDzjfpzDy: nine columns, one check box per run of lines of one e-tax slip.

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/certificate/dzjfpz/dzjfpz_dy_view.h"
#include "velquor/certificate/paid_line.h"
#include "velquor/certificate/tick_grid.h"
#include "velquor/certificate/voucher_grouping.h"
#include "velquor/certificate/voucher_lines.h"
#include "velquor/core/area_values.h"
#include "velquor/core/code_name_cache.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

// Builds the grid of fee lines, fills it from a query result and reads its ticks. ShowQueried
// keeps the raw lines in lines_ and passes them as PaidLine records to FillGrid, which rewrites
// all rows and then merges the check boxes of lines that share a slip. Printing goes back from
// ticks to data by position, with grid row n standing for lines_[n - 1], so rows must not be
// sorted or removed on their own.
constexpr char kFeeLineLayoutName[] = "view_dzjfpzdy1";
// MakeVouchers reads the ticks from column 0 by number, so moving this column means changing it
// there too.
constexpr int kFeeLineCheckColumn = 0;
constexpr int kCheckWidth = 40;
constexpr int kFeeLineAmountColumn = 2;
constexpr int kFeeLineTypeColumn = 6;
constexpr int kFeeLineTypeWidth = 180;

// The position in this array is the grid column, so the order has to agree with the cell numbers
// in WriteLineCells and with the column constants above.
const std::array<common::TGridTitle, 9> kFeeLineTitles = {{{kCheckWidth, ""},
                                                           {160, "电子凭证编号"},
                                                           {110, "缴费金额(元)"},
                                                           {120, "费款所属期起"},
                                                           {120, "费款所属期止"},
                                                           {120, "缴费日期"},
                                                           {kFeeLineTypeWidth, "险种类型"},
                                                           {180, "征收项目"},
                                                           {180, "征收品目"}}};

// Columns 1 to 8 of a line; names come from the cache, as a few levy items and insurance types stand on
// every line.
void WriteLineCells(grid::TAdvStringGrid& grid, int row, const PaidLine& line, CodeNameCache& names) {
  grid.SetCells(1, row, line.slip);
  grid.SetCells(kFeeLineAmountColumn, row, common::GroupedAmountText(line.amount));
  grid.SetCells(3, row, line.periodStart);
  grid.SetCells(4, row, line.periodEnd);
  grid.SetCells(5, row, line.paidAt);
  // The letter keeps the three sorts of names apart in the one cache. The separator \x1f keeps
  // joined codes distinct: without it "1" with "23" and "12" with "3" would share a key.
  grid.SetCells(kFeeLineTypeColumn, row,
                names.Of('x', line.insuranceType + '\x1f' + line.insuranceUse,
                         [&] { return InsuranceTypeName(line.insuranceType, line.insuranceUse); }));
  grid.SetCells(7, row, names.Of('m', line.levyItem, [&] { return LevyItemName(line.levyItem, "", 0); }));
  grid.SetCells(8, row, names.Of('p', line.levyItem + '\x1f' + line.levySubItem,
                                 [&] { return LevyItemName(line.levyItem, line.levySubItem, 1); }));
}

}  // namespace

void TFrmDzjfpzDy::CreateGrid() {
  // The two callbacks use grid_, which is assigned only when CreateTickGrid returns, so they must
  // not run before that. The first tells whether there are any lines besides the header.
  grid_ = CreateTickGrid(
      this, pnlGrid,
      {"grdDzjfpz", kFeeLineLayoutName, kHouseGridRowHeight, kHouseGridFontSize, kFeeLineAmountColumn,
       kHouseHeaderColor},
      kFeeLineTitles, [this] { return grid_->RowCount() > 1; }, [this] { btnPrint->SetEnabled(AnyLineTicked()); });
  grid_->SetColWidths(kFeeLineCheckColumn, kCheckWidth);
  // Width 0 hides the insurance type unless the area's value is "Y" in either case. The column
  // stays in place and its cells are still written, so the numbers of the later columns do not
  // shift.
  grid_->SetColWidths(kFeeLineTypeColumn, rtl::SameText(AreaDifferValue("showXzlx"), "Y") ? kFeeLineTypeWidth : 0);
}

void TFrmDzjfpzDy::FormDestroy(vcl::TObject*) {
  // The form can be destroyed before CreateGrid has run; then there are no widths to save.
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kFeeLineLayoutName, kFeeLineTitles);
  } catch (const std::exception& e) {
    // Widths that cannot be saved are only logged, so the form still closes.
    common::LogError(std::string("[TFrmDzjfpzDy.FormDestroy]") + e.what());
  }
}

void TFrmDzjfpzDy::ShowQueried(nlohmann::json lines) {
  // Anything but an array becomes an empty one, so the grid is emptied and the print code can
  // index lines_ as an array.
  lines_ = lines.is_array() ? std::move(lines) : nlohmann::json::array();
  FillGrid(ReadPaidLines(lines_));
}

// The grid sized once and written in one pass; the rows dropped take their merges and boxes with them.
void TFrmDzjfpzDy::FillGrid(const std::vector<PaidLine>& lines) {
  // The new rows start without ticks, so there is nothing to print yet.
  btnPrint->SetEnabled(false);
  const int count = static_cast<int>(lines.size());
  rtl::UpdateScope update(*grid_);
  // Going down to the header alone first throws the old rows away; setting the new count directly
  // would keep the old merges on rows that stay.
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetCheckBoxState(kFeeLineCheckColumn, 0, false);
  grid_->SetRowCount(count + 1);
  CodeNameCache names;
  for (int row = 1; row <= count; ++row) {
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    grid_->AddCheckBox(kFeeLineCheckColumn, row, false);
    WriteLineCells(*grid_, row, lines[static_cast<size_t>(row) - 1], names);
  }
  if (count > 0) {
    // The header is fixed only when lines follow, because a grid needs at least one row that is
    // not fixed.
    grid_->SetFixedRows(1);
    MergeSlipRows(lines);
  }
}

void TFrmDzjfpzDy::MergeSlipRows(const std::vector<PaidLine>& lines) {
  const std::vector<size_t> runs = SlipRunLengths(lines);
  for (size_t index = 0; index < runs.size(); ++index) {
    // There is one entry per line, and a value above 1 marks the start of a run. An entry of 3 at
    // index 0 merges the check column over rows 1 to 3, so that one box stands for the whole slip.
    if (runs[index] > 1)
      grid_->MergeCells(kFeeLineCheckColumn, static_cast<int>(index) + 1, 1, static_cast<int>(runs[index]));
  }
}

bool TFrmDzjfpzDy::AnyLineTicked() const {
  // Row 0 is left out, so a ticked header box alone does not count. The state is used only if the
  // call reports a box in that cell.
  for (int row = 1; row < grid_->RowCount(); ++row) {
    bool ticked = false;
    if (grid_->GetCheckBoxState(kFeeLineCheckColumn, row, ticked) && ticked) return true;
  }
  return false;
}

// Turns the view into a plain list without conditions, print button or check column. The lines go
// straight to FillGrid, so in this mode lines_ does not match the rows.
void TFrmDzjfpzDy::ShowAsDetailList(const nlohmann::json& lines) {
  pnlHead->SetVisible(false);
  pnlTop->SetHeight(pnlBottom->Height());
  btnPrint->SetVisible(false);
  grid_->SetColWidths(kFeeLineCheckColumn, 0);
  lines_ = nlohmann::json::array();  // nothing is printed from the list
  FillGrid(ReadPaidLines(lines));
}

}  // namespace velquor
