// Keys on the grid: ending and dropping the editing, moving the current cell, widening the selection,
// copying it.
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
  switch (key) {
    case vcl::VK_UP: MoveBy(0, -1, widen); return true;
    case vcl::VK_DOWN: MoveBy(0, 1, widen); return true;
    // Left and right belong to the text while a cell is being edited.
    case vcl::VK_LEFT: if (editor_.Visible()) return false; MoveBy(-1, 0, widen); return true;
    case vcl::VK_RIGHT: if (editor_.Visible()) return false; MoveBy(1, 0, widen); return true;
    default: return false;
  }
}

// One step to the next shown cell that way, outside the fixed cells; nothing at the edge.
void TAdvStringGrid::MoveBy(int colStep, int rowStep, bool widen) {
  if (RowCount() <= fixedRows_ || ColCount() <= fixedCols_) return;
  int col = col_ + colStep, row = row_ + rowStep;
  while (row >= fixedRows_ && row < RowCount() && rowStep != 0 && IsHiddenRow(row)) row += rowStep;
  while (col >= fixedCols_ && col < ColCount() && colStep != 0 && IsHiddenColumn(col)) col += colStep;
  if (row < fixedRows_ || row >= RowCount() || col < fixedCols_ || col >= ColCount()) return;
  if (widen) {
    ExtendSelection(col, row);
  } else {
    FocusCell(col, row);
  }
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
