// The fee-item grid of TFrmWszmDy: ten columns (the tax office hidden in region 37), one "开具" link per
// e-tax-slip number merged over the slip's rows.

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/certificate/wszm/wszm_dy_view.h"
#include "velquor/certificate/slip_link_grid.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

constexpr char kIssueLayoutName[] = "view_wszmdy";
constexpr int kColIssue = 0;
// The indexes follow the order of kIssueTitles and of the cells array in FillGrid, so a moved
// column must be changed in all three places.
constexpr int kIssueColSlip = 2;
constexpr int kIssueColAmount = 8;
constexpr int kIssueColOffice = 9;

const std::array<common::TGridTitle, 10> kIssueTitles = {{{80, "操作"},
                                                          {80, "序号"},
                                                          {120, "电子税票号码"},
                                                          {120, "单位编号"},
                                                          {120, "征收项目"},
                                                          {120, "征收品目"},
                                                          {120, "费款所属期起"},
                                                          {120, "费款所属期止"},
                                                          {120, "实缴(退)金额"},
                                                          {180, "主管税务机关"}}};

// Keeps the day of a date with time: " 2024-03-05 00:00:00" becomes "2024-03-05". Trimming comes
// first, or leading blanks would use up some of the ten characters.
std::string RowDayText(const nlohmann::json& row, const char* key) {
  return rtl::Copy(rtl::Trim(rtl::JsonMemberText(row, key)), 1, 10);
}

}  // namespace

void TFrmWszmDy::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdWszm");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  // An empty list is a fixed title row plus one data row of height 0. The hidden row keeps
  // something beneath the fixed title, and ClearGrid returns to this same state.
  grid_->SetRowCount(2);
  grid_->SetColCount(static_cast<int>(kIssueTitles.size()));
  grid_->SetFixedCols(0);
  grid_->SetFixedRows(1);
  grid_->SetRowHeights(1, 0);
  common::ApplyGridTitles(*grid_, kIssueLayoutName, kIssueTitles);
  // Done after the titles are applied, which would otherwise set the width again. Other areas keep
  // the width they got there.
  if (Region37()) grid_->SetColWidths(kIssueColOffice, 0);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // The title row is tested first, so the amount's title is centred although its figures stand
    // at the right.
    if (row == 0 || col == kColIssue || col == kIssueColOffice) h = vcl::taCenter;
    else if (col == kIssueColAmount) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kColIssue; });
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
}

void TFrmWszmDy::FormDestroy(vcl::TObject*) {
  // Without a grid there are no widths to save; an error while saving is logged so that it does
  // not escape from the form's destruction.
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kIssueLayoutName, kIssueTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmWszmDy.FormDestroy]") + e.what());
  }
}

// Empties the display and leaves rows_ alone. The merged links are split before the row count
// shrinks, and row 1 is blanked by hand because it survives the shrinking.
void TFrmWszmDy::ClearGrid() {
  SplitSlipLinks(*grid_);
  grid_->SetRowCount(2);
  for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, 1, "");
  grid_->SetRowHeights(1, 0);
}

// Rebuilds the whole grid from rows_, so it must be called after each change to them, as the issue
// methods do after removing a slip. With no rows it stops at the cleared state.
void TFrmWszmDy::FillGrid() {
  ClearGrid();
  const int count = static_cast<int>(rows_.size());
  if (count == 0) return;
  grid_->SetRowCount(count + 1);
  // ClearGrid left row 1 at height 0, so it has to be given its height back before it can be seen.
  grid_->SetRowHeights(1, kHouseGridRowHeight);
  for (int row = 1; row <= count; ++row) {
    const nlohmann::json& item = rows_[static_cast<size_t>(row - 1)];
    // One code serves two columns: alone with level 0 it names the levy item, and together with
    // zspmdm and level 1 it names the sub-item.
    const std::string zsxm = rtl::JsonMemberText(item, "zsxmdm");
    const std::string cells[] = {"开具",
                                 rtl::IntToStr(row),
                                 rtl::JsonMemberText(item, "dzsphm"),
                                 rtl::JsonMemberText(item, "sbh"),
                                 LevyItemName(zsxm, "", 0),
                                 LevyItemName(zsxm, rtl::JsonMemberText(item, "zspmdm"), 1),
                                 RowDayText(item, "skssqq"),
                                 RowDayText(item, "skssqz"),
                                 common::GroupedAmountText(MemberAmount(item, "sjje")),
                                 TaxOfficeName(rtl::JsonMemberText(item, "skssswjgdm"))};
    // Ten cells are prepared for the ten columns; the office is filled in even in region 37, where
    // its column has no width.
    for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col]);
  }
  // Runs last, since the merging goes by the slip numbers just written; count leaves out the title
  // row.
  MergeSlipLinks(*grid_, kIssueColSlip, count);
}

}  // namespace velquor
