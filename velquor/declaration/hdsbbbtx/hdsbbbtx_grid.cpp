// The standard grid of the assessed declaration view: its columns, filling it from the item list and how
// its cells look and answer clicks.

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/mbcs_text.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_texts.h"
#include "velquor/declaration/bz_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/hdsbryxx/item_clicks.h"
#include "velquor/declaration/offset_amount.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/shown_remark.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

constexpr vcl::TColor kSelectionColor = 16774378;
// A string, not a literal: beside a kept text in a conditional, a literal would make a copy of each text.
const std::string kHiddenAmountText = "--";

}  // namespace

void TfrmHdsbbbtx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdHdsb");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  grid::TGridOptions options = grid_->Options();
  options.Exclude(grid::goRowSelect);
  grid_->SetOptions(options);
  grid_->SetColCount(kHdsbColumnCount);
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  grid_->SetRowHeights(1, 0);
  if (ilGrid != nullptr && ilPen != nullptr) {
    AddHdsbGridPictures(*ilGrid);
    AddHdsbPenPictures(*ilPen);
    gridPictures_ = std::make_unique<HdsbGridGlyphs>(*ilGrid, *ilPen);
    grid_->SetGridImages(gridPictures_.get());
    grid_->SetCheckGlyphs(gridPictures_.get(), kCheckedPicture, kUncheckedPicture);
  }
  SetUpCellEvents();
}

HdsbColumnState TfrmHdsbbbtx::ColumnState() {
  HdsbColumnState state;
  state.declarationMode = DeclarationMode();
  state.singleChoice = model_.Switches().singleChoice;
  state.sbms = Sbms();
  if (Items() != nullptr && Items()->GetCount() > 0) Items()->GetItem(0)->GetSjly(state.firstItemSjly);
  state.dataSources = DataSources();
  state.showXzlx = model_.Switches().showXzlx;
  state.zjyxrqEnabled = model_.Switches().zjyxrqEnabled;
  state.area = model_.Area();
  return state;
}

// Saved widths (at least the minimum), then the rules of the view's state.
void TfrmHdsbbbtx::SetUpColumns() { SetUpColumns(ColumnState()); }

// The saved widths are read once: they are written back only when the view closes.
void TfrmHdsbbbtx::SetUpColumns(const HdsbColumnState& state) {
  std::array<int, kHdsbColumnCount> widths{};
  if (savedWidths_ && grid_->ColCount() == kHdsbColumnCount) {
    for (int col = 0; col < kHdsbColumnCount; ++col) grid_->SetCells(col, 0, HdsbColumnTitles()[col].caption);
    widths = *savedWidths_;
  } else {
    common::ApplyGridTitles(*grid_, kHdsbWidthSection, HdsbColumnTitles());
    for (int col = 0; col < kHdsbColumnCount; ++col) widths[col] = grid_->ColWidths(col);
    if (grid_->ColCount() == kHdsbColumnCount) savedWidths_ = widths;
  }
  ApplyHdsbWidthRules(widths, state);
  for (int col = 0; col < kHdsbColumnCount; ++col) grid_->SetColWidths(col, widths[col]);
  grid_->AddImageIdx(kColSsqq, 0, PenPicture(kSortablePenPicture));
}

// Only the header row shows, its check box cleared; the grid keeps one empty data row of no height, as
// a grid has at least one row below its fixed one.
void TfrmHdsbbbtx::ClearGrid() {
  LeaveMergedLayout();
  EmptyRows(1);
  grid_->SetRowHeights(1, 0);
}

// Back from the merged grid: plain cells, the standard columns and one header row.
void TfrmHdsbbbtx::LeaveMergedLayout() {
  if (grid_->ColCount() == kHdsbColumnCount && grid_->FixedRows() == 1) return;
  SplitAllCells();
  grid_->Clear();
  grid_->SetFixedRows(1);
  grid_->SetColCount(kHdsbColumnCount);
  for (int row = 0; row < grid_->RowCount(); ++row) grid_->SetRowHeights(row, kHouseGridRowHeight);
}

// The header's check box cleared and the given number of empty data rows. The data rows are dropped and
// grown again: the grid hands back the rows it kept, empty (their merges and boxes gone), and empties each
// only when it is written, so a new filling reuses their cells in the pass that writes them.
void TfrmHdsbbbtx::EmptyRows(int rows) {
  grid_->SetRowCount(1);
  grid_->SetRowCount(rows + 1);
  grid_->SetFixedRows(1);
  if (!grid_->HasCheckBox(kColCheck, 0)) grid_->AddCheckBox(kColCheck, 0, false);
  grid_->SetCheckBoxState(kColCheck, 0, false);
}

