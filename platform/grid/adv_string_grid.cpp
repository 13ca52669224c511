/*
 * Holds a string grid's dimensions, column widths, scroll position, focused cell and selection,
 * while store_ keeps the cells and row heights. Most setters change their state and then call
 * Changed, which repaints and reports a moved top-left cell. Those that can leave a position
 * outside the grid run ClampScroll first. Between BeginUpdate and EndUpdate repaints are held
 * back, and row or column count changes leave the clamping to the outermost EndUpdate.
 */
#include "grid/adv_string_grid.h"

#include <algorithm>

#include "grid/settings_store.h"
#include "rtl/number_text.h"

namespace grid {

TAdvStringGrid::TAdvStringGrid(vcl::TComponent* owner)
    : vcl::TCustomControl(owner), scrollBarFrame_(MakeScrollBarFrame()) {
  SetBounds(0, 0, 320, 120);
  SetColor(vcl::clWindow);
  SetParentColor(false);
  SetTabStop(true);
  store_.SetColCount(5);
  // A width of -1 stands for the default width, which ColWidths looks up when asked. This list and
  // hiddenCols_ need one entry per column, since they are indexed after a check against ColCount()
  // alone.
  colWidths_.assign(5, -1);
  hiddenCols_.assign(5, false);
  store_.SetRowCount(5);
  fixedFont_.Assign(Font());
  editor_.OnChange = [this](const std::string& text) { EditTextChanged(text); };
  MakeCellEditors();
}

TAdvStringGrid::~TAdvStringGrid() = default;

const vcl::TComponentClass& TAdvStringGrid::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TAdvStringGrid>("TAdvStringGrid", &vcl::TCustomControl::StaticClass());
  return cls;
}

void TAdvStringGrid::Invalidate() {
  if (!Updating()) vcl::TCustomControl::Invalidate();
}

void TAdvStringGrid::Changed() {
  Invalidate();
  NotifyTopLeft();
}

