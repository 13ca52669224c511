// The application grid of the refund management view: its thirteen columns, one row per stored
// application, the operation words in the last four cells.

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/view_look.h"
#include "velquor/refund/view_dwtfsq/view_dwtfsq_dialog.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/refund/refund_form_print.h"
#include "velquor/refund/refund_list/refund_list_view.h"

namespace velquor {

namespace {

// These indexes follow the order of RefundColumnTitles and of the cells in FillRow; moving a
// column means changing all three.
constexpr int kKindColumn = 2;
constexpr int kFirstAmountColumn = 3;
constexpr int kLastAmountColumn = 4;
constexpr vcl::TColor kInactiveColor = 10066329;

std::string RefundListAmountCell(const nlohmann::json& row, const char* key) {
  return RefundAmountShown(RefundAmountMember(row, key));
}

// The download notice stands in an operation cell but is plain text, so it gets no hand cursor.
bool IsOperation(const std::string& text) { return !text.empty() && text != kOpDownloadNotice; }

}  // namespace

std::vector<common::TGridTitle> RefundColumnTitles(const std::string& area) {
  // The last three titles are empty because CreateGrid merges the header cells of the operation
  // columns under "操作". The twelfth column is twice as wide in area "31".
  return {{60, "序号"},     {200, "申请编号"}, {140, "退抵费方式"}, {140, "申请退费金额"}, {140, "核验金额"},
          {140, "申请日期"}, {140, "核验状态"}, {140, "退费状态"},   {140, "失败原因"},     {45, "操作"},
          {90, ""},         {area == "31" ? 90 : 45, ""},           {45, ""}};
}

void TfrmDwtfsqgl::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdDwtfsq");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  grid_->SetColCount(kRefundColumnCount);
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  ApplyColumnWidths();
  grid_->MergeCells(kRefundFirstOperationColumn, 0, kRefundColumnCount - kRefundFirstOperationColumn, 1);
  ClearGrid();
  SetUpCellEvents();
}

// Saved widths replace the defaults, except the kind column's, which the mode sets.
void TfrmDwtfsqgl::ApplyColumnWidths() {
  // The titles bring the default or saved widths, so they have to be applied before the kind
  // column gets its own.
  common::ApplyGridTitles(*grid_, kRefundWidthSection, RefundColumnTitles(area_));
  grid_->SetColWidths(kKindColumn, mode_.kindColumnWidth);
}

void TfrmDwtfsqgl::ClearGrid() {
  // An empty grid keeps one row under the header and hides it with height 0. Whoever fills the
  // grid must therefore give row 1 its height back.
  grid_->SetRowCount(2);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
}

void TfrmDwtfsqgl::SetUpCellEvents() {
  grid::TAdvStringGrid* grid = grid_;
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col >= kRefundFirstOperationColumn; });
  // Taken after the link look is installed and called first in the new handler, so the grey of the
  // download notice overrides the link colour instead of being overwritten by it.
  auto linkLook = grid_->OnGetCellColor;
  grid_->OnGetCellColor = [grid, linkLook](vcl::TObject* sender, int row, int col, grid::TGridDrawState state,
                                           vcl::TBrush& brush, vcl::TFont& font) {
    linkLook(sender, row, col, state, brush, font);
    if (row > 0 && col >= kRefundFirstOperationColumn && grid->Cells(col, row) == kOpDownloadNotice) {
      font.SetColor(kInactiveColor);
    }
  };
  grid_->OnGetCellCursor = [grid](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (row > 0 && col >= kRefundFirstOperationColumn && IsOperation(grid->Cells(col, row))) {
      cursor = vcl::crHandPoint;
    }
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { CellClick(row, col); };
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0) h = vcl::taCenter;
    else if (col >= kFirstAmountColumn && col <= kLastAmountColumn) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
}

