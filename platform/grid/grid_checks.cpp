// Check boxes and radio buttons in cells.
#include "grid/adv_string_grid.h"
#include "rtl/number_text.h"

namespace grid {

namespace {
const char* KindName(TCheckKind kind) { return kind == ckRadio ? "radio button" : "check box"; }
}  // namespace

// Null also when the cell has a mark of the other kind, so the check box queries see a radio
// button as no mark at all.
const CellExtras* TAdvStringGrid::FindCheckExtras(int col, int row, TCheckKind kind) const {
  const CellExtras* extras = store_.FindExtras(col, row);
  return extras && extras->check == kind ? extras : nullptr;
}

CellExtras* TAdvStringGrid::CheckExtras(int col, int row, TCheckKind kind) {
  // Looked up first because store_.Extras would make a record for a cell that has none; this way a
  // failed call leaves the cell unchanged.
  if (!FindCheckExtras(col, row, kind)) {
    throw EGridError("Cell (" + rtl::IntToStr(col) + ", " + rtl::IntToStr(row) + ") has no " + KindName(kind));
  }
  return &store_.Extras(col, row);
}

// Replaces whatever mark the cell had, a radio button included, and makes it clickable again.
void TAdvStringGrid::AddCheckBox(int col, int row, bool state) {
  CellExtras& extras = store_.Extras(col, row);
  extras.check = ckCheckBox;
  extras.checked = state;
  extras.checkReadOnly = false;
  if (!Updating()) Changed();
}

void TAdvStringGrid::RemoveCheckBox(int col, int row) {
  if (!FindCheckExtras(col, row, ckCheckBox)) return;
  store_.Extras(col, row).check = ckNone;
  // Comes after check is cleared, since a record with a mark does not count as empty. An object,
  // an image or a merge still keeps the record.
  store_.DropExtrasIfEmpty(col, row);
  Changed();
}

bool TAdvStringGrid::HasCheckBox(int col, int row) const { return FindCheckExtras(col, row, ckCheckBox) != nullptr; }

// Without a check box, state is left untouched, so look at the answer before using it.
bool TAdvStringGrid::GetCheckBoxState(int col, int row, bool& state) const {
  const CellExtras* extras = FindCheckExtras(col, row, ckCheckBox);
  if (!extras) return false;
  state = extras->checked;
  return true;
}

// Throws EGridError when the cell has no check box. A read-only box is changed as well: that flag
// is tested for clicks, in MarkClickable.
void TAdvStringGrid::SetCheckBoxState(int col, int row, bool state) {
  CheckExtras(col, row, ckCheckBox)->checked = state;
  Changed();
}

void TAdvStringGrid::SetCheckBoxReadOnly(int col, int row, bool readOnly) {
  CheckExtras(col, row, ckCheckBox)->checkReadOnly = readOnly;
}

bool TAdvStringGrid::IsCheckBoxReadOnly(int col, int row) const {
  const CellExtras* extras = FindCheckExtras(col, row, ckCheckBox);
  return extras && extras->checkReadOnly;
}

void TAdvStringGrid::AddRadioButton(int col, int row, bool state) {
  CellExtras& extras = store_.Extras(col, row);
  // Must be set before SetRadioButtonState, which throws for a cell that has no radio button.
  extras.check = ckRadio;
  extras.checked = false;
  SetRadioButtonState(col, row, state);
}

bool TAdvStringGrid::HasRadioButton(int col, int row) const { return FindCheckExtras(col, row, ckRadio) != nullptr; }

bool TAdvStringGrid::GetRadioButtonState(int col, int row) const {
  const CellExtras* extras = FindCheckExtras(col, row, ckRadio);
  return extras && extras->checked;
}

// Checking one radio button of a column unchecks the others there.
void TAdvStringGrid::SetRadioButtonState(int col, int row, bool state) {
  // Throws for a cell without a radio button before any other button has been unchecked.
  CellExtras* target = CheckExtras(col, row, ckRadio);
  if (state) {
    // All rows of the column form one group, fixed ones included: with buttons in rows 1, 2 and 5,
    // checking row 5 clears 1 and 2.
    for (int r = 0; r < RowCount(); ++r) {
      const CellExtras* other = FindCheckExtras(col, r, ckRadio);
      if (other && r != row) store_.Extras(col, r).checked = false;
    }
  }
  target->checked = state;
  Changed();
}

// The list is held by pointer and not copied, so it must live as long as the grid draws with it.
// Null brings back the plain box.
void TAdvStringGrid::SetCheckGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex) {
  marks_.SetCheckGlyphs(glyphs, checkedIndex, uncheckedIndex);
  Changed();
}

void TAdvStringGrid::SetRadioGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex) {
  marks_.SetRadioGlyphs(glyphs, checkedIndex, uncheckedIndex);
  Changed();
}

}  // namespace grid