// Reports a position only when it differs from the last one reported. The new position is recorded
// before the handler runs, so a handler that changes the grid and comes back here doesn't get the
// same position twice.
void TAdvStringGrid::NotifyTopLeft() {
  if (topRow_ == notifiedTopRow_ && leftCol_ == notifiedLeftCol_) return;
  notifiedTopRow_ = topRow_;
  notifiedLeftCol_ = leftCol_;
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TAdvStringGrid::BeginUpdate() { ++updateLevel_; }

void TAdvStringGrid::EndUpdate() {
  // An EndUpdate without its BeginUpdate is ignored, which keeps the level from going negative. In
  // nested updates only the last one repaints.
  if (updateLevel_ == 0) return;
  if (--updateLevel_ == 0) {
    ClampScroll();
    Invalidate();
    NotifyTopLeft();
  }
}

// --- dimensions ---

void TAdvStringGrid::SetRowCount(int count) {
  if (count == RowCount()) return;
  // An editor on a row about to vanish is cancelled while that row still exists.
  if (editor_.Visible() && editor_.Row() >= count) CancelInplaceEdit();
  store_.SetRowCount(count);
  // Keeps at least one scrolling row where there is any row: with 3 fixed rows, shrinking to 2
  // leaves 1 fixed.
  if (fixedRows_ >= count) fixedRows_ = std::max(0, count - 1);
  // During an update the positions may lie outside the grid for a while, so shrinking and
  // regrowing it in one batch need not lose the scroll position or selection.
  if (!Updating()) ClampScroll();
  Changed();
}

void TAdvStringGrid::SetColCount(int count) {
  if (count == ColCount()) return;
  if (editor_.Visible() && editor_.Col() >= count) CancelInplaceEdit();
  store_.SetColCount(count);
  // Added columns start visible at the default width; removed columns lose their width and hidden
  // state for good.
  colWidths_.resize(count, -1);
  hiddenCols_.resize(count, false);
  if (fixedCols_ >= count) fixedCols_ = std::max(0, count - 1);
  if (!Updating()) ClampScroll();
  Changed();
}

void TAdvStringGrid::SetFixedRows(int count) {
  // Zero is accepted even for an empty grid. Otherwise one scrolling row must remain: of 5 rows, 4
  // may be fixed, but 5 throws.
  if (count < 0 || (count > 0 && count >= RowCount())) throw EGridError("Fixed row count must be less than row count");
  fixedRows_ = count;
  topRow_ = row_ = selection_.Top = selection_.Bottom = count;  // scrolled back to the first scrolling row
  ClampScroll();
  Changed();
}

void TAdvStringGrid::SetFixedCols(int count) {
  if (count < 0 || (count > 0 && count >= ColCount())) {
    throw EGridError("Fixed column count must be less than column count");
  }
  fixedCols_ = count;
  leftCol_ = col_ = selection_.Left = selection_.Right = count;
  ClampScroll();
  Changed();
}

void TAdvStringGrid::SetDefaultRowHeight(int height) {
  if (height < 0) throw EGridError("Row height cannot be negative");
  defaultRowHeight_ = height;
  Changed();
}

void TAdvStringGrid::SetDefaultColWidth(int width) {
  if (width < 0) throw EGridError("Column width cannot be negative");
  defaultColWidth_ = width;
  Changed();
}

int TAdvStringGrid::RowHeights(int row) const {
  int height = store_.Height(row);
  return height < 0 ? defaultRowHeight_ : height;
}

void TAdvStringGrid::SetRowHeights(int row, int height) {
  // A stored negative height means the default to RowHeights, so negative input becomes 0 here.
  store_.SetHeight(row, std::max(0, height));
  Changed();
}

int TAdvStringGrid::ColWidths(int col) const {
  CheckCol(col);
  // A hidden column measures 0, but its entry in colWidths_ is untouched, so UnHideColumn brings
  // the old width back.
  if (hiddenCols_[col]) return 0;
  return colWidths_[col] < 0 ? defaultColWidth_ : colWidths_[col];
}

void TAdvStringGrid::SetColWidths(int col, int width) {
  CheckCol(col);
  colWidths_[col] = std::max(0, width);
  Changed();
}

void TAdvStringGrid::HideColumn(int col) {
  CheckCol(col);
  hiddenCols_[col] = true;
  Changed();
}

void TAdvStringGrid::UnHideColumn(int col) {
  CheckCol(col);
  hiddenCols_[col] = false;
  Changed();
}

bool TAdvStringGrid::IsHiddenColumn(int col) const {
  CheckCol(col);
  return hiddenCols_[col];
}

std::vector<int> TAdvStringGrid::ColumnWidths() const {
  std::vector<int> widths(ColCount());
  for (int c = 0; c < ColCount(); ++c) widths[c] = ColWidths(c);
  return widths;
}

void TAdvStringGrid::CheckCol(int col) const {
  if (col < 0 || col >= ColCount()) throw rtl::EOutOfRange("Column " + rtl::IntToStr(col) + " is outside the grid");
}

// --- cells ---

void* TAdvStringGrid::Objects(int col, int row) const {
  const CellExtras* extras = store_.FindExtras(col, row);
  return extras ? extras->object : nullptr;
}

void TAdvStringGrid::SetObjects(int col, int row, void* object) {
  // Setting null on a cell without extras returns early, so no record is created just to hold
  // nothing.
  if (!object && !store_.FindExtras(col, row)) return;
  store_.Extras(col, row).object = object;
  // Clearing the object may leave the record with no content, and then it is removed.
  store_.DropExtrasIfEmpty(col, row);
}

void TAdvStringGrid::Clear() {
  CancelInplaceEdit();
  store_.ClearCells(0, 0, ColCount() - 1, RowCount() - 1);
  Changed();
}

void TAdvStringGrid::ClearRows(int row, int count) {
  store_.CheckRows(row, count, RowCount());
  store_.ClearCells(0, row, ColCount() - 1, row + count - 1);
  Changed();
}

void TAdvStringGrid::ClearNormalCells() {
  // Starts at the first cell that is neither in a fixed row nor a fixed column, so headings stay.
  store_.ClearCells(fixedCols_, fixedRows_, ColCount() - 1, RowCount() - 1);
  Changed();
}

void TAdvStringGrid::InsertRows(int row, int count) {
  // The editor remembers its cell by index, which could mean another row once rows shift.
  CancelInplaceEdit();
  store_.InsertRows(row, count);
  Changed();
}

void TAdvStringGrid::RemoveRows(int row, int count) {
  CancelInplaceEdit();
  store_.RemoveRows(row, count);
  if (fixedRows_ >= RowCount()) fixedRows_ = std::max(0, RowCount() - 1);
  if (!Updating()) ClampScroll();
  Changed();
}

// --- scrolling and selection ---

void TAdvStringGrid::ClampScroll() {
  // std::clamp needs its upper bound to be no lower than its lower one, and the inner max ensures
  // that when no scrolling cell exists. With 1 fixed row and 5 rows, a top row of 9 becomes 4;
  // with no rows and none fixed, it becomes 0.
  auto clamp = [](int value, int low, int count) { return std::clamp(value, low, std::max(low, count - 1)); };
  topRow_ = clamp(topRow_, fixedRows_, RowCount());
  leftCol_ = clamp(leftCol_, fixedCols_, ColCount());
  row_ = clamp(row_, fixedRows_, RowCount());
  col_ = clamp(col_, fixedCols_, ColCount());
  TGridRect& s = selection_;
  s.Left = clamp(s.Left, fixedCols_, ColCount());
  // Right is limited from below by the Left just clamped, and Bottom by Top, so the order matters
  // and the selection can't end up inverted.
  s.Right = clamp(s.Right, s.Left, ColCount());
  s.Top = clamp(s.Top, fixedRows_, RowCount());
  s.Bottom = clamp(s.Bottom, s.Top, RowCount());
}

void TAdvStringGrid::SetTopRow(int row) {
  topRow_ = row;
  ClampScroll();
  Changed();
}

void TAdvStringGrid::SetLeftCol(int col) {
  leftCol_ = col;
  ClampScroll();
  Changed();
}

void TAdvStringGrid::FocusCell(int col, int row) {
  store_.CheckCell(col, row);
  // Moving to another cell closes the editor, while focusing the cell being edited leaves it open.
  if (editor_.Visible() && (editor_.Col() != col || editor_.Row() != row)) HideInplaceEdit();
  col_ = col;
  row_ = row;
  // The anchor is the corner that stays put when ExtendSelection later stretches the selection.
  anchor_ = {col, row};
  selection_ = options_.Contains(goRowSelect) ? TGridRect{fixedCols_, row, ColCount() - 1, row}
                                               : TGridRect{col, row, col, row};
  ScrollInView(col, row);
  Changed();
}

void TAdvStringGrid::ExtendSelection(int col, int row) {
  if (!options_.Contains(goRangeSelect)) {
    FocusCell(col, row);
    return;
  }
  store_.CheckCell(col, row);
  if (editor_.Visible()) HideInplaceEdit();
  col_ = col;
  row_ = row;
  // The anchor can lie on either side of the new cell, hence min and max. From anchor column 2,
  // row 5 to column 4, row 3, the selection covers columns 2 to 4 and rows 3 to 5.
  const int top = std::min(anchor_.Y, row), bottom = std::max(anchor_.Y, row);
  selection_ = options_.Contains(goRowSelect)
                   ? TGridRect{fixedCols_, top, ColCount() - 1, bottom}
                   : TGridRect{std::min(anchor_.X, col), top, std::max(anchor_.X, col), bottom};
  ScrollInView(col, row);
  Changed();
}

void TAdvStringGrid::SetSelection(const TGridRect& rect) {
  // Both corners are checked before any state changes. Focus and anchor then move to the top-left
  // corner, without scrolling there; SelectRows does that itself.
  store_.CheckCell(rect.Left, rect.Top);
  store_.CheckCell(rect.Right, rect.Bottom);
  selection_ = rect;
  col_ = rect.Left;
  row_ = rect.Top;
  anchor_ = {col_, row_};
  Changed();
}

void TAdvStringGrid::SelectRows(int row, int count) {
  store_.CheckRows(row, std::max(1, count), RowCount());
  // A count below 1 selects one row. Row 3 with count 2 selects rows 3 and 4, across all columns
  // that aren't fixed.
  SetSelection({fixedCols_, row, ColCount() - 1, row + std::max(1, count) - 1});
  ScrollInView(col_, row);
}

bool TAdvStringGrid::IsSelected(int col, int row) const {
  if (col < fixedCols_ || row < fixedRows_) return false;
  // With goRowSelect the columns of the selection are ignored, so a narrower rectangle from
  // SetSelection still marks whole rows.
  if (options_.Contains(goRowSelect)) return row >= selection_.Top && row <= selection_.Bottom;
  return selection_.Contains(col, row);
}

void TAdvStringGrid::SetOptions(TGridOptions options) {
  options_ = options;
  Changed();
}

void TAdvStringGrid::SetSelectionColor(vcl::TColor color) {
  selectionColor_ = color;
  Changed();
}

void TAdvStringGrid::SetSelectionTextColor(vcl::TColor color) {
  selectionTextColor_ = color;
  Changed();
}

void TAdvStringGrid::SetFixedColor(vcl::TColor color) {
  fixedColor_ = color;
  Changed();
}

// Takes the flag by reference so that the setters below share one path, which repaints even if the
// value is the same.
void TAdvStringGrid::ChangeFlag(bool& flag, bool value) {
  flag = value;
  Changed();
}

void TAdvStringGrid::SetWordWrap(bool value) { ChangeFlag(wordWrap_, value); }
void TAdvStringGrid::SetEnhTextSize(bool value) { ChangeFlag(enhTextSize_, value); }
void TAdvStringGrid::SetHideFocusRect(bool value) { ChangeFlag(hideFocusRect_, value); }
void TAdvStringGrid::SetShowSelection(bool value) { ChangeFlag(showSelection_, value); }
void TAdvStringGrid::SetScrollProportional(bool value) { ChangeFlag(scrollProportional_, value); }

void TAdvStringGrid::SetFixedGradient(vcl::TColor from, vcl::TColor to) {
  fixedGradientFrom_ = from;
  fixedGradientTo_ = to;
  Changed();
}

void TAdvStringGrid::SetGridLineColor(vcl::TColor color) {
  gridLineColor_ = color;
  Changed();
}

void TAdvStringGrid::SetFixedGridLineColor(vcl::TColor color) {
  fixedGridLineColor_ = color;
  Changed();
}

// --- images ---

void TAdvStringGrid::SetGridImages(const GlyphSource* images) {
  // Only the pointer is kept, so the image source must stay alive for as long as the grid uses it.
  gridImages_ = images;
  Changed();
}

void TAdvStringGrid::AddImageIdx(int col, int row, int index) {
  store_.Extras(col, row).imageIndex = index;
  Changed();
}

void TAdvStringGrid::RemoveImageIdx(int col, int row) {
  if (!store_.FindExtras(col, row)) return;
  // An index of -1 means no image, the same answer ImageIdx gives for a cell without extras.
  store_.Extras(col, row).imageIndex = -1;
  store_.DropExtrasIfEmpty(col, row);
  Changed();
}

int TAdvStringGrid::ImageIdx(int col, int row) const {
  const CellExtras* extras = store_.FindExtras(col, row);
  return extras ? extras->imageIndex : -1;
}

// --- column widths in settings ---

void TAdvStringGrid::SaveColumnWidths(SettingsStore& store, const std::string& section) const {
  // The qualifier is needed because the member function of the same name hides the free one.
  grid::SaveColumnWidths(store, section, ColumnWidths());
}

void TAdvStringGrid::LoadColumnWidths(SettingsStore& store, const std::string& section) {
  // The current widths are passed along with the section. A hidden column's entry there is 0, not
  // its real width.
  std::vector<int> widths = grid::LoadColumnWidths(store, section, ColumnWidths());
  for (int c = 0; c < ColCount(); ++c) {
    // Hidden columns are skipped, so the width kept for UnHideColumn isn't overwritten.
    if (!hiddenCols_[c]) colWidths_[c] = widths[c];
  }
  Changed();
}

}  // namespace grid