bool TfrmDwtfsqgl::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  nlohmann::json rows;
  // A failed read or an answer that is no array shows as an empty page, and the method still
  // answers true.
  if (!GetIDwtfglDAOIntf()->GetApplicationPage(query_, page, FPageSize, rows) || !rows.is_array()) {
    rows = nlohmann::json::array();
  }
  rows_ = std::move(rows);
  // Groups the many cell changes below into one update of the grid.
  rtl::UpdateScope update(*grid_);
  ClearGrid();
  grid_->SetRowCount(static_cast<int>(rows_.size()) + 1);
  const int64_t first = FirstRowIndex(page);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const int gridRow = static_cast<int>(i) + 1;
    // ClearGrid left row 1 at height 0; without this line the first application would stay hidden.
    grid_->SetRowHeights(gridRow, grid_->DefaultRowHeight());
    // Grid rows count from 1, so first is the number of applications before this page: with first
    // at 20 the top line shows 21.
    grid_->SetCells(0, gridRow, std::to_string(first + gridRow));
    FillRow(rows_[i], gridRow);
  }
  return true;
}

// The view stays disabled while the operation runs.
void TfrmDwtfsqgl::CellClick(int row, int col) {
  // Rejects the header, the data columns and the hidden row of an empty grid, which has no entry
  // in rows_. The test for row < 1 has to come before the cast, since a negative row would become
  // a huge unsigned number.
  if (row < 1 || col < kRefundFirstOperationColumn || static_cast<size_t>(row) > rows_.size()) return;
  const std::string operation = grid_->Cells(col, row);
  // The cell's text selects the operation, so a blank cell or the download notice ends here,
  // before the view is disabled.
  if (operation != kOpView && operation != kOpUploadAttachments && operation != kOpViewAttachments &&
      operation != kOpCorrect && operation != kOpPrint) {
    return;
  }
  SetEnabled(false);
  try {
    RunOperation(operation, row);
  } catch (...) {
    // Both ways out enable the view again; an exception would otherwise leave it locked.
    SetEnabled(true);
    throw;
  }
  SetEnabled(true);
}

void TfrmDwtfsqgl::RunOperation(const std::string& operation, int gridRow) {
  // Grid row 1 belongs to rows_[0], as row 0 is the header.
  if (operation == kOpView) ShowViewDwtfsq(rows_[gridRow - 1]);
  else if (operation == kOpUploadAttachments) UploadAttachments(gridRow);
  else if (operation == kOpViewAttachments) ViewAttachments(gridRow);
  else if (operation == kOpCorrect) CorrectAccount(gridRow);
  else if (operation == kOpPrint) PrintRefundApplication(rows_[gridRow - 1]);
}

void TfrmDwtfsqgl::FillRow(const nlohmann::json& row, int gridRow) {
  // An entry that is no object keeps its line and number, with the other cells left blank.
  if (!row.is_object()) return;
  const int32_t review = RefundReviewState(row);
  const int32_t refund = RefundState(row);
  grid_->SetCells(1, gridRow, rtl::JsonStringMember(row, "tdsfuuid"));
  grid_->SetCells(2, gridRow, RefundKindName(RefundRowKind(row)));
  grid_->SetCells(3, gridRow, RefundListAmountCell(row, "bcsqtfeHj"));
  // The verified amount is shown only in review state 1; in other states the cell is cleared, even
  // if the row carries a value.
  grid_->SetCells(4, gridRow, review == 1 ? RefundListAmountCell(row, "hytgje_mx_hj") : "");
  grid_->SetCells(5, gridRow, rtl::JsonStringMember(row, "lrrq"));
  grid_->SetCells(6, gridRow, ReviewStatusName(review));
  grid_->SetCells(7, gridRow, RefundStatusName(refund));
  // A reason appears when either the review or the refund is in state 2.
  grid_->SetCells(8, gridRow, review == 2 || refund == 2 ? rtl::JsonStringMember(row, "sbbmhybtgyy") : "");
  const std::vector<std::string> operations = RefundRowOperations(row, flags_);
  for (int col = kRefundFirstOperationColumn; col < kRefundColumnCount; ++col) {
    const size_t index = static_cast<size_t>(col - kRefundFirstOperationColumn);
    // The words fill the cells from the left, so two operations take the first two cells and blank
    // the other two. The blanking matters when a line is refilled with fewer operations than
    // before.
    grid_->SetCells(col, gridRow, index < operations.size() ? operations[index] : "");
  }
  // The width belongs to the whole column, so a single row in review state 3 with stored
  // attachments widens it for all lines.
  if (review == 3 && !rtl::JsonStringMember(row, "fbzl").empty()) grid_->SetColWidths(11, 85);
}

}  // namespace velquor
