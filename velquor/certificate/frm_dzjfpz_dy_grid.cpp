// The fee-line grid of TFrmDzjfpzDy: nine columns, one check box per run of lines of one e-tax slip.

#include <array>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "velquor/certificate/frm_dzjfpz_dy.h"
#include "velquor/certificate/tick_grid.h"
#include "velquor/certificate/voucher_grouping.h"
#include "velquor/certificate/voucher_lines.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_look.h"
#include "velquor/payment/payment_json.h"

namespace velquor {

namespace {

constexpr char kFeeLineLayoutName[] = "view_dzjfpzdy1";
constexpr int kFeeLineCheckColumn = 0;
constexpr int kCheckWidth = 40;
constexpr int kFeeLineAmountColumn = 2;
constexpr int kFeeLineTypeColumn = 6;
constexpr int kFeeLineTypeWidth = 180;

const std::array<common::TGridTitle, 9> kFeeLineTitles = {{{kCheckWidth, ""},
                                                           {160, "电子凭证编号"},
                                                           {110, "缴费金额(元)"},
                                                           {120, "费款所属期起"},
                                                           {120, "费款所属期止"},
                                                           {120, "缴费日期"},
                                                           {kFeeLineTypeWidth, "险种类型"},
                                                           {180, "征收项目"},
                                                           {180, "征收品目"}}};

// Positions follow kFeeLineTitles. Entry 0 stays empty because that column holds the check box,
// and FillGrid starts copying at column 1.
std::array<std::string, 9> LineCells(const nlohmann::json& line) {
  return {"",
          MemberText(line, "dzsphm"),
          common::TCommonUtils::FormatAmount(LineAmount(line).ToDouble()),
          MemberText(line, "skssqq"),
          MemberText(line, "skssqz"),
          MemberText(line, "jksj"),
          LineInsuranceType(line),
          LineLevyName(line, 0),
          LineLevyName(line, 1)};
}

}  // namespace

void TFrmDzjfpzDy::CreateGrid() {
  // Row 0 is the header, so a row count above 1 means there is at least one fee line. The last
  // callback recomputes the print button from all rows, so it goes off again once no tick is left.
  grid_ = CreateTickGrid(
      this, pnlGrid,
      {"grdDzjfpz", kFeeLineLayoutName, kHouseGridRowHeight, kHouseGridFontSize, kFeeLineAmountColumn,
       kHouseHeaderColor},
      kFeeLineTitles, [this] { return grid_->RowCount() > 1; }, [this] { btnPrint->SetEnabled(AnyLineTicked()); });
  grid_->SetColWidths(kFeeLineCheckColumn, kCheckWidth);
  // Width 0 hides the insurance type column but keeps it in place, so column numbers and the order
  // in LineCells hold for every area.
  grid_->SetColWidths(kFeeLineTypeColumn, rtl::SameText(AreaDifferValue("showXzlx"), "Y") ? kFeeLineTypeWidth : 0);
}

void TFrmDzjfpzDy::FormDestroy(vcl::TObject*) {
  // The grid is null if CreateGrid never ran, and then there are no widths to save. A failed save
  // is only logged, so it does not disturb the closing of the form.
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kFeeLineLayoutName, kFeeLineTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmDzjfpzDy.FormDestroy]") + e.what());
  }
}

void TFrmDzjfpzDy::FillGrid(const nlohmann::json& lines) {
  // Refilling drops all ticks, so printing is off until a line is ticked again.
  btnPrint->SetEnabled(false);
  lines_ = lines;
  grid_->BeginUpdate();
  try {
    // Merged check box cells of the previous fill are split while their rows still exist, so that
    // old merges do not carry over to the new lines.
    for (int row = 1; row < grid_->RowCount(); ++row) grid_->SplitCells(kFeeLineCheckColumn, row);
    grid_->SetRowCount(1);
    // With only the header left, no row may be fixed, as a grid needs more rows than fixed rows.
    // The header is fixed again below once there is a line.
    grid_->SetFixedRows(0);
    grid_->SetCheckBoxState(kFeeLineCheckColumn, 0, false);
    for (const auto& line : lines_) {
      // The old row count is the index of the new row: the first line finds a count of 1 and
      // becomes row 1.
      const int row = grid_->RowCount();
      grid_->SetRowCount(row + 1);
      grid_->SetRowHeights(row, kHouseGridRowHeight);
      grid_->AddCheckBox(kFeeLineCheckColumn, row, false);
      const auto cells = LineCells(line);
      for (int col = 1; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col]);
    }
    if (grid_->RowCount() > 1) grid_->SetFixedRows(1);
    MergeSlipRows();
  } catch (...) {
    // Matches BeginUpdate on the error path; otherwise the grid would stay locked against
    // repainting.
    grid_->EndUpdate();
    throw;
  }
  grid_->EndUpdate();
}

void TFrmDzjfpzDy::MergeSlipRows() {
  const std::vector<size_t> runs = SlipRunLengths(lines_);
  // The lengths are indexed by line, and the cell is merged downwards from that line's row: a 3 at
  // index 0 joins the check box cells of rows 1 to 3. Row is index plus 1 because of the header.
  for (size_t index = 0; index < runs.size(); ++index) {
    if (runs[index] > 1)
      grid_->MergeCells(kFeeLineCheckColumn, static_cast<int>(index) + 1, 1, static_cast<int>(runs[index]));
  }
}

bool TFrmDzjfpzDy::AnyLineTicked() const {
  for (int row = 1; row < grid_->RowCount(); ++row) {
    bool ticked = false;
    if (grid_->GetCheckBoxState(kFeeLineCheckColumn, row, ticked) && ticked) return true;
  }
  return false;
}

// Reuses the grid for viewing only: the query panel, print button and check box column are hidden.
// Anything but an array is shown as an empty list.
void TFrmDzjfpzDy::ShowAsDetailList(const nlohmann::json& lines) {
  pnlHead->SetVisible(false);
  pnlTop->SetHeight(pnlBottom->Height());
  btnPrint->SetVisible(false);
  grid_->SetColWidths(kFeeLineCheckColumn, 0);
  FillGrid(lines.is_array() ? lines : nlohmann::json::array());
}

}  // namespace velquor
