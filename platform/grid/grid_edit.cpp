// Editing cells through the in-place editor.
#include "grid/adv_string_grid.h"

namespace grid {

bool TAdvStringGrid::CanEditCell(int col, int row) {
  store_.CheckCell(col, row);
  // Only the starting value: the handler may open a cell in a grid without goEditing, or refuse
  // one in a grid with it.
  bool can = options_.Contains(goEditing);
  if (OnCanEditCell) OnCanEditCell(this, row, col, can);
  return can;
}

TEditorType TAdvStringGrid::CellEditorType(int col, int row) {
  store_.CheckCell(col, row);
  TEditorType kind = edNormal;
  if (OnGetEditorType) OnGetEditorType(this, col, row, kind);
  return kind;
}

bool TAdvStringGrid::EditCell(int col, int row) {
  store_.CheckCell(col, row);
  TGridCoord base = BaseCell(col, row);
  if (editor_.Visible()) {
    if (editor_.Col() == base.X && editor_.Row() == base.Y) return true;
    // The answer is not needed: a text the handler refuses is dropped, and the new cell opens all
    // the same.
    HideInplaceEdit();
  }
  if (HasCheckBox(base.X, base.Y) || HasRadioButton(base.X, base.Y)) return false;
  if (!CanEditCell(base.X, base.Y)) return false;
  // Emptied before the handlers below, which can fill the lists through AddComboString; editor_
  // gets its copies once it is open.
  ClearComboString();
  TEditorType kind = CellEditorType(base.X, base.Y);
  std::string text = Cells(base.X, base.Y);
  if (OnGetEditText) OnGetEditText(this, base.X, base.Y, text);
  FocusCell(base.X, base.Y);
  // Taken from the cell and not from text, which OnGetEditText may have changed: WriteEditText
  // puts this back after a refusal.
  editStartText_ = Cells(base.X, base.Y);
  editRefused_ = false;
  editor_.Open(kind, base.X, base.Y, text);
  editor_.Items() = comboItems_;
  editor_.RelatedItems() = comboCodes_;
  ShowCellEditor(kind, text);
  Changed();
  return true;
}

bool TAdvStringGrid::HideInplaceEdit() {
  if (!editor_.Visible()) return false;
  int col = editor_.Col(), row = editor_.Row();
  // Read before closing, while the shown editor can still be asked for its text.
  std::string value = EditorText();
  bool valid = true;
  if (OnCellValidate) OnCellValidate(this, col, row, value, valid);
  editor_.Close();
  HideCellEditor();
  Changed();
  if (!valid) return false;
  store_.At(col, row).text = value;
  // The editor is closed and the text stored by now, so the handler can start editing another
  // cell.
  if (OnEditCellDone) OnEditCellDone(this, col, row);
  return true;
}

void TAdvStringGrid::CancelInplaceEdit() {
  if (!editor_.Visible()) return;
  editor_.Close();
  HideCellEditor();
  Changed();
}

void TAdvStringGrid::ClearComboString() {
  comboItems_.clear();
  comboCodes_.clear();
}

void TAdvStringGrid::AddComboString(const std::string& text, const std::string& code) {
  comboItems_.push_back(text);
  comboCodes_.push_back(code);
  // An open editor has its own copies, so a late line goes there too. Text and code are added in
  // pairs to keep their indexes equal.
  if (editor_.Visible()) {
    editor_.Items().push_back(text);
    editor_.RelatedItems().push_back(code);
  }
}

}  // namespace grid
