/*
 * Shows a declaration item list as grid rows and writes typed counts back into the items. Show
 * stores the list and rebuilds the rows; from then on row r stands for item r - 1, and the event
 * handlers find their item through ItemOfRow. An edited count goes through ApplyOrderCount, and
 * the count and amount cells are then refilled from the item. The same code serves a 12-column and
 * an 8-column layout because the count column is worked out from the end of the title list.
 */
#include "velquor/occupational_injury/ptqy_item_grid.h"

#include <array>

#include "common/grid_look.h"
#include "common/log.h"
#include "grid/adv_string_grid.h"
#include "grid/glyph_source.h"
#include "rtl/update_scope.h"
#include "vcl/graphics/canvas.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/occupational_injury/order_amount.h"
#include "velquor/occupational_injury/ptqy_item_fields.h"

namespace velquor {

namespace {

constexpr vcl::TColor kPencilColor = 16024898;

// The order must match the cells WriteRow builds with withUnit_ set: 11 texts for columns 1 to 11,
// with column 0 left to the check box.
const std::array<common::TGridTitle, 12> kViewTitles{{{50, ""},
                                                      {80, "序号"},
                                                      {120, "单位编号"},
                                                      {200, "社保经办机构"},
                                                      {200, "征收项目"},
                                                      {200, "征收品目"},
                                                      {200, "征收子目"},
                                                      {100, "费款所属期起"},
                                                      {100, "费款所属期止"},
                                                      {100, "缴费标准"},
                                                      {100, "*总单量"},
                                                      {100, "应缴费额（元）"}}};
// Matches the seven texts WriteRow builds without the unit and period columns. The last three
// titles are the same as in the view's list, which CountColumn depends on.
const std::array<common::TGridTitle, 8> kDialogTitles{{{40, ""},
                                                       {60, "序号"},
                                                       {160, "征收项目"},
                                                       {180, "征收品目"},
                                                       {200, "征收子目"},
                                                       {100, "缴费标准"},
                                                       {100, "*总单量"},
                                                       {100, "应缴费额（元）"}}};

// A pencil leaning to the right: the cell's figure may be typed over.
class PencilGlyph : public grid::GlyphSource {
public:
  int GlyphWidth() const override { return 16; }
  int GlyphHeight() const override { return 16; }
  int GlyphCount() const override { return 1; }
  void DrawGlyph(vcl::TCanvas& canvas, int x, int y, int index) const override {
    // GlyphCount is 1, so any other index draws nothing.
    if (index != 0) return;
    canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(kPencilColor);
    // Three parallel strokes, each one pixel further right, form the shaft: from (3, 12) to (12,
    // 3), then from (4, 12) and (5, 12). The lines after the loop add the tip and a stroke
    // underneath.
    for (int d = 0; d < 3; ++d) {
      canvas.MoveTo(x + 3 + d, y + 12 - 0);
      canvas.LineTo(x + 12 + d, y + 3 - 0);
    }
    canvas.MoveTo(x + 2, y + 14);
    canvas.LineTo(x + 4, y + 12);
    canvas.MoveTo(x + 2, y + 15);
    canvas.LineTo(x + 15, y + 15);
  }
};

}  // namespace

PtqyItemGrid::PtqyItemGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& name, bool withUnit,
                           std::string widthsSection)
    : withUnit_(withUnit), widthsSection_(std::move(widthsSection)), pencil_(std::make_unique<PencilGlyph>()) {
  // titles_ is a span over one of the static arrays, so it stays valid and copies nothing. The
  // arrays differ in length and thus in type, which rules out a conditional expression.
  if (withUnit) titles_ = kViewTitles;
  else titles_ = kDialogTitles;
  grid_ = CreateItemGrid(owner, panel, name, static_cast<int>(titles_.size()));
  common::ApplyGridTitles(*grid_, widthsSection_, titles_);
  // The grid gets a plain pointer while pencil_ keeps the ownership, so the destructor has to take
  // it back.
  grid_->SetGridImages(pencil_.get());
  const int countCol = CountColumn();
  grid_->OnGetAlignment = [countCol](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // Right-aligns the standard, count and amount, which are columns 9 to 11 in the view and 5 to
    // 7 in the dialog.
    h = row == 0 || col <= 1 ? vcl::taCenter : col >= countCol - 1 ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid_->OnCanEditCell = [this, countCol](vcl::TObject*, int row, int col, bool& canEdit) {
    // In column 0 the header box is open and so are rows with an item; elsewhere the count column
    // alone can be edited, and there CountEditable decides.
    canEdit = col == 0 ? row == 0 || ItemOfRow(row) != nullptr : row > 0 && col == countCol && CountEditable(row);
  };
  grid_->OnGetEditorType = [countCol](vcl::TObject*, int col, int, grid::TEditorType& editor) {
    if (col == countCol) editor = grid::edFloat;
  };
  // This event and OnGetEditorType pass the column before the row, unlike OnCanEditCell and
  // OnGetAlignment; swapping them would still compile.
  grid_->OnEditCellDone = [this, countCol](vcl::TObject*, int col, int row) {
    host::IPtqySbItem* item = ItemOfRow(row);
    if (col != countCol || item == nullptr) return;
    ApplyOrderCount(*item, grid_->Cells(col, row));
    // The cells are read back from the item, so they show what was stored: "1,200" turns into
    // "1200", and unreadable text into "0" with the amount "0.00".
    grid_->SetCells(countCol, row, RecordFieldText(*item, kOrderCount));
    grid_->SetCells(countCol + 1, row, RecordFieldText(*item, kAmount));
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool state) {
    if (col != 0 || items_ == nullptr || items_->GetCount() == 0) return;
    common::SyncGridCheckBoxes(*grid_, 0, row, state);
    // Called after the boxes are in step, so a listener that calls Ticked sees the new state.
    if (OnCheck) OnCheck(row, state);
  };
}

PtqyItemGrid::~PtqyItemGrid() {
  // Detaches the pencil before pencil_ is destroyed, in case the grid lives on under its owner.
  if (grid_ != nullptr) grid_->SetGridImages(nullptr);
}

// The count is second from the end: column 10 of 12 in the view, 6 of 8 in the dialog.
int PtqyItemGrid::CountColumn() const { return static_cast<int>(titles_.size()) - 2; }

bool PtqyItemGrid::CountEditable(int row) const {
  host::IPtqySbItem* item = ItemOfRow(row);
  // The view lets every row type its count; the dialog only rows with a standard.
  return item != nullptr && (withUnit_ || !RecordFieldText(*item, kStandard).empty());
}

// Returns null for the header, for rows past the end and when no list is set. The pointer is
// borrowed from the list, so use it at once and do not keep it.
host::IPtqySbItem* PtqyItemGrid::ItemOfRow(int row) const {
  if (items_ == nullptr || row < 1 || row > items_->GetCount()) return nullptr;
  return items_->GetItem(row - 1).Get();
}

void PtqyItemGrid::Show(host::IPtqySbItemList* items) {
  // Must be set before the rows are written, because WriteRow asks CountEditable, which looks the
  // item up in items_. A null list just leaves the grid cleared.
  items_ = items;
  rtl::UpdateScope update(*grid_);
  ClearItemGrid(*grid_);
  const int count = items != nullptr ? items->GetCount() : 0;
  if (count > 0) {
    grid_->SetRowCount(count + 1);
    grid_->ClearRows(1, count);
    for (int row = 1; row <= count; ++row) {
      grid_->SetRowHeights(row, kHouseGridRowHeight);
      SetRowCheckBox(*grid_, 0, row, false);
      WriteRow(row, *items->GetItem(row - 1));
    }
  }
}

void PtqyItemGrid::WriteRow(int row, host::IPtqySbItem& item) {
  HdsbRowNames names;
  std::vector<std::string> cells{std::to_string(row)};
  if (withUnit_) {
    cells.push_back(RecordFieldText(item, kUnitNumber));
    cells.push_back(names.AgencyName(RecordFieldText(item, kAgency)));
  }
  for (const std::string& name : names.LevyNames(RecordFieldText(item, kLevyItem), RecordFieldText(item, kLevySubItem),
                                                 RecordFieldText(item, kLevySubSubItem))) {
    cells.push_back(name);
  }
  if (withUnit_) {
    // Both period columns show the item's one period.
    cells.push_back(RecordFieldText(item, kFeePeriod));
    cells.push_back(RecordFieldText(item, kFeePeriod));
  }
  for (const char* key : {kStandard, kOrderCount, kAmount}) cells.push_back(RecordFieldText(item, key));
  // Cell 0, the row number, goes to column 1, after the check box.
  for (size_t i = 0; i < cells.size(); ++i) grid_->SetCells(static_cast<int>(i) + 1, row, cells[i]);
  if (CountEditable(row)) grid_->AddImageIdx(CountColumn(), row, 0);
}

// Turns rows into item indexes and leaves out the header: ticks in rows 1 and 3 give 0 and 2.
std::vector<int32_t> PtqyItemGrid::Ticked() const {
  std::vector<int32_t> ticked;
  const int count = items_ != nullptr ? items_->GetCount() : 0;
  for (int row = 1; row <= count; ++row) {
    bool state = false;
    if (grid_->GetCheckBoxState(0, row, state) && state) ticked.push_back(row - 1);
  }
  return ticked;
}

void PtqyItemGrid::SetTicked(int row, bool state) {
  if (grid_->HasCheckBox(0, row)) grid_->SetCheckBoxState(0, row, state);
}

// Call this before using the items' counts, since a count still being typed is not yet in its
// item.
void PtqyItemGrid::EndEdit() {
  if (grid_->EditMode()) grid_->HideInplaceEdit();
}

// A standard exception is logged here and does not reach the caller.
void PtqyItemGrid::SaveWidths() {
  try {
    common::SaveGridColumnWidths(*grid_, widthsSection_, titles_);
  } catch (const std::exception& e) {
    common::LogError("[PtqyItemGrid.SaveWidths]" + std::string(e.what()));
  }
}

}  // namespace velquor
