// Mouse and typed characters: clicks on check marks, moving the current cell and widening the selection
// (Shift+click, dragging), opening the editor, clicks on cells and headers.
#include "grid/adv_string_grid.h"
#include "rtl/utf8.h"

#include <algorithm>

#include "win/messages.h"

namespace grid {

namespace {
// Pixels on either side of a header's right edge that grab the border.
constexpr int kSizingZone = 3;
}  // namespace

// goEditing is not asked, so marks can be clicked in a grid closed to editing unless OnCanEditCell
// refuses. For a read-only mark the handler is not called.
bool TAdvStringGrid::MarkClickable(int col, int row) {
  const CellExtras* extras = store_.FindExtras(col, row);
  if (!extras || extras->check == ckNone || extras->checkReadOnly) return false;
  bool can = true;
  if (OnCanEditCell) OnCanEditCell(this, row, col, can);
  return can;
}

bool TAdvStringGrid::HitsCheckMark(int col, int row, int x, int y) {
  const CellExtras* extras = store_.FindExtras(col, row);
  if (!extras || extras->check == ckNone) return false;
  vcl::TRect rect = CellRect(col, row);
  if (rect.IsEmpty()) return false;
  TAlignment hAlign;
  TVAlignment vAlign;
  CellAlignment(col, row, hAlign, vAlign);
  vcl::TRect mark = MarkRect(extras->check, rect, hAlign, vAlign, !Cells(col, row).empty());
  // The slack makes small marks easier to hit: one of 13 pixels takes clicks over 17.
  return mark.Inflate(2, 2).Contains({x, y});
}

void TAdvStringGrid::ClickCheckMark(int col, int row) {
  if (!MarkClickable(col, row)) return;
  bool state = !store_.FindExtras(col, row)->checked;
  SetCheckBoxState(col, row, state);
  if (OnCheckBoxClick) OnCheckBoxClick(this, col, row, state);
  // Stands between the two events, so OnCheckBoxClick runs before the rows follow the header and
  // OnCheckBoxChange after.
  if (row < fixedRows_ && headerCheckToggles_) ToggleHeaderColumn(col, state);
  if (OnCheckBoxChange) OnCheckBoxChange(this, col, row, state);
}

void TAdvStringGrid::ToggleHeaderColumn(int col, bool state) {
  BeginUpdate();
  for (int r = fixedRows_; r < RowCount(); ++r) {
    // Writes the flag directly, so the rows raise no click or change events of their own. Hidden
    // rows keep their state.
    if (!IsHiddenRow(r) && HasCheckBox(col, r)) store_.Extras(col, r).checked = state;
  }
  EndUpdate();
}

void TAdvStringGrid::ClickRadio(int col, int row) {
  if (!MarkClickable(col, row)) return;
  // A click can only check a radio button; it is unchecked by choosing another one in the column.
  SetRadioButtonState(col, row, true);
  if (OnRadioClick) OnRadioClick(this, col, row);
}

void TAdvStringGrid::HeaderClicked(int col) {
  // The column in sortSettings_ has its direction turned round; any other starts ascending.
  if (sortSettings_.Column == col) {
    sortSettings_.Direction = sortSettings_.Direction == sdAscending ? sdDescending : sdAscending;
  } else {
    sortSettings_.Direction = sdAscending;
  }
  SortByColumn(col);
}

bool TAdvStringGrid::CanSelectCell(int col, int row) {
  bool canSelect = true;
  if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
  return canSelect;
}

void TAdvStringGrid::MouseDownOnCell(int col, int row, int x, int y, vcl::TShiftState shift) {
  // Comes before the test for fixed cells, because check boxes in headers must take clicks too. A
  // click on a mark neither moves the current cell nor opens the editor.
  if (HitsCheckMark(col, row, x, y)) {
    if (HasRadioButton(col, row)) {
      ClickRadio(col, row);
    } else {
      ClickCheckMark(col, row);
    }
    return;
  }
  if (col < fixedCols_ || row < fixedRows_ || !CanSelectCell(col, row)) return;
  // Set before the Shift branch, so that dragging widens the selection after either kind of press.
  dragSelecting_ = true;
  if (shift.Contains(vcl::ssShift)) {
    ExtendSelection(col, row);
    return;
  }
  // Has to be read before FocusCell, which would make it true each time. Normally the first click
  // selects a cell and the next one edits it.
  bool wasCurrent = col == col_ && row == row_;
  FocusCell(col, row);
  if (editOnFirstClick_ || wasCurrent) EditCell(col, row);
}

// Answers the column whose right edge is near x, or -1. With an edge at 100, x from 97 to 103
// counts; when two edges are in reach, the left column wins.
int TAdvStringGrid::SizingBorderAt(int x, int y) const {
  if (!options_.Contains(goColSizing) || y < 0 || y >= FixedHeight()) return -1;
  for (int c = 0; c < ColCount(); ++c) {
    const vcl::TRect header = CellRect(c, 0);  // empty when scrolled away or hidden
    // The rectangle of a merged header spans the whole merge, so its right edge would not be the
    // edge of column c.
    if (header.IsEmpty() || IsMergedCell(c, 0)) continue;
    if (x >= header.Right - kSizingZone && x <= header.Right + kSizingZone) return c;
  }
  return -1;
}

void TAdvStringGrid::DragColumnBorder(int x) {
  // A column starting at 120 gets width 80 with the mouse at 200, and 0 with it at 90.
  const int width = std::max(0, x - ColLeft(sizingCol_));
  // Also keeps the release of the button from raising the events again when the last move has
  // already set this width.
  if (width == ColWidths(sizingCol_)) return;
  bool allow = true;
  if (OnColumnSizing) OnColumnSizing(this, sizingCol_, width, allow);
  if (!allow) return;
  SetColWidths(sizingCol_, width);
  if (OnColumnSize) OnColumnSize(this, sizingCol_);
}

void TAdvStringGrid::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  sizingCol_ = button == vcl::mbLeft ? SizingBorderAt(x, y) : -1;
  if (sizingCol_ >= 0) {
    // Tells DblClick that no cell was pressed, so a double click on a border does not edit.
    mouseDownCell_ = {-1, -1};
    vcl::TCustomControl::MouseDown(button, shift, x, y);
    return;
  }
  mouseDownCell_ = MouseCoord(x, y);
  if (button == vcl::mbLeft && mouseDownCell_.X >= 0) {
    TGridCoord base = BaseCell(mouseDownCell_.X, mouseDownCell_.Y);
    // The editor is opened on base cells, so the base is compared: a press anywhere in the merge
    // being edited keeps the edit open.
    if (editor_.Visible() && (editor_.Col() != base.X || editor_.Row() != base.Y)) HideInplaceEdit();
    // The second press of a double click does not toggle again.
    if (!shift.Contains(vcl::ssDouble)) MouseDownOnCell(base.X, base.Y, x, y, shift);
  }
  vcl::TCustomControl::MouseDown(button, shift, x, y);
}

