// The confirm-and-declare grid: its columns, its rows from the sorted list with the default offsets on the
// shared item grid, the totals of the checked rows, and editing an offset.

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/code_texts.h"
#include "velquor/declaration/chosen_totals.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbryxx/item_clicks.h"
#include "velquor/declaration/item_columns.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/declaration/qrsb/qrsb_columns.h"
#include "velquor/declaration/qrsb/qrsb_order.h"
#include "velquor/declaration/qrsb/qrsb_view.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

// Reads the flag that WriteRow stores on the item. The colour, cursor and edit handlers ask
// through here, so they agree with the last fill of the grid and do not work out the offset again.
bool Offsettable(host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetKdj) == "Y"; }
bool SpecialPayment(host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetSjly) == "02"; }

}  // namespace

void TFrmHdsb_Qrsb::CreateGrid() {
  grid_ = CreateItemGrid(this, pnlGrid, "grdQrsb", kQrsbColumnCount);
  UseGridPictures(ilGrid, ilPen);
  SetUpColumns();
  SetUpCellEvents();
}

// The insurance type or the three levy columns, by "showXzlx".
void TFrmHdsb_Qrsb::SetUpColumns() {
  // The titles and the width section come first. The two width settings after them have the last
  // word on which of the levy columns are seen.
  common::ApplyGridTitles(*grid_, kQrsbWidthSection, QrsbColumnTitles());
  grid_->SetColWidths(kQrsbXzlx, showXzlx_ ? kShownLevyColumnWidth : 0);
  // The two settings exclude each other. With showXzlx_ the insurance type has a width and the
  // three levy columns have 0, without it the reverse. The columns from kQrsbZsxm to kQrsbZszm
  // must therefore stay adjacent.
  for (int col = kQrsbZsxm; col <= kQrsbZszm; ++col) grid_->SetColWidths(col, showXzlx_ ? 0 : kShownLevyColumnWidth);
  ShowSortSign(kQrsbSsqq);
}

void TFrmHdsb_Qrsb::SortAndFill() {
  if (items_ != nullptr) SortQrsbItems(*Manager(), *items_, ascending_);
  FillGrid();
}

// The balances' working copy, which the rows' default offsets use up in grid order.
void TFrmHdsb_Qrsb::PrepareRows() { remaining_ = balances_.All(); }

// Writing a row also changes the item: its offset flag is set here, and a default offset draws on
// remaining_. Rows must be written from top to bottom after PrepareRows. With a balance of 100 and
// two items of 80 and 50 under one key, the upper row takes 80 and the lower one the remaining 20.
void TFrmHdsb_Qrsb::WriteRow(int row, host::IRcsbMx& item, HdsbRowNames& names) {
  WriteLeadingColumns(*grid_, row, item, names, "");
  ShowDetailsPicture(kQrsbJfrs, row, item);
  grid_->SetCells(kQrsbXzlx, row, names.InsuranceType(item));
  const auto& levy = names.LevyItems(item);
  // The level counts on from kQrsbZsxm, so the three names must come in the same order as the
  // columns.
  for (int level = 0; level < 3; ++level) grid_->SetCells(kQrsbZsxm + level, row, levy[level]);
  grid_->SetCells(kQrsbSjly, row, DataSourceName(ItemText(item, &host::IRcsbMx::GetSjly)));
  grid_->SetCells(kQrsbTslb, row, names.SpecialCategory(item));
  grid_->SetCells(kQrsbJhsx, row, names.PaymentType(item));
  grid_->SetCells(kQrsbSwjg, row, names.TaxOffice(item));
  grid_->SetCells(kQrsbSbjbjg, row, names.Agency(item));
  grid_->SetCells(kQrsbBz, row, ItemText(item, &host::IRcsbMx::GetBz));
  ShowPen(kQrsbBz, row, SpecialPayment(item));
  // Without the offset switch an item is left as it is and may not be offset.
  const bool offsettable = OffsetsOn() && OffsetAutomatically(item, true, balances_, remaining_);
  // Stored on the item because the cell handlers look at the item later, long after this local
  // value is gone.
  item.SetKdj(offsettable ? "Y" : "N");
  ShowPen(kQrsbDjje, row, offsettable);
  // A row that may not be offset shows blanks in both amount columns, whatever amounts its item
  // carries.
  grid_->SetCells(kQrsbDjje, row, offsettable ? common::TCommonUtils::FormatAmountText(ItemText(item, &host::IRcsbMx::GetDjje)) : "");
  grid_->SetCells(kQrsbSjjnfe, row, offsettable ? common::TCommonUtils::FormatAmountText(ItemText(item, &host::IRcsbMx::GetSjjnfe)) : "");
}

