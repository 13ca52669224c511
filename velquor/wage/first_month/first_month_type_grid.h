#pragma once
// The grid of the first-month wage view by insurance type: a check-box column, five person columns (name,
// id type, id number, group, effective month) and one column per insurance type of the unit, one row per
// person. A type the person is not insured in shows "--"; an insured type without a first-month wage is
// painted grey and cannot be edited (a click on it is handed to the view); the others take a new wage in a
// number editor. An empty page keeps one hidden data row.

#include <functional>
#include <string>
#include <vector>

#include "host/njfgz_type_rows_intf.h"
#include "rtl/com_ptr.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

inline constexpr int kFirstMonthTypeColumn = 6;  // the column of the first insurance type
inline constexpr int kFirstMonthGreyColor = 16118512;

// Whether the entry is insured but has no first-month wage (grey, not editable).
bool LacksFirstMonthWage(host::Injfgz_xzsxnyItem& entry);

class TFirstMonthTypeGrid {
public:
  // The edited type cell's text (trimmed, "," removed) of that page person and type; true takes it, with
  // the text the cell then shows.
  using CellEdit = std::function<bool(int person, int type, std::string& text)>;

  TFirstMonthTypeGrid(vcl::TComponent* owner, vcl::TWinControl* panel, std::vector<std::string> typeNames);

  grid::TAdvStringGrid& Grid() { return *grid_; }
  // Lays out the page; step runs after each person is written.
  void Show(host::Injfgz_rykzItems* persons, const std::function<void()>& step);
  // Writes the person's type cells again from its entries.
  void WriteTypeCells(int person);
  rtl::ComPtr<host::Injfgz_rykzItem> PersonAt(int index) const;
  // The 0-based page indexes of the ticked persons.
  std::vector<int32_t> TickedPersons() const;

  CellEdit OnCellEdit;
  std::function<void(bool anyTicked)> OnTicksChanged;
  // A click on a grey cell.
  std::function<void()> OnGreyCellClick;

private:
  rtl::ComPtr<host::Injfgz_xzsxnyItem> EntryAt(int col, int row) const;
  bool Editable(int col, int row) const;
  bool Grey(int col, int row) const;

  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<std::string> typeNames_;
  std::vector<rtl::ComPtr<host::Injfgz_rykzItem>> persons_;
};

}  // namespace velquor
