// Keys on the grid: ending and dropping the editing, moving the current cell by a cell, a page or to an
// end, widening the selection, copying it.
#include <algorithm>
#include <string>

#include "grid/adv_string_grid.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/clipboard.h"
#include "win/messages.h"

namespace grid {

namespace {

constexpr uint16_t kKeyF2 = 0x71;

bool IsCopyKey(uint16_t key, vcl::TShiftState shift) {
  const bool ctrlOnly = shift.Contains(vcl::ssCtrl) && !shift.Contains(vcl::ssAlt) && !shift.Contains(vcl::ssShift);
  return ctrlOnly && (key == 'C' || key == vcl::VK_INSERT);
}

}  // namespace

void TAdvStringGrid::KeyDown(uint16_t& key, vcl::TShiftState shift) {
  vcl::TCustomControl::KeyDown(key, shift);
  if (key == 0) return;
  if (IsCopyKey(key, shift)) {
    CopySelectionToClipboard();
    key = 0;
  } else if (HandleEditorKey(key, shift) || HandleMoveKey(key, shift)) {
    key = 0;
  }
}

bool TAdvStringGrid::WantsKey(uint16_t key) const { return key == win::VK_TAB && options_.Contains(goTabs); }

bool TAdvStringGrid::HandleEditorKey(uint16_t key, vcl::TShiftState shift) {
  if (key == kKeyF2) {
    ShowInplaceEdit();
    return true;
  }
  if (key == win::VK_TAB && options_.Contains(goTabs)) {
    // A refused text keeps the cell where it is.
    if (editor_.Visible() && !HideInplaceEdit()) return true;
    if (shift.Contains(vcl::ssShift)) {
      MoveToPrevCell();
    } else {
      MoveToNextCell();
    }
    return true;
  }
  if (!editor_.Visible()) return false;
  if (key == win::VK_RETURN) {
    if (HideInplaceEdit() && navigation_.AdvanceOnEnter) MoveToNextCell();
    return true;
  }
  if (key == win::VK_ESCAPE) {
    CancelInplaceEdit();
    return true;
  }
  return false;
}

bool TAdvStringGrid::HandleMoveKey(uint16_t key, vcl::TShiftState shift) {
  const bool widen = shift.Contains(vcl::ssShift);
  const bool ctrl = shift.Contains(vcl::ssCtrl);
  // Left, right, Home and End belong to the text while a cell is being edited.
  const bool textKey = key == vcl::VK_LEFT || key == vcl::VK_RIGHT || key == vcl::VK_HOME || key == vcl::VK_END;
  if (textKey && editor_.Visible()) return false;
  const bool rows = options_.Contains(goRowSelect);
  switch (key) {
    case vcl::VK_UP: MoveBy(0, -1, widen); return true;
    case vcl::VK_DOWN: MoveBy(0, 1, widen); return true;
    case vcl::VK_LEFT: MoveBy(-1, 0, widen); return true;
    case vcl::VK_RIGHT: MoveBy(1, 0, widen); return true;
    case vcl::VK_PRIOR:
      if (ctrl) MoveToCell(col_, ShownRow(topRow_, 1), widen);
      else MovePage(-1, widen);
      return true;
    case vcl::VK_NEXT:
      if (ctrl) MoveToCell(col_, ShownRow(LastFullyVisibleRow(), -1), widen);
      else MovePage(1, widen);
      return true;
    case vcl::VK_HOME:
      MoveToCell(ctrl || !rows ? ShownCol(fixedCols_, 1) : col_, ctrl || rows ? ShownRow(fixedRows_, 1) : row_, widen);
      return true;
    case vcl::VK_END:
      MoveToCell(ctrl || !rows ? ShownCol(ColCount() - 1, -1) : col_,
                 ctrl || rows ? ShownRow(RowCount() - 1, -1) : row_, widen);
      return true;
    default: return false;
  }
}

int TAdvStringGrid::ShownRow(int row, int step) const {
  while (row >= fixedRows_ && row < RowCount() && IsHiddenRow(row)) row += step;
  return row >= fixedRows_ && row < RowCount() ? row : -1;
}

int TAdvStringGrid::ShownCol(int col, int step) const {
  while (col >= fixedCols_ && col < ColCount() && IsHiddenColumn(col)) col += step;
  return col >= fixedCols_ && col < ColCount() ? col : -1;
}

// To the cell, widening the selection or making it the only one; nothing for a cell off the grid.
void TAdvStringGrid::MoveToCell(int col, int row, bool widen) {
  if (col < fixedCols_ || row < fixedRows_ || col >= ColCount() || row >= RowCount()) return;
  if (!CanSelectCell(col, row)) return;
  if (widen) {
    ExtendSelection(col, row);
  } else {
    FocusCell(col, row);
  }
}

// One step to the next shown cell that way, outside the fixed cells; nothing at the edge.
void TAdvStringGrid::MoveBy(int colStep, int rowStep, bool widen) {
  const int row = rowStep == 0 ? row_ : ShownRow(row_ + rowStep, rowStep);
  const int col = colStep == 0 ? col_ : ShownCol(col_ + colStep, colStep);
  MoveToCell(col, row, widen);
}

// The current row and TopRow move by the rows on screen together, so the current row keeps its place on
// screen; at either end the page stops at the first or last row.
void TAdvStringGrid::MovePage(int direction, bool widen) {
  if (RowCount() <= fixedRows_) return;
  const int page = std::max(1, VisibleRowCount()) * direction;
  const int target = std::clamp(row_ + page, fixedRows_, RowCount() - 1);
  int row = ShownRow(target, direction);
  if (row < 0) row = ShownRow(target, -direction);
  if (row < 0) return;
  topRow_ = std::clamp(topRow_ + page, fixedRows_, std::max(fixedRows_, MaxTopRow()));
  MoveToCell(col_, row, widen);
  Changed();  // the top row may move alone when the current row cannot (already at an end)
}

void TAdvStringGrid::DoExit() {
  if (editor_.Visible() && shownEditor_ == nullptr) HideInplaceEdit();
  vcl::TCustomControl::DoExit();
}

std::string TAdvStringGrid::SelectionText() const {
  std::string text;
  bool firstRow = true;
  for (int row = selection_.Top; row <= selection_.Bottom; ++row) {
    if (IsHiddenRow(row)) continue;
    if (!firstRow) text += "\r\n";
    firstRow = false;
    bool firstCol = true;
    for (int col = selection_.Left; col <= selection_.Right; ++col) {
      if (IsHiddenColumn(col) || ColWidths(col) == 0) continue;
      if (!firstCol) text += '\t';
      firstCol = false;
      text += Cells(col, row);
    }
  }
  return text;
}

void TAdvStringGrid::CopySelectionToClipboard() const { win::SetClipboardText(SelectionText()); }

}  // namespace grid