void TFrmHdsb_Qrsb::SetUpCellEvents() {
  // This handler and the colour, cursor and can-edit handlers receive row before col, while the
  // edit-text and validate handlers below receive col before row. Both are plain ints, so a swap
  // would compile without complaint.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == kQrsbCheck || col == kQrsbXh || col == kQrsbJfrs) h = vcl::taCenter;
    else if (col >= kQrsbZggzze && col <= kQrsbSjjnfe) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    if (row == 0) {
      brush.SetColor(kHouseHeaderColor);
      return;
    }
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    if (item == nullptr) return;
    // Only the two offset columns turn grey, and only on rows whose item is not marked for
    // offsetting. Other cells get a white brush.
    const bool grey = (col == kQrsbDjje || col == kQrsbSjjnfe) && !Offsettable(*item);
    brush.SetColor(grey ? kHouseGreyBackground : vcl::clWhite);
    if (grey) font.SetColor(kHouseGreyText);
    const bool link = (col == kQrsbJfrs && item->GetHasZgmx()) ||
                      (col == kQrsbBz && !ItemText(*item, &host::IRcsbMx::GetBz).empty());
    if (link) DrawAsLink(font);
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    if (item == nullptr) return;
    // The hand is narrower than the link look above. A remark on an ordinary item is drawn as a
    // link but gets no hand, as only a special payment's remark earns one.
    const bool hand = (col == kQrsbJfrs && item->GetHasZgmx()) || (col == kQrsbDjje && Offsettable(*item)) ||
                      (col == kQrsbBz && SpecialPayment(*item));
    if (hand) cursor = vcl::crHandPoint;
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& canEdit) {
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    // The check column can be edited without an item behind the row. The offset column needs an
    // item that is marked for offsetting.
    canEdit = col == kQrsbCheck || (col == kQrsbDjje && item != nullptr && Offsettable(*item));
  };
  grid_->OnGetEditText = [](vcl::TObject*, int col, int, std::string& value) {
    if (col != kQrsbDjje) return;
    value = rtl::Trim(value);
    // The cell shows a grouped amount, so the editor starts from the bare number: "1,000.00" is
    // edited as "1000.00".
    std::erase(value, ',');
  };
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    if (col == kQrsbDjje) EditOffsetCell(row, value);
    // The edit is accepted in each case because EditOffsetCell has already replaced value with the
    // text the cell is to hold, even after a refused amount.
    valid = true;
  };
  HandleCheckBoxesAndClicks();
}

void TFrmHdsb_Qrsb::ClickCell(int row, int col) {
  // Clicking the period title turns the order round only when there is something to sort. The list
  // in memory is sorted and the grid refilled, which also hands out the default offsets afresh in
  // the new order.
  if (row == 0 && col == kQrsbSsqq && items_ != nullptr && items_->GetCount() > 0) {
    ascending_ = !ascending_;
    SortAndFill();
  } else if (row > 0 && col == kQrsbJfrs) {
    ClickPersons(row);
  } else if (row > 0 && col == kQrsbBz) {
    ClickRemark(row);
  }
}

ItemGridTotals TFrmHdsb_Qrsb::TotalsControls() {
  // The controls are matched by position, so the order of the labels decides which total each one
  // shows.
  return {btnTjsb, btnExportYclxx, {lblGx, lblJfjshj, lblYjfehj, lblJmfehj, lblYbtfehj, lblSjjnfehj}, pnlTj};
}

// The edited text of column 14 against the item and its key's balance (keys compared without regard to
// case); value becomes what the cell shows afterwards.
void TFrmHdsb_Qrsb::EditOffsetCell(int row, std::string& value) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr) return;
  // The offsets of the other items under the same key go in along with the balances, since they
  // draw on the same amount as this row.
  ApplyOffsetEdit(*item, value, OtherOffsets(*items_, *item, BalanceKey(*item), true), balances_);
  grid_->SetCells(kQrsbDjje, row, common::TCommonUtils::FormatAmountText(ItemText(*item, &host::IRcsbMx::GetDjje)));
  grid_->SetCells(kQrsbSjjnfe, row, common::TCommonUtils::FormatAmountText(ItemText(*item, &host::IRcsbMx::GetSjjnfe)));
  // Read back after the cell is written, so the closing editor puts in the formatted or emptied
  // text and not what was typed.
  value = grid_->Cells(kQrsbDjje, row);
  bool checked = false;
  // The items of a group share one merged check cell. The box belongs to the first row of the
  // merged cell, so a row further down has to ask through its base cell.
  grid_->GetCheckBoxState(kQrsbCheck, grid_->BaseCell(kQrsbCheck, row).Y, checked);
  // The box itself has not changed. Reporting its present state again brings the totals in line
  // with the new offset.
  CheckBoxChanged(row, checked);
}

}  // namespace velquor
