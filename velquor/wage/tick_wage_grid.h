#pragma once
// The grid of the regional wage views: a check-box column and one column per title; which rows get a box
// (a read-only one for some), which cells are edit cells and which of them can be edited are the view's
// rules, asked per cell. An edit cell that cannot be edited is shaded (15724787), editable ones are framed;
// the header and column 0 are centred, edit cells right-aligned and the rest left-aligned (a view with
// other alignments sets Grid().OnGetAlignment after construction). Editing hands the cell's text
// (trimmed, "," removed) to the view; ticking tells the view whether the changed box is a set data-row
// box or any data row is ticked.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

enum class RowBox { None, Box, ReadOnlyBox };

struct TickWageRow {
  RowBox box = RowBox::Box;
  std::vector<std::string> texts;  // from column 1 on
};

class TTickWageGrid {
public:
  using CellRule = std::function<bool(int col, int row)>;
  // The edited cell's text; true takes it, with the text the cell then shows.
  using CellEdit = std::function<bool(int col, int row, std::string& text)>;

  TTickWageGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& name, const std::string& section,
                std::span<const common::TGridTitle> titles);

  grid::TAdvStringGrid& Grid() { return *grid_; }
  const grid::TAdvStringGrid& Grid() const { return *grid_; }
  // The rows shown, one a grid row below the header; the header gets a box when some row has one.
  void Show(const std::vector<TickWageRow>& rows);
  int32_t RowCount() const { return rowCount_; }
  // The 0-based indexes of the ticked data rows.
  std::vector<int32_t> TickedRows() const;
  // Sets the row's box and nothing else.
  void SetTicked(int32_t index, bool ticked);
  // Sets the row's box as a click would: the header box follows and the view is told.
  void Tick(int32_t index, bool ticked);
  void SetCellText(int col, int32_t index, const std::string& text);
  bool AnyBox() const;
  void SaveColumnWidths();

  CellRule IsEditCell;   // data rows: the cell is an edit cell (shaded when it cannot be edited)
  CellRule CanEditCell;  // data rows: the edit cell (never column 0) can be edited now
  CellEdit OnCellEdit;
  std::function<std::string(int col, int row)> OnHint;
  std::function<void(bool enable)> OnTicksChanged;

private:
  bool Editable(int col, int row) const;
  bool EditCell(int col, int row) const;
  void BoxChanged(int col, int row, bool checked);

  grid::TAdvStringGrid* grid_ = nullptr;
  std::string section_;
  std::vector<common::TGridTitle> titles_;
  int32_t rowCount_ = 0;
};

}  // namespace velquor
