/*
 * Adapts two kit controls to in-place editing in the string grid, which creates them through
 * registered factories and fills them through StartEdit. The combo box reports each change to the
 * grid at once, while the date edit writes its text on Enter, or on Tab when goTabs is set. Both
 * hold a reference to the grid, which is also their owner, and ask it to hide the editor when they
 * lose focus.
 */
#include "controls/grid_editors.h"

#include <cmath>

#include "controls/date_text.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/shift_state.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace controls {

namespace {

constexpr uint16_t kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23;
constexpr vcl::TColor kGridEditorTextColor = 16024898;

// A grid editor is made for a grid, its owner.
template <class T>
vcl::TComponentClass GridEditorClass(std::string name, const rtl::ClassRef* parent) {
  return vcl::TComponentClass(std::move(name), parent, [](vcl::TComponent* owner) -> vcl::TComponent* {
    // Creation through the class only supplies a general owner, while the constructors need a
    // grid. The cast also yields null for a null owner, so that case throws too.
    auto* grid = dynamic_cast<grid::TAdvStringGrid*>(owner);
    if (!grid) throw vcl::EComponentError("A grid editor is made with its grid as owner");
    return vcl::Create<T>(*grid);
  });
}

}  // namespace

void RegisterKitGridEditors() {
  grid::RegisterGridCellEditor(grid::edNuvComboBox, [](grid::TAdvStringGrid& grid) -> grid::TGridCellEditor* {
    return vcl::Create<TGridNuvComboBox>(grid);
  });
  grid::RegisterGridCellEditor(grid::edjwQuillonDateEdit, [](grid::TAdvStringGrid& grid) -> grid::TGridCellEditor* {
    return vcl::Create<TGridjwQuillonDateEdit>(grid);
  });
}

// An empty factory replaces each registered one; the editor kinds here must match those in
// RegisterKitGridEditors.
void UnregisterKitGridEditors() {
  grid::RegisterGridCellEditor(grid::edNuvComboBox, {});
  grid::RegisterGridCellEditor(grid::edjwQuillonDateEdit, {});
}

TGridNuvComboBox::TGridNuvComboBox(grid::TAdvStringGrid& grid) : TNuvComboBox(&grid), grid_(grid) {
  SetVisible(false);
  SetStyle(vcl::csDropDownList);
}

const vcl::TComponentClass& TGridNuvComboBox::StaticClass() {
  static const vcl::TComponentClass cls =
      GridEditorClass<TGridNuvComboBox>("TGridNuvComboBox", &TNuvComboBox::StaticClass());
  return cls;
}

void TGridNuvComboBox::StartEdit(const std::string& text, const std::vector<std::string>& items) {
  Items().Clear();
  for (const std::string& item : items) Items().Add(item);
  // A text that is not among the items gives index -1, so the list starts with nothing selected.
  SetItemIndex(Items().IndexOf(text));
}

void TGridNuvComboBox::Change() {
  TNuvComboBox::Change();
  grid_.EditTextChanged(TNuvComboBox::Text());
}

void TGridNuvComboBox::DoExit() {
  grid_.HideInplaceEdit();
  TNuvComboBox::DoExit();
}

bool TGridNuvComboBox::WantsKey(uint16_t key) const {
  if (key == win::VK_RETURN || key == win::VK_ESCAPE) return true;
  return TNuvComboBox::WantsKey(key);
}

void TGridNuvComboBox::KeyDown(uint16_t& key, vcl::TShiftState shift) {
  // An open list closes first; the editing ends with the next key.
  if ((key == win::VK_RETURN || key == win::VK_ESCAPE) && !DroppedDown()) {
    // Remember which key it was before clearing it: key is a reference, and zero marks it as
    // handled.
    const bool take = key == win::VK_RETURN;
    key = 0;
    if (take) grid_.HideInplaceEdit();
    else grid_.CancelInplaceEdit();
    // The focus goes back to the grid so that the keyboard keeps working there, but only if the
    // grid can take it.
    if (grid_.CanFocus()) grid_.SetFocus();
    return;
  }
  TNuvComboBox::KeyDown(key, shift);
}

TGridjwQuillonDateEdit::TGridjwQuillonDateEdit(grid::TAdvStringGrid& grid) : TjwQuillonDateEdit(&grid), grid_(grid) {
  SetVisible(false);
  TjwDateInnerEdit& inner = EditControl();
  inner.Font().SetName("微软雅黑");
  inner.Font().SetSize(11);
  inner.Font().SetColor(kGridEditorTextColor);
  inner.SetEnabled(false);  // the date is picked from the calendar only
  SetTabStop(true);
  // The mode and the format belong together: the text shows year and month only, and CellDate
  // passes the mode on when it reads such text back.
  SetCalendarMode(cmMonths);
  SetDateFmt("yyyy-mm");
}

const vcl::TComponentClass& TGridjwQuillonDateEdit::StaticClass() {
  static const vcl::TComponentClass cls =
      GridEditorClass<TGridjwQuillonDateEdit>("TGridjwQuillonDateEdit", &TjwQuillonDateEdit::StaticClass());
  return cls;
}

