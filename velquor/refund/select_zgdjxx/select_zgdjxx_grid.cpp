// The grid of the over-payment selection: its columns and look, the rows by kind, the group check boxes
// of the pick mode and the boxes linked by "kbUuid".

#include "common/common_utils.h"
#include "common/grid_look.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/color.h"
#include "velquor/core/view_look.h"
#include "velquor/refund/select_zgdjxx/select_zgdjxx_dialog.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/zgdjxx_grid_cells.h"

namespace velquor {

namespace {

// Each data row gets this height. Row 1 is set to height 0 instead while there is nothing to show.
constexpr int kZgdjxxRowHeight = 36;
constexpr int kWithoutReceiptColor = 15724787;
constexpr int kLeaverKind = 21;
constexpr int kLeaverLateFeeKind = 22;

const char* const kZgdjxxCaptions[kZgdjxxGridColumns] = {
    "",           "姓名",         "证件类型",       "证件号码",       "征收项目",   "征收品目",
    "征收子目",   "险种类型",     "缴费类型",       "费款所属期",     "应缴金额",   "退（抵）费金额",
    "调整前缴费基数", "调整后缴费基数", "调整前费率", "调整后费率",     "人员编号",   "社保经办机构",
    "主管税务机关", "单位编号",   "税票号码",       "退抵申请理由",   "核验状态"};

// The link key of a row in pick mode: its own "kbUuid" (kind 21) or that of its over-payment (kind 22).
std::string LinkKey(const nlohmann::json& row) {
  const int32_t kind = ZgdjxxRowKind(row);
  if (kind == kLeaverKind) return RefundPathText(row, "kbUuid");
  if (kind == kLeaverLateFeeKind) return RefundPathText(row, "zszd.kbUuid");
  // A row of another kind has no link. LinkCheckBoxes stops on the empty key, so such rows are not
  // all treated as linked to each other.
  return "";
}

}  // namespace

std::vector<common::TGridTitle> ZgdjxxGridTitles() {
  std::vector<common::TGridTitle> titles;
  for (int col = 0; col < kZgdjxxGridColumns; ++col) titles.push_back({col == 0 ? 50 : 120, kZgdjxxCaptions[col]});
  return titles;
}

void TFrmSelectZgdjxx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdZgdjxx");
  common::InitGridStyle(*grid_, pnlGrid, kZgdjxxRowHeight, 9);
  grid::TGridOptions options = grid_->Options();
  grid_->SetOptions(options.Exclude(grid::goRowSelect));
  grid_->SetColCount(kZgdjxxGridColumns);
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  // One row below the fixed header has to stay even when there is no data, so it is hidden by a
  // height of 0. FillGrid gives it its height back.
  grid_->SetRowHeights(1, 0);
  common::ApplyGridTitles(*grid_, kSelectZgdjxxGridSection, ZgdjxxGridTitles());
}

void TFrmSelectZgdjxx::SetUpGridEvents() {
  // The handlers below capture this value by copy, so the mode and the area must be settled before
  // this method runs.
  const bool boxes = pickMode_ && !area31_;
  if (boxes) grid_->AddCheckBox(0, 0, false);
  else grid_->SetCells(0, 0, "序号");
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // Columns 10 to 16, from "应缴金额" to "人员编号", are right-aligned under a centred caption.
    if (row == 0 || col == 0) h = vcl::taCenter;
    else if (col >= 10 && col <= 16) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    if (row == 0) {
      brush.SetColor(kHouseHeaderColor);
      return;
    }
    // The bounds check covers the hidden row 1, which exists while shownRows_ is empty. The last
    // digit of the kind decides the colour: kind 10 gives 0 and is grey, 21 gives 1 and stays
    // white.
    const bool withoutReceipt = row - 1 < static_cast<int>(shownRows_.size()) &&
                                ZgdjxxRowKind(shownRows_[row - 1]) % 10 == 0;
    brush.SetColor(withoutReceipt ? kWithoutReceiptColor : vcl::clWhite);
  };
  // Without rows even the header box is locked, as there would be nothing for it to tick.
  grid_->OnCanEditCell = [this, boxes](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = boxes && col == 0 && !shownRows_.empty();
  };
  grid_->OnCheckBoxClick = [this, boxes](vcl::TObject*, int col, int row, bool checked) {
    if (!boxes || col != 0) return;
    // Row 0 is the header box and has no link key. Linked rows are set before the sync below, so
    // that it works on their final state.
    if (row > 0) LinkCheckBoxes(row, checked);
    common::SyncGridCheckBoxes(*grid_, col, row, checked);
  };
}

