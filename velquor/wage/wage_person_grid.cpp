/*
 * Keeps a string grid in step with the number of real data rows, held in rowCount_, which decides
 * what can be edited, ticked or framed. Show and ShowTexts both pass through StartRows, which
 * empties the grid and sets that number, and then WriteRow for each row. Grid row r stands for
 * page index r - 1. Edited text is cleaned, read as a month where the column holds one, and
 * offered to OnCellEdit; while that callback is unset, edits are refused.
 */
#include "velquor/wage/wage_person_grid.h"

#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/date_text.h"
#include "controls/grid_editors.h"
#include "grid/adv_string_grid.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/graphics/canvas.h"
#include "velquor/core/code_name_cache.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/wage/typed_wage_text.h"
#include "velquor/wage/wage_grid_look.h"
#include "velquor/widgets/editable_cell_frame.h"

namespace velquor {

namespace {

// The month a text left in the month editor stands for, as "yyyy-mm", read the way the editor reads a
// typed month ("2027/6" is "2027-06"); a text that is no month leaves the editor at the cell's month.
std::string EditorMonth(const std::string& text, const std::string& cellMonth) {
  double date = 0;
  // A parse that succeeds with a date of 0 or less counts as no month too, so the cell keeps its
  // own.
  if (!controls::ParseDashedDate(controls::NormaliseDateText(text, controls::cmMonths), date) || date <= 0) {
    return cellMonth;
  }
  return rtl::FormatDateTime("yyyy-mm", date);
}

}  // namespace

TWagePersonGrid::TWagePersonGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& section,
                                 std::span<const common::TGridTitle> titles, WagePersonColumns columns,
                                 WagePersonLook look)
    : section_(section), titles_(titles.begin(), titles.end()), columns_(columns), look_(look) {
  grid_ = vcl::Create<grid::TAdvStringGrid>(owner);
  grid_->SetName("gridWage");
  common::InitGridStyle(*grid_, panel, kWageGridRowHeight, kWageGridFontSize);
  grid_->SetColCount(static_cast<int>(titles_.size()));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, section_, titles_);
  grid_->AddCheckBox(0, 0, false);
  grid_->OnGetAlignment = [this](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0) h = vcl::taCenter;
    else h = look_.wageRightAligned && col == columns_.wage ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kWageGridHeaderColor : vcl::clWhite);
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    // On an empty page rowCount_ is 0, so the hidden data row gets no frame.
    if (row > 0 && row <= rowCount_ && IsEditColumn(col)) {
      DrawEditableCellFrame(*grid_->Canvas(), rect, look_.frameInset);
    }
  };
  // This event and OnGetAlignment hand over row before col, while Editable takes col first; both
  // are int, so a swap would still compile.
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& can) { can = Editable(col, row); };
  grid_->OnGetEditorType = [this](vcl::TObject*, int col, int row, grid::TEditorType& editor) {
    if (row < 1) return;
    if (col == columns_.wage) editor = grid::edFloat;
    if (col != columns_.monthFrom && col != columns_.monthTo) return;
    editor = grid::edjwQuillonDateEdit;
    UseWageMonthEditor(*grid_, [this](int c, int r, std::string& month) { return MonthEdited(c, r, month); });
  };
  grid_->OnGetEditText = [](vcl::TObject*, int, int, std::string& value) { value = TypedWageText(value); };
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    value = TypedWageText(value);
    if (col != columns_.monthFrom && col != columns_.monthTo) {
      valid = OnCellEdit && OnCellEdit(col, row, value);
      return;
    }
    // An emptied cell goes to the view as empty text; EditorMonth could answer with the cell's old
    // month, and the month could not be cleared.
    if (!value.empty()) value = EditorMonth(value, grid_->Cells(col, row));
    valid = MonthEdited(col, row, value);
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    common::SyncGridCheckBoxes(*grid_, col, row, checked);
    // A data row just ticked settles the answer without a search. Unticking and the header box
    // need the walk over the rows, which comes after the sync so that it reads the states the sync
    // leaves.
    if (OnTicksChanged) OnTicksChanged((row > 0 && checked) || !TickedRows().empty());
  };
  ResetToHiddenDataRow(*grid_);
}

