// The editors supplied from outside the grid (grid_cell_editor.h), and what they ask of the grid while
// they edit: writing and validating, the text from before the editing, moving to the next cell.
#include "grid/adv_string_grid.h"
#include "grid/grid_cell_editor.h"

namespace grid {

namespace {

// IsOutsideKind must name the same kinds: one listed only here would get an editor that CellEditor
// never hands out.
constexpr TEditorType kOutsideKinds[] = {edjwQuillonDateEdit, edNuvComboBox};

bool IsOutsideKind(TEditorType kind) { return kind == edjwQuillonDateEdit || kind == edNuvComboBox; }

}  // namespace

// A kind with no factory, or whose factory answers null, is skipped without stopping the others. A
// factory registered after this call does not reach this grid.
void TAdvStringGrid::MakeCellEditors() {
  for (TEditorType kind : kOutsideKinds) {
    TGridCellEditorFactory factory = GridCellEditorFactory(kind);
    if (!factory) continue;
    TGridCellEditor* editor = factory(*this);
    if (!editor) continue;
    editor->EditorControl().SetVisible(false);
    editor->EditorControl().SetParent(this);
    cellEditors_[kind] = editor;
  }
}

TGridCellEditor* TAdvStringGrid::CellEditor(TEditorType kind) const {
  return IsOutsideKind(kind) ? cellEditors_[kind] : nullptr;
}

// Needs editor_ open on the cell already, since the place of the control comes from its column and
// row.
void TAdvStringGrid::ShowCellEditor(TEditorType kind, const std::string& text) {
  TGridCellEditor* editor = CellEditor(kind);
  if (!editor) return;
  shownEditor_ = editor;
  editor->StartEdit(text, comboItems_);
  vcl::TWinControl& control = editor->EditorControl();
  control.SetBoundsRect(CellRect(editor_.Col(), editor_.Row()));
  control.Show();
  control.BringToFront();
  if (control.CanFocus()) control.SetFocus();
}

void TAdvStringGrid::HideCellEditor() {
  if (!shownEditor_) return;
  vcl::TWinControl& control = shownEditor_->EditorControl();
  // Cleared before Hide: hiding a focused control can move the focus and run handlers, which must
  // find no editor shown.
  shownEditor_ = nullptr;
  control.Hide();
}

vcl::TWinControl* TAdvStringGrid::ShownCellEditorControl() const {
  return shownEditor_ ? &shownEditor_->EditorControl() : nullptr;
}

// Both editors are open while an outside one is shown: its text counts, and editor_ tells the
// cell.
std::string TAdvStringGrid::EditorText() const { return shownEditor_ ? shownEditor_->EditText() : editor_.Text(); }

void TAdvStringGrid::EditTextChanged(const std::string& text) {
  if (OnEditChange) OnEditChange(this, editor_.Col(), editor_.Row(), text);
}

bool TAdvStringGrid::WriteEditText(std::string& text) {
  if (!editor_.Visible()) return false;
  // Copied, since the handler may close the editor or open it elsewhere.
  const int col = editor_.Col(), row = editor_.Row();
  // Stored before the handler runs, so one that reads the grid sees the new text; a refused text
  // gives way to the one from before the editing.
  store_.At(col, row).text = text;
  bool valid = true;
  if (OnCellValidate) OnCellValidate(this, col, row, text, valid);
  store_.At(col, row).text = valid ? text : editStartText_;
  Changed();
  return valid;
}

// With 5 columns, 1 of them fixed, (4, 2) leads to (1, 3). From the last cell of the grid there is
// no move.
void TAdvStringGrid::MoveToNextCell() {
  int col = col_ + 1, row = row_;
  if (col >= ColCount()) {
    if (row + 1 >= RowCount()) return;
    col = fixedCols_;
    ++row;
  }
  FocusCell(col, row);
}

// The way back: (1, 3) leads to (4, 2), and the first cell outside the fixed area stays current.
void TAdvStringGrid::MoveToPrevCell() {
  int col = col_ - 1, row = row_;
  if (col < fixedCols_) {
    if (row - 1 < fixedRows_) return;
    col = ColCount() - 1;
    --row;
  }
  FocusCell(col, row);
}

}  // namespace grid
