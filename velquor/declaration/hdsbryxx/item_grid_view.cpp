/*
 * Keeps an item grid, its check boxes and the controls that depend on them in step for the views
 * that derive from it. FillGrid writes the rows through the virtual WriteRow, merges the groups
 * and then takes the same path as a check-box click, so totals and buttons are set in one place.
 * grid_ must be set before these methods run; items_ may be null, which FillGrid treats as an
 * empty list.
 */
#include "velquor/declaration/hdsbryxx/item_grid_view.h"

#include "common/log.h"
#include "grid/adv_string_grid.h"
#include "rtl/scoped_flag.h"
#include "rtl/update_scope.h"
#include "vcl/controls/control.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/declaration/chosen_totals.h"
#include "velquor/declaration/hdsbryxx/item_clicks.h"
#include "velquor/widgets/item_view_parts.h"

namespace velquor {

namespace {

// Shared by all views; it has to be filed before a view calls UseGridPictures, which otherwise
// returns without effect.
ItemGridPictureMaker pictureMaker = nullptr;

}  // namespace

void FileItemGridPictureMaker(ItemGridPictureMaker maker) { pictureMaker = maker; }

ItemGridView::ItemGridView(ItemGridRoutines routines, int checkColumn)
    : routines_(routines), checkColumn_(checkColumn) {}

ItemGridView::~ItemGridView() = default;

void ItemGridView::UseGridPictures(vcl::TImageList* gridList, vcl::TImageList* penList) {
  if (pictureMaker == nullptr) return;
  pictures_ = pictureMaker(gridList, penList);
  if (pictures_.glyphs == nullptr) return;
  // The grid receives plain pointers while pictures_ keeps ownership, so the glyphs must outlive
  // the grid's drawing.
  grid_->SetGridImages(pictures_.glyphs.get());
  grid_->SetCheckGlyphs(pictures_.glyphs.get(), pictures_.checked, pictures_.unchecked);
}

void ItemGridView::ShowDetailsPicture(int col, int row, host::IRcsbMx& item) {
  if (pictures_.glyphs == nullptr || !item.GetHasZgmx()) return grid_->RemoveImageIdx(col, row);
  grid_->AddImageIdx(col, row, item.GetZgmxDownloaded() ? pictures_.detailsDownloaded : pictures_.detailsPending);
}

void ItemGridView::ShowPen(int col, int row, bool shown) {
  if (pictures_.glyphs != nullptr && shown) grid_->AddImageIdx(col, row, pictures_.pen);
  else grid_->RemoveImageIdx(col, row);
}

void ItemGridView::ShowSortSign(int col) {
  if (pictures_.glyphs != nullptr) grid_->AddImageIdx(col, 0, pictures_.sortSign);
}

void ItemGridView::EnableChosenActions(bool enabled) {
  const ItemGridTotals controls = TotalsControls();
  controls.submit->SetEnabled(enabled);
  controls.exportRows->SetEnabled(enabled);
}

void ItemGridView::ClearGrid() {
  ClearItemGrid(*grid_);
  EnableChosenActions(false);
}

void ItemGridView::FillGrid() {
  // Spans the whole fill and ends on an exception too.
  rtl::UpdateScope update(*grid_);
  try {
    ClearGrid();
    const int count = items_ != nullptr ? items_->GetCount() : 0;
    if (count > 0) {
      PrepareRows();
      // One row more than the items for the header: 5 items need 6 rows.
      grid_->SetRowCount(count + 1);
      grid_->ClearRows(1, count);
      // One name lookup object serves all rows of this fill.
      HdsbRowNames names;
      for (int row = 1; row <= count; ++row) {
        grid_->SetRowHeights(row, kHouseGridRowHeight);
        rtl::ComPtr<host::IRcsbMx> item = items_->GetItem(row - 1);
        SetRowCheckBox(*grid_, checkColumn_, row, item->GetSelected());
        WriteRow(row, *item, names);
      }
      MergeGroupCheckBoxes(*grid_, *items_);
      // Passes row 1 its own state, so its box keeps its value while the totals and buttons are
      // brought up to date. The groups must be merged by then, since merged rows read their shared
      // box.
      CheckBoxChanged(1, items_->GetItem(0)->GetSelected());
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + routines_.fill + "]异常：" + e.what());
  }
}

void ItemGridView::CheckBoxChanged(int row, bool checked) {
  if (items_ == nullptr || items_->GetCount() == 0) return;
  // Without a routine name the exception reaches the caller; during a fill that is FillGrid, which
  // still catches and logs it.
  if (routines_.checkBox == nullptr) {
    FollowCheckBox(row, checked);
    return;
  }
  try {
    FollowCheckBox(row, checked);
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + routines_.checkBox + "]" + e.what());
  }
}

void ItemGridView::FollowCheckBox(int row, bool checked) {
  const ChosenTotals totals = FollowCheckBoxChange(*grid_, *items_, row, checked);
  // Submit and export depend on the count of chosen items, not on the amounts, so a chosen item
  // with zero amounts still enables them.
  EnableChosenActions(totals.count > 0);
  const ItemGridTotals controls = TotalsControls();
  ShowChosenTotals(totals, controls.labels);
  FlowTotalLabels(*controls.panel);
}

void ItemGridView::HandleCheckBoxesAndClicks() {
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) { CheckBoxChanged(row, state); };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
}

rtl::ComPtr<host::IRcsbMx> ItemGridView::ItemOfRow(int row) const { return ItemOfGridRow(items_.Get(), row); }

// One click at a time: a click arriving while a dialog of another is open is ignored.
void ItemGridView::GridClickCell(int row, int col) {
  if (inClick_) return;
  // The flag is reset when the scope ends, also after an exception, so a failed click does not
  // block later ones.
  const rtl::ScopedFlag clicking(inClick_);
  RunGuarded(routines_.click, [&] { ClickCell(row, col); });
}

}  // namespace velquor