void TAdvStringGrid::MouseMove(vcl::TShiftState shift, int x, int y) {
  if (sizingCol_ >= 0) DragColumnBorder(x);
  TGridCoord cell = MouseCoord(x, y);
  if (OnGetCellCursor && cell.X >= 0) SetCursor(CellCursor(cell.X, cell.Y));
  // The current cell is ruled out before CanSelectCell, so OnSelectCell is not asked at each small
  // move within it.
  if (dragSelecting_ && shift.Contains(vcl::ssLeft) && cell.X >= fixedCols_ && cell.Y >= fixedRows_ &&
      (cell.X != col_ || cell.Y != row_) && CanSelectCell(cell.X, cell.Y)) {
    ExtendSelection(cell.X, cell.Y);
  }
  vcl::TCustomControl::MouseMove(shift, x, y);
}

void TAdvStringGrid::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (button == vcl::mbLeft) dragSelecting_ = false;
  vcl::TCustomControl::MouseUp(button, shift, x, y);
  if (sizingCol_ >= 0) {
    // Takes in the last stretch of the drag; sizingCol_ is reset only afterwards because
    // DragColumnBorder reads it.
    DragColumnBorder(x);
    sizingCol_ = -1;
    return;
  }
  TGridCoord cell = MouseCoord(x, y);
  // A click counts only when the button is released over the cell where it was pressed.
  if (button != vcl::mbLeft || cell.X < 0 || cell != mouseDownCell_) return;
  // Sorting comes first, so OnClickCell finds the rows in their new order.
  if (cell.Y < fixedRows_ && sortSettings_.Show) HeaderClicked(cell.X);
  if (OnClickCell) OnClickCell(this, cell.Y, cell.X);
}

void TAdvStringGrid::DblClick() {
  vcl::TCustomControl::DblClick();
  // A double click brings no position, so the cell of the last press is used.
  TGridCoord cell = mouseDownCell_;
  if (cell.X < 0) return;
  if (OnDblClickCell) OnDblClickCell(this, cell.Y, cell.X);
  TGridCoord base = BaseCell(cell.X, cell.Y);
  // Tested after the event, whose handler may have opened an editor itself.
  if (!editor_.Visible() && base.X >= fixedCols_ && base.Y >= fixedRows_) EditCell(base.X, base.Y);
}

void TAdvStringGrid::KeyPress(char32_t& key) {
  vcl::TCustomControl::KeyPress(key);
  // Backspace (8) counts as typing although it is below the space (32); Enter (13) and Escape (27)
  // do not.
  const bool typed = key == U'\b' || key >= U' ';
  if (!typed || shownEditor_ != nullptr) return;
  if (!editor_.Visible()) {
    // Backspace does not open an editor. EditCell can also succeed by showing an outside editor,
    // and then nothing may be typed into editor_.
    if (key == U'\b' || col_ < fixedCols_ || row_ < fixedRows_ || !EditCell(col_, row_) || shownEditor_ != nullptr) return;
    // Typing replaces the text: an x typed on a cell with abc leaves x.
    if (!editor_.ReadOnly()) editor_.SetText("");
  }
  std::string character;
  rtl::AppendUtf8(character, key);
  editor_.Type(character);
  Changed();
  // Zero tells the caller that the key has been used up.
  key = 0;
}

std::string TAdvStringGrid::CellHint(int col, int row) {
  store_.CheckCell(col, row);
  std::string hint;
  // The handler takes the row first, unlike this method; OnGetCellCursor does the same.
  if (OnGetCellHint) OnGetCellHint(this, row, col, hint);
  return hint;
}

vcl::TCursor TAdvStringGrid::CellCursor(int col, int row) {
  store_.CheckCell(col, row);
  vcl::TCursor cursor = vcl::crDefault;
  if (OnGetCellCursor) OnGetCellCursor(this, row, col, cursor);
  return cursor;
}

}  // namespace grid