const rtl::PropertyTable<TGridjwQuillonDateEdit>& TGridjwQuillonDateEdit::StaticProperties() {
  static const rtl::PropertyTable<TGridjwQuillonDateEdit> table = [] {
    using C = TGridjwQuillonDateEdit;
    // Starting from the parent's table keeps the inherited properties available beside the three
    // added here.
    rtl::PropertyTable<C> t("TGridjwQuillonDateEdit", TjwQuillonDateEdit::StaticProperties());
    t.AddBoolean("Weeknumbers", &C::Weeknumbers, &C::SetWeeknumbers)
        .AddBoolean("ShowToday", &C::ShowToday, &C::SetShowToday)
        .AddBoolean("ShowTodayCircle", &C::ShowTodayCircle, &C::SetShowTodayCircle);
    return t;
  }();
  return table;
}

void TGridjwQuillonDateEdit::HideGridEditor() { grid_.HideInplaceEdit(); }

void TGridjwQuillonDateEdit::StartEdit(const std::string& text, const std::vector<std::string>& /*items*/) {
  SetText(text);
  // The calendar takes its date from the grid's current cell, not from the text argument, so Col
  // and Row must already point at the cell being edited.
  Calendar().SetDate(CellDate());
  // Started by a press on the cell (the grid holds the mouse): the month can only be picked, so the
  // calendar drops at once instead of waiting for another click on the button.
  if (vcl::InputDispatcher().Captured() == &grid_) DropDown();
}

double TGridjwQuillonDateEdit::CellDate() {
  double date = 0;
  const std::string& text = grid_.Cells(grid_.Col(), grid_.Row());
  // Text that cannot be parsed and dates of zero or below both count as no date. Floor drops the
  // time of day from Now, so 45000.75 becomes 45000.
  if (!ParseDashedDate(NormaliseDateText(text, CalendarMode()), date) || date <= 0) {
    date = std::floor(rtl::Now());
  }
  return date;
}

bool TGridjwQuillonDateEdit::WantsKey(uint16_t key) const {
  if (key == win::VK_RETURN || key == win::VK_ESCAPE) return true;
  // Without goTabs, Tab is declined here without asking the base class.
  if (key == win::VK_TAB) return grid_.Options().Contains(grid::goTabs);
  return TjwQuillonDateEdit::WantsKey(key);
}

bool TGridjwQuillonDateEdit::WriteAndValidate(uint16_t& key) {
  std::string text = Text();
  if (!grid_.WriteEditText(text)) {
    // After a refusal the editor shows the text from the start of editing, and the cleared key
    // goes no further. Callers return at once on false, so the editor stays open on the same cell.
    SetText(grid_.EditStartText());
    Invalidate();
    key = 0;
    grid_.MarkEditRefused();
    return false;
  }
  // The cell is read back so that the editor shows what the grid actually stored.
  SetText(grid_.Cells(grid_.Col(), grid_.Row()));
  return true;
}

void TGridjwQuillonDateEdit::KeyDown(uint16_t& key, vcl::TShiftState shift) {
  if (key == win::VK_RETURN) {
    if (!WriteAndValidate(key)) return;
    key = 0;
    // Without AdvanceOnEnter the text is written but the editor stays open.
    if (grid_.Navigation().AdvanceOnEnter) {
      // Editing ends and the grid gets the focus before the current cell moves, so the move does
      // not happen under an open editor.
      grid_.HideInplaceEdit();
      grid_.SetFocus();
      grid_.MoveToNextCell();
    }
    return;
  }
  if (key == win::VK_TAB && grid_.Options().Contains(grid::goTabs)) {
    if (!WriteAndValidate(key)) return;
    key = 0;
    if (grid_.Navigation().TabMovesBetweenCells) {
      grid_.HideInplaceEdit();
      grid_.SetFocus();
      if (shift.Contains(vcl::ssShift)) {
        grid_.MoveToPrevCell();
      } else {
        grid_.MoveToNextCell();
      }
    } else {
      // Posted rather than called, so the grid receives the Tab as a key of its own once this
      // handler has returned.
      win::PostMessage(grid_.Handle(), win::WM_KEYDOWN, win::VK_TAB, 0);
    }
    return;
  }
  // Escape returns to the cell's date and does not itself end the editing, unlike in the combo
  // box. The paging keys and End are swallowed with it and never reach the base class.
  if (key == win::VK_ESCAPE) SetDate(CellDate());
  if (key == win::VK_ESCAPE || key == kPageUp || key == kPageDown || key == kEnd) {
    key = 0;
    return;
  }
  TjwQuillonDateEdit::KeyDown(key, shift);
}

void TGridjwQuillonDateEdit::KeyPress(char32_t& key) {
  // The grid's handler runs first with the grid as sender, so it also sees keys typed in the
  // editor.
  if (grid_.OnKeyPress) grid_.OnKeyPress(&grid_, key);
  TjwQuillonDateEdit::KeyPress(key);
}

void TGridjwQuillonDateEdit::DoExit() {
  grid_.HideInplaceEdit();
  TjwQuillonDateEdit::DoExit();
}

// The two outermost pixel rings in the window colour hide the frame inside the cell.
void TGridjwQuillonDateEdit::PaintNonClient(vcl::TCanvas& canvas) {
  // The base class paints first; in the other order its frame would cover these rings.
  TjwQuillonDateEdit::PaintNonClient(canvas);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(vcl::clWindow);
  canvas.FrameRect({0, 0, Width(), Height()});
  canvas.FrameRect({1, 1, Width() - 1, Height() - 1});
}

}  // namespace controls
