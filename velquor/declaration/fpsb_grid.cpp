// The kept list's grid: a check box per group of rows (consecutive rows whose group keys agree, case
// aside), the header fixed only over data, and the period header that flips the sort and queries again.

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "velquor/declaration/fpsb_columns.h"
#include "velquor/declaration/fpsb_view.h"
#include "velquor/declaration/guarded_handler.h"
#include "velquor/declaration/item_view_parts.h"

namespace velquor {

namespace {

constexpr int kRowHeight = 40;
constexpr vcl::TColor kHeaderColor = 15789033;

}  // namespace

void TfrmFpsb::CreateGrid() {
  // The grid has to exist before titles and handlers are attached to it.
  grid_ = CreateItemGrid(this, pnlGrid, "grdFpsb", kFpsbColumnCount);
  common::ApplyGridTitles(*grid_, kFpsbLayout, FpsbColumnTitles());
  SetUpCellEvents();
}

// Rebuilds the whole grid from rows_. Ticks do not survive this, since each row's box is set to
// unticked.
void TfrmFpsb::ShowFpsbGrid() {
  grid_->BeginUpdate();
  try {
    ClearItemGrid(*grid_);
    const int count = rows_ != nullptr ? rows_->GetCount() : 0;
    grid_->SetFixedRows(count > 0 ? 1 : 0);
    if (count > 0) {
      // One row more than the records, for the header.
      grid_->SetRowCount(count + 1);
      grid_->ClearRows(1, count);
      // Created once per fill and only when there are rows, because constructing it loads the code
      // tables.
      FpsbRowTexts names;
      for (int row = 1; row <= count; ++row) {
        grid_->SetRowHeights(row, kRowHeight);
        // A box left from an earlier fill is reused and cleared; only a row without one gets a new
        // box.
        if (grid_->HasCheckBox(0, row)) grid_->SetCheckBoxState(0, row, false);
        else grid_->AddCheckBox(0, row, false);
        // Grid rows count from 1 and records from 0, so row 1 shows record 0.
        const auto texts = names.Texts(*rows_->GetRecord(row - 1));
        grid_->SetCells(1, row, std::to_string(row));
        for (int col = 2; col < kFpsbColumnCount; ++col) grid_->SetCells(col, row, texts[static_cast<size_t>(col)]);
      }
      MergeFpsbCells();
    }
  } catch (const std::exception& e) {
    // A failure is logged and goes no further, so the grid may be left partly filled.
    common::LogError(std::string("[TfrmFpsb.ShowFpsbGrid]") + e.what());
  }
  // Placed after the catch so that it still matches BeginUpdate when filling the rows failed.
  grid_->EndUpdate();
}

// Extends each group while the next row's key agrees. With keys Key1, kEY1, key2 the first pass
// has first 1 and last 2 and merges two rows; the second has first and last 3 and merges nothing.
// Equal keys that are not neighbours stay separate groups.
void TfrmFpsb::MergeFpsbCells() {
  const int count = rows_->GetCount();
  // The index is that of the record, so key(last) belongs to the row after last and key(first - 1)
  // to the group's first row.
  auto key = [this](int index) { return FpsbField(rows_->GetRecord(index).Get(), "groupKey"); };
  int first = 1;
  while (first <= count) {
    int last = first;
    while (last < count && rtl::SameText(key(last), key(first - 1))) ++last;
    if (last > first) grid_->MergeCells(0, first, 1, last - first + 1);
    first = last + 1;
  }
}

void TfrmFpsb::SetUpCellEvents() {
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0) h = vcl::taCenter;
    else if (col >= kFpsbFirstAmountColumn && col <= kFpsbLastAmountColumn) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHeaderColor : vcl::clWhite);
  };
  grid_->OnGetCellCursor = [](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (row == 0 && col == kFpsbColSsqq) cursor = vcl::crHandPoint;
  };
  // The list is looked at on each call, so boxes follow the current result without setting the
  // handler again.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == 0 && rows_ != nullptr && rows_->GetCount() > 0;
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) { CheckBoxChanged(row, state); };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (row != 0 || col != kFpsbColSsqq) return;
    RunGuarded("TfrmFpsb.GridClickCell", [this] {
      // The flag is flipped before the query, which sends it as the sort direction. RunGuarded
      // logs a failure and shows it to the user.
      ascending_ = !ascending_;
      QueryFpsbRows();
    });
  };
}

void TfrmFpsb::CheckBoxChanged(int row, bool checked) {
  common::SyncGridCheckBoxes(*grid_, 0, row, checked);
  // A ticked data row settles the answer at once. After an untick, or a change in row 0, the rows
  // are searched until a ticked one is found.
  bool any = row > 0 && checked;
  for (int r = 1; !any && rows_ != nullptr && r <= rows_->GetCount(); ++r) any = RowTicked(r);
  btnSubmit->SetEnabled(any);
}

// A merged group's box is its first row's.
bool TfrmFpsb::RowTicked(int row) const {
  bool state = false;
  // For rows 2 and 3 of a group that starts at row 2, BaseCell gives row 2 both times, so each row
  // reports the group's box.
  grid_->GetCheckBoxState(0, grid_->BaseCell(0, row).Y, state);
  return state;
}

}  // namespace velquor