bool TWagePersonGrid::IsEditColumn(int col) const {
  return col == columns_.wage || col == columns_.monthFrom || col == columns_.monthTo;
}

bool TWagePersonGrid::Editable(int col, int row) const {
  if (row == 0) return col == 0;
  if (row > rowCount_) return false;
  return col == 0 || IsEditColumn(col);
}

// The view is asked first and may rewrite month, so the editor gets the text that was taken:
// "2027-06" sets it to 2027-06-01. An empty month can be taken too, but leaves the editor's date
// alone.
bool TWagePersonGrid::MonthEdited(int col, int row, std::string& month) {
  if (!OnCellEdit || !OnCellEdit(col, row, month)) return false;
  // The editor holds the taken month from its first day on.
  auto* months = dynamic_cast<controls::TGridjwQuillonDateEdit*>(grid_->CellEditor(grid::edjwQuillonDateEdit));
  if (months != nullptr && !month.empty()) months->SetDate(common::GetIBaseFuncs()->StrToDateValue(month + "-01"));
  return true;
}

// Each row written as it is read: no page of texts in between.
void TWagePersonGrid::Show(host::Injfgz_ryItems* rows, const RowWriter& writer) {
  rtl::UpdateScope update(*grid_);
  // A null list counts as an empty page; the loop then makes no pass and rows is not touched.
  StartRows(rows != nullptr ? rows->GetCount() : 0);
  CodeNameCache names;
  for (int32_t index = 0; index < rowCount_; ++index) {
    rtl::ComPtr<host::Injfgz_ryItem> row;
    rows->GetItem(index, row);
    WriteRow(index + 1, writer(*row, names));
  }
}

void TWagePersonGrid::ShowTexts(const std::vector<std::vector<std::string>>& rows) {
  rtl::UpdateScope update(*grid_);
  StartRows(static_cast<int32_t>(rows.size()));
  for (int32_t index = 0; index < rowCount_; ++index) WriteRow(index + 1, rows[static_cast<size_t>(index)]);
}

void TWagePersonGrid::StartRows(int32_t count) {
  ResetToHiddenDataRow(*grid_);
  // Row 1 outlives the reset as the hidden row, so a box from the page before has to be taken off
  // it.
  if (grid_->HasCheckBox(0, 1)) grid_->RemoveCheckBox(0, 1);
  grid_->SetCheckBoxState(0, 0, false);
  rowCount_ = count;
  // Three rows need a grid of 4 with the header; for none, the hidden row the reset left stays.
  if (rowCount_ > 0) grid_->SetRowCount(rowCount_ + 1);
}

void TWagePersonGrid::WriteRow(int row, const std::vector<std::string>& texts) {
  grid_->SetRowHeights(row, kWageGridRowHeight);
  grid_->AddCheckBox(0, row, false);
  // Column 0 is the check box, so texts[0] lands in column 1.
  for (size_t col = 0; col < texts.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, row, texts[col]);
}

std::vector<int32_t> TWagePersonGrid::TickedRows() const {
  std::vector<int32_t> ticked;
  for (int32_t r = 1; r <= rowCount_; ++r) {
    bool state = false;
    if (grid_->GetCheckBoxState(0, r, state) && state) ticked.push_back(r - 1);
  }
  return ticked;
}

void TWagePersonGrid::CopyTickedRows(host::Injfgz_ryItems& page, host::Injfgz_ryItems& copies) const {
  for (int32_t index : TickedRows()) {
    // Fresh pointers for each index; one the page has no row for is skipped, so copies may gain
    // fewer rows than are ticked.
    rtl::ComPtr<host::Injfgz_ryItem> row, copy;
    page.GetItem(index, row);
    if (!row) continue;
    row->Clone(copy);
    copies.Add(copy.Get());
  }
}

void TWagePersonGrid::SaveColumnWidths() { common::SaveGridColumnWidths(*grid_, section_, titles_); }

}  // namespace velquor