void TfrmHdsbbbtx::FreshData() {
  rtl::UpdateScope update(*grid_);
  try {
    const int count = Items() != nullptr ? Items()->GetCount() : 0;
    LeaveMergedLayout();
    if (count > 0) EmptyRows(count);
    else ClearGrid();
    // The data sources the state reads do not change with the items' order.
    const HdsbColumnState state = ColumnState();
    SetUpColumns(state);
    model_.StartFill();
    if (count > 0) {
      Manager()->SortBySsq(Items(), sortAscending_);
      std::array<int, kHdsbColumnCount> widths{};
      for (int col = 0; col < kHdsbColumnCount; ++col) widths[col] = grid_->ColWidths(col);
      ApplyLevyNoticeWidthRule(widths, state);
      grid_->SetColWidths(kColZjtzlsh, widths[kColZjtzlsh]);
      grid_->SetColWidths(kColZjyxrq, widths[kColZjyxrq]);
      grid_->SetRowHeights(1, kHouseGridRowHeight);
      // Unless items are chosen one by one, a fill chooses every item: its pass makes the totals of the
      // chosen, rather than further passes over the items.
      ChosenTotals allChosen;
      const std::vector<const HdsbShownRow*>& rows =
          shownRows_.InOrder(*Items(), [&](size_t index, const HdsbShownRow& shown) {
            FillRow(static_cast<int>(index) + 1, shown, allChosen);
          });
      if (DeclarationMode() && model_.Switches().singleChoice) MergeCheckBoxes(rows);
      if (model_.Switches().singleChoice) {
        DoCheckBoxChange(1, Items()->GetItem(0)->GetSelected());
      } else {
        grid_->SetCheckBoxState(kColCheck, 0, true);
        ShowChosen(allChosen);
      }
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbbbtx.FreshData]异常：") + e.what());
  }
}

// The check box (ticked unless items are chosen one by one), the texts and the offsets of one row; the
// item added to the totals.
void TfrmHdsbbbtx::FillRow(int row, const HdsbShownRow& shown, ChosenTotals& allChosen) {
  host::IRcsbMx& item = *shown.item;
  if (!model_.Switches().singleChoice) item.SetSelected(true);
  grid_->AddCheckBox(kColCheck, row, !model_.Switches().singleChoice || item.GetSelected());
  WriteRow(row, shown);
  model_.AddToTotals(shown, WriteAmountColumns(row, shown), allChosen);
}

// The kept texts, the running number, the details' picture, the remark's pen in the declaration mode
// and, where the area hides them, "--" for the count to the rate.
void TfrmHdsbbbtx::WriteRow(int row, const HdsbShownRow& shown) {
  grid_->SetCells(kColXh, row, std::to_string(row));
  const bool hidden61 = model_.Area() == "61" && Sbms() == 1;
  for (int col = kColDwbh; col < kHdsbColumnCount; ++col) {
    if (col == kColDjje || col == kColSjjnfe) continue;
    const bool dashed = hidden61 && col >= kColJfrs && col <= kColFl;
    grid_->SetCells(col, row, dashed ? kHiddenAmountText : shown.Text(col));
  }
  if (shown.item->GetHasZgmx()) grid_->AddImageIdx(kColJfrs, row, ZgmxPicture(shown.item->GetZgmxDownloaded()));
  else grid_->RemoveImageIdx(kColJfrs, row);
  if (DeclarationMode()) grid_->AddImageIdx(kColBz, row, PenPicture(kEditablePenPicture));
  else grid_->RemoveImageIdx(kColBz, row);
}

// The offset columns, where the model shows them, with the pen of an offset the user may edit. True when
// they show.
bool TfrmHdsbbbtx::WriteAmountColumns(int row, const HdsbShownRow& shown) {
  const bool show = model_.ShowsOffsets(shown);
  if (show) WriteOffsetCells(row, *shown.item);
  if (DeclarationMode() && show && model_.Area() != "45") grid_->AddImageIdx(kColDjje, row, PenPicture(kEditablePenPicture));
  else grid_->RemoveImageIdx(kColDjje, row);
  return show;
}