void TFrmSelectZgdjxx::ClearGrid() {
  // Merges and boxes are taken off while their rows still exist; once the row count is cut to 2,
  // the rows further down can no longer be reached.
  for (int row = grid_->RowCount() - 1; row >= 1; --row) {
    if (grid_->IsMergedCell(0, row) && grid_->IsBaseCell(0, row)) grid_->SplitCells(0, row);
    if (grid_->HasCheckBox(0, row)) grid_->RemoveCheckBox(0, row);
  }
  grid_->SetRowCount(2);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
  // The colour and edit handlers read shownRows_, so it is emptied together with the cells it
  // describes.
  shownRows_ = nlohmann::json::array();
  btnOk->SetEnabled(false);
}

void TFrmSelectZgdjxx::FillGrid() {
  // MergeGroupCells joins only neighbouring rows, so "zsxmDm" has to be the first sort key. Query
  // mode rows were already sorted by QueryAndJoin.
  if (pickMode_) {
    common::TCommonUtils::QuickSortJsonArray(shownRows_, {"zsxmDm", "zspmDm", "zszmDm", "skssqq", "skssqz"}, true);
  }
  const bool boxes = pickMode_ && !area31_;
  const int count = static_cast<int>(shownRows_.size());
  grid_->SetRowCount(count > 0 ? count + 1 : 2);
  grid_->SetRowHeights(1, count > 0 ? kZgdjxxRowHeight : 0);
  for (int i = 0; i < count; ++i) {
    const int row = i + 1;
    grid_->SetRowHeights(row, kZgdjxxRowHeight);
    if (boxes) grid_->AddCheckBox(0, row, false);
    else grid_->SetCells(0, row, std::to_string(row));
    const auto cells = ZgdjxxGridCells(shownRows_[i]);
    // Cell texts start at column 1 because column 0 holds the box or the row number.
    for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, row, cells[col]);
  }
  if (boxes) MergeGroupCells();
  btnOk->SetEnabled(count > 0);
}

void TFrmSelectZgdjxx::MergeGroupCells() {
  const int count = static_cast<int>(shownRows_.size());
  // Walks over runs of equal levy items. With 10201, 10201, 10202 the first run has first = 0 and
  // next = 2, so two cells are merged from grid row 1; the second run has one row and is left
  // alone.
  for (int first = 0; first < count;) {
    const std::string levyItem = rtl::UpperCase(RefundPathText(shownRows_[first], "zsxmDm"));
    int next = first + 1;
    while (next < count && rtl::UpperCase(RefundPathText(shownRows_[next], "zsxmDm")) == levyItem) ++next;
    if (next - first > 1) grid_->MergeCells(0, first + 1, 1, next - first);
    first = next;
  }
}

void TFrmSelectZgdjxx::LinkCheckBoxes(int row, bool checked) {
  if (row < 1 || row > static_cast<int>(shownRows_.size())) return;
  const std::string key = LinkKey(shownRows_[row - 1]);
  if (key.empty()) return;
  for (size_t i = 0; i < shownRows_.size(); ++i) {
    const int other = static_cast<int>(i) + 1;
    // The clicked row already has its new state and is skipped. Ticking a kind 22 row whose
    // "zszd.kbUuid" is K1 also ticks the kind 21 row with "kbUuid" K1, and unticking works the
    // same way in both directions.
    if (other != row && LinkKey(shownRows_[i]) == key && grid_->HasCheckBox(0, other)) {
      grid_->SetCheckBoxState(0, other, checked);
    }
  }
}

// Ticked rows are appended in shown order, not in the order they were clicked. The result tells
// whether rows holds anything at the end, so the caller should pass an empty array.
bool TFrmSelectZgdjxx::RowsTicked(nlohmann::json& rows) const {
  for (size_t i = 0; i < shownRows_.size(); ++i) {
    bool ticked = false;
    if (grid_->GetCheckBoxState(0, static_cast<int>(i) + 1, ticked) && ticked) rows.push_back(shownRows_[i]);
  }
  return !rows.empty();
}

}  // namespace velquor
