/*
 * Fills a string grid with wage rows and lets the view's callbacks decide how its cells look and
 * react. The constructor hooks the grid's events to EditCell, Editable and BoxChanged; Show then
 * replaces the page and sets rowCount_, the bound by which those checks tell data rows from the
 * hidden row kept for an empty page. Grid row 0 is the header, so data index 0 sits on row 1. User
 * clicks and Tick both end in BoxChanged, which syncs the boxes and reports to the view.
 */
#include "velquor/wage/tick_wage_grid.h"

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/graphics/canvas.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/wage/wage_grid_look.h"
#include "velquor/widgets/editable_cell_frame.h"

namespace velquor {

namespace {

constexpr vcl::TColor kLockedEditCellColor = 15724787;
constexpr vcl::TColor kTickWageTextColor = 3355443;

}  // namespace

// The handlers capture this, so the object must stay at its address for as long as the grid can
// raise events.
TTickWageGrid::TTickWageGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& name,
                             const std::string& section, std::span<const common::TGridTitle> titles)
    : section_(section), titles_(titles.begin(), titles.end()) {
  grid_ = vcl::Create<grid::TAdvStringGrid>(owner);
  grid_->SetName(name);
  common::InitGridStyle(*grid_, panel, kWageGridRowHeight, kWageGridFontSize);
  grid_->SetColCount(static_cast<int>(titles_.size()));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, section_, titles_);
  // The events differ in parameter order: alignment, colour, can-edit and hint pass row first, the
  // others col first. Both are ints, so a swap would still compile.
  grid_->OnGetAlignment = [this](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0) {
      h = vcl::taCenter;
    } else {
      h = EditCell(col, row) ? vcl::taRightJustify : vcl::taLeftJustify;
    }
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    if (row == 0) {
      brush.SetColor(kWageGridHeaderColor);
      return;
    }
    font.SetColor(kTickWageTextColor);
    brush.SetColor(EditCell(col, row) && !Editable(col, row) ? kLockedEditCellColor : vcl::clWhite);
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    // Editable is also true for a tickable box in column 0; the col test keeps the frame off it.
    if (col > 0 && Editable(col, row)) DrawEditableCellFrame(*grid_->Canvas(), rect, kWagePersonFrameInset);
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& can) { can = Editable(col, row); };
  grid_->OnGetEditorType = [this](vcl::TObject*, int col, int row, grid::TEditorType& editor) {
    if (row > 0 && col > 0 && EditCell(col, row)) editor = grid::edNormal;  // free text: the view reads the amount itself
  };
  grid_->OnGetEditText = [this](vcl::TObject*, int, int, std::string& value) {
    value = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
  };
  // Separators typed by the user are stripped again: " 6,010.50" reaches the view as "6010.50".
  // With no OnCellEdit set, the edit is refused.
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    value = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
    valid = OnCellEdit && OnCellEdit(col, row, value);
  };
  grid_->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) {
    if (row > 0 && row <= rowCount_ && OnHint) hint = OnHint(col, row);
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) { BoxChanged(col, row, checked); };
  ResetToHiddenDataRow(*grid_);
}

// The range test comes first, so the rule is never asked about the header or the hidden row. It is
// asked about column 0, by the colour handler.
bool TTickWageGrid::EditCell(int col, int row) const {
  return row >= 1 && row <= rowCount_ && IsEditCell && IsEditCell(col, row);
}

bool TTickWageGrid::Editable(int col, int row) const {
  // The header's own box can be clicked only while some data row has one.
  if (row == 0) return col == 0 && AnyBox();
  if (row > rowCount_) return false;
  if (col == 0) return grid_->HasCheckBox(0, row) && !grid_->IsCheckBoxReadOnly(0, row);
  return EditCell(col, row) && CanEditCell && CanEditCell(col, row);
}

void TTickWageGrid::BoxChanged(int col, int row, bool checked) {
  common::SyncGridCheckBoxes(*grid_, col, row, checked);
  // The sync must come first, since TickedRows reads the resulting states. Unticking one of two
  // ticked rows still reports true.
  if (OnTicksChanged) OnTicksChanged((row > 0 && checked) || !TickedRows().empty());
}

void TTickWageGrid::Show(const std::vector<TickWageRow>& rows) {
  rtl::UpdateScope update(*grid_);
  ResetToHiddenDataRow(*grid_);
  // Row 1 is reused by the next page; a box left on it would appear on a row with RowBox::None and
  // count in AnyBox.
  if (grid_->HasCheckBox(0, 1)) grid_->RemoveCheckBox(0, 1);
  if (grid_->HasCheckBox(0, 0)) grid_->RemoveCheckBox(0, 0);
  rowCount_ = static_cast<int32_t>(rows.size());
  if (rowCount_ > 0) {
    grid_->SetRowCount(rowCount_ + 1);
    grid_->SetFixedRows(1);
  }
  bool anyBox = false;
  for (int32_t index = 0; index < rowCount_; ++index) {
    const int r = index + 1;
    const TickWageRow& row = rows[static_cast<size_t>(index)];
    grid_->SetRowHeights(r, kWageGridRowHeight);
    grid_->SetCells(0, r, "");
    if (row.box != RowBox::None) {
      grid_->AddCheckBox(0, r, false);
      grid_->SetCheckBoxReadOnly(0, r, row.box == RowBox::ReadOnlyBox);
      anyBox = true;
    }
    // Column 0 belongs to the box, so texts[0] goes to column 1; with 5 titles, 4 texts fill a
    // row.
    for (size_t col = 0; col < row.texts.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, r, row.texts[col]);
  }
  if (anyBox) grid_->AddCheckBox(0, 0, false);
}

std::vector<int32_t> TTickWageGrid::TickedRows() const {
  std::vector<int32_t> ticked;
  for (int32_t r = 1; r <= rowCount_; ++r) {
    bool state = false;
    if (grid_->GetCheckBoxState(0, r, state) && state) ticked.push_back(r - 1);
  }
  return ticked;
}

// A row without a box is skipped; a read-only box is set like the others.
void TTickWageGrid::SetTicked(int32_t index, bool ticked) {
  if (grid_->HasCheckBox(0, index + 1)) grid_->SetCheckBoxState(0, index + 1, ticked);
}

void TTickWageGrid::Tick(int32_t index, bool ticked) {
  if (!grid_->HasCheckBox(0, index + 1)) return;
  grid_->SetCheckBoxState(0, index + 1, ticked);
  BoxChanged(0, index + 1, ticked);
}

void TTickWageGrid::SetCellText(int col, int32_t index, const std::string& text) { grid_->SetCells(col, index + 1, text); }

bool TTickWageGrid::AnyBox() const {
  for (int32_t r = 1; r <= rowCount_; ++r) {
    if (grid_->HasCheckBox(0, r)) return true;
  }
  return false;
}

void TTickWageGrid::SaveColumnWidths() { common::SaveGridColumnWidths(*grid_, section_, titles_); }

}  // namespace velquor
