#pragma once
// The kit's controls as in-place editors of the string grid: a Nuv combo box and a month picker. The grid
// makes one hidden instance of each through the factories that RegisterKitGridEditors registers, and
// shows it over a cell whose editor kind is edNuvComboBox or edjwQuillonDateEdit.

#include <string>
#include <vector>

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "grid/grid_cell_editor.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace controls {

// Registers the two editors' factories with the grid; once per process, before grids are made.
void RegisterKitGridEditors();
// Takes the two factories back: a plug-in that registered them calls this before it is unloaded, since
// the grid library may stay loaded and would keep code of the unloaded plug-in.
void UnregisterKitGridEditors();

class TGridNuvComboBox : public TNuvComboBox, public grid::TGridCellEditor {
public:
  explicit TGridNuvComboBox(grid::TAdvStringGrid& grid);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TWinControl& EditorControl() override { return *this; }
  void StartEdit(const std::string& text, const std::vector<std::string>& items) override;
  std::string EditText() const override { return TNuvComboBox::Text(); }

  // Enter and Escape end the editing (taking or leaving the text) instead of reaching the dialog's buttons.
  bool WantsKey(uint16_t key) const override;

protected:
  void Change() override;
  void DoExit() override;
  void KeyDown(uint16_t& key, vcl::TShiftState shift) override;

private:
  grid::TAdvStringGrid& grid_;
};

class TGridjwQuillonDateEdit : public TjwQuillonDateEdit, public grid::TGridCellEditor {
public:
  explicit TGridjwQuillonDateEdit(grid::TAdvStringGrid& grid);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TGridjwQuillonDateEdit>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  // Stored with forms, without effect.
  bool Weeknumbers() const { return weeknumbers_; }
  void SetWeeknumbers(bool value) { weeknumbers_ = value; }
  bool ShowToday() const { return showToday_; }
  void SetShowToday(bool value) { showToday_ = value; }
  bool ShowTodayCircle() const { return showTodayCircle_; }
  void SetShowTodayCircle(bool value) { showTodayCircle_ = value; }

  // Ends the grid's editing; views call it once they have handled a date picked in a cell.
  void HideGridEditor();

  vcl::TWinControl& EditorControl() override { return *this; }
  void StartEdit(const std::string& text, const std::vector<std::string>& items) override;
  std::string EditText() const override { return Text(); }

protected:
  bool WantsKey(uint16_t key) const override;
  void KeyDown(uint16_t& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void DoExit() override;
  void PaintNonClient(vcl::TCanvas& canvas) override;

private:
  // The date in the cell's text; today when it holds no date.
  double CellDate();
  // Writes the text into the cell; false (the old text shown again) when the grid refuses it.
  bool WriteAndValidate(uint16_t& key);

  grid::TAdvStringGrid& grid_;
  bool weeknumbers_ = false;
  bool showToday_ = true;
  bool showTodayCircle_ = true;
};

}  // namespace controls