// Consecutive items of one group share a check box spanning their rows.
void TfrmHdsbbbtx::MergeCheckBoxes(const std::vector<const HdsbShownRow*>& rows) {
  const int count = static_cast<int>(rows.size());
  int first = 1;
  while (first <= count) {
    const std::string& key = rows[static_cast<size_t>(first - 1)]->mergeText;
    int last = first;
    while (!key.empty() && last < count && rows[static_cast<size_t>(last)]->mergeText == key) ++last;
    if (last > first) grid_->MergeCells(kColCheck, first, 1, last - first + 1);
    first = last + 1;
  }
}

void TfrmHdsbbbtx::SetUpCellEvents() {
  grid_->OnGetAlignment = [this](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (mergedDisplay_) {
      h = MergedAlignment(row, col);
      return;
    }
    const bool centred61 = model_.Area() == "61" && Sbms() == 1 && (col == kColZggzze || col == kColJfjs);
    if (row == 0 || col == kColCheck || col == kColXh || col == kColJfrs || centred61) h = vcl::taCenter;
    else if (col >= kColZggzze && col <= kColSjjnfe) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState state, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    if (row < FirstDataRow()) {
      brush.SetColor(kHouseHeaderColor);
      return;
    }
    if (DetailCellAt(col, row) != nullptr) {
      DrawAsLink(font);
      return;
    }
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    if (item == nullptr) return;
    const bool grey = !item->GetIsCurrent() ||
                      (DeclarationMode() && (col == kColDjje || col == kColSjjnfe) && ItemText(*item, &host::IRcsbMx::GetKdj) != "Y");
    brush.SetColor(grey ? kHouseGreyBackground : vcl::clWhite);
    font.SetColor(grey ? kHouseGreyText : kHouseTextColor);
    if (state.Contains(grid::gdSelected)) {
      // The selection follows the row: light blue for current items, grey for the others.
      brush.SetColor(item->GetIsCurrent() ? kSelectionColor : kHouseGreyBackground);
      font.SetColor(item->GetIsCurrent() ? kHouseTextColor : kHouseGreyText);
    }
    const bool link = (col == kColJfrs && item->GetHasZgmx()) ||
                      (!DeclarationMode() && col == kColBz && !ItemText(*item, &host::IRcsbMx::GetBz).empty());
    if (link && item->GetIsCurrent()) DrawAsLink(font);
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    const bool hand = DetailCellAt(col, grid_->BaseCell(col, row).Y) != nullptr ||
                      (!mergedDisplay_ && row == 0 && col == kColSsqq) ||
                      (item && col == kColJfrs && item->GetHasZgmx()) ||
                      (item && col == kColBz && !ItemText(*item, &host::IRcsbMx::GetBz).empty());
    if (hand) cursor = vcl::crHandPoint;
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& canEdit) {
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    const bool offset = col == kColDjje && item != nullptr && ItemText(*item, &host::IRcsbMx::GetKdj) == "Y" && model_.Area() != "45";
    canEdit = DeclarationMode() && grid_->RowCount() >= 2 && (col == kColCheck || offset);
  };
  grid_->OnGetEditText = [](vcl::TObject*, int col, int, std::string& value) {
    if (col != kColDjje) return;
    value = rtl::Trim(value);
    std::erase(value, ',');
  };
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    if (col == kColDjje) EditOffsetCell(row, value);
    valid = true;
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) { DoCheckBoxChange(row, state); };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
  grid_->SetSelectionColor(kSelectionColor);
  grid_->SetSelectionTextColor(kHouseTextColor);
}

// One click at a time: a click that arrives while another is handled (a dialog of it is open) is ignored.
void TfrmHdsbbbtx::GridClickCell(int row, int col) {
  if (inClick_) return;
  inClick_ = true;
  try {
    if (mergedDisplay_) {
      DoRymxByHzl(col, row);
    } else if (row == 0 && col == kColSsqq && Items() != nullptr && Items()->GetCount() > 0) {
      sortAscending_ = !sortAscending_;
      FreshData();
    } else if (row > 0 && col == kColBz) {
      ClickRemark(row);
    } else if (row > 0 && col == kColJfrs) {
      ClickPersons(row);
    }
  } catch (...) {
    inClick_ = false;
    throw;
  }
  inClick_ = false;
}

void TfrmHdsbbbtx::ClickRemark(int row) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr) return;
  std::string remark = ItemText(*item, &host::IRcsbMx::GetBz);
  if (DeclarationMode() && Sbms() == 1) {
    if (!EditBz(remark)) return;
    item->SetBz(remark);
    shownRows_.SetRemark(*item, remark);
    grid_->SetCells(kColBz, row, ShownRemark(remark));
  } else {
    ShowBz(remark);
  }
}

}  // namespace velquor
