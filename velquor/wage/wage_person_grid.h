#pragma once
// The grid of the by-person wage views: a check-box column and one column per title, the page's staged
// rows written by the view's column writer, the new wage (a number editor) and the two months (the
// grid's month editor) editable in data rows. An empty page keeps one hidden data row. An editor takes
// the cell's text trimmed and without its "," separators; editing hands the cell's text to the view,
// which takes it or not (a month as "yyyy-mm", however it was typed); ticking a box tells the view
// whether any row is ticked.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "host/njfgz_items_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/wage/wage_grid_look.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace controls {
class TGridjwQuillonDateEdit;
}  // namespace controls
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

class CodeNameCache;

// -1 for a month column the view does not have.
struct WagePersonColumns {
  int wage = 6;
  int monthFrom = 7;
  int monthTo = 8;
};

// How the editable cells look: how far their rounded frame lies inside the cell, and whether the wage
// column reads right-aligned (else left, like the other data cells).
struct WagePersonLook {
  int frameInset = kWagePersonFrameInset;
  bool wageRightAligned = false;
};

class TWagePersonGrid {
public:
  // The column texts of one row, from column 1 on; names keeps the codes named while the page is shown.
  using RowWriter = std::function<std::vector<std::string>(host::Injfgz_ryItem& row, CodeNameCache& names)>;
  // The edited cell's text (trimmed, "," removed); true takes it, with the text the cell then shows.
  using CellEdit = std::function<bool(int col, int row, std::string& text)>;

  TWagePersonGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& section,
                  std::span<const common::TGridTitle> titles, WagePersonColumns columns, WagePersonLook look = {});

  grid::TAdvStringGrid& Grid() { return *grid_; }
  void Show(host::Injfgz_ryItems* rows, const RowWriter& writer);
  // One data row per entry, its texts from column 1 on.
  void ShowTexts(const std::vector<std::vector<std::string>>& rows);
  // The 0-based page indexes of the ticked data rows.
  std::vector<int32_t> TickedRows() const;
  // Adds a copy of each ticked row of the page to the list, in grid order.
  void CopyTickedRows(host::Injfgz_ryItems& page, host::Injfgz_ryItems& copies) const;
  void SaveColumnWidths();

  CellEdit OnCellEdit;
  std::function<void(bool anyTicked)> OnTicksChanged;

private:
  bool IsEditColumn(int col) const;
  bool Editable(int col, int row) const;
  // A month picked or left in the month editor goes to the view; once taken, the editor holds it.
  bool MonthEdited(int col, int row, std::string& month);
  // The grid emptied and sized for count data rows, inside an update the caller ends.
  void StartRows(int32_t count);
  void WriteRow(int row, const std::vector<std::string>& texts);

  grid::TAdvStringGrid* grid_ = nullptr;
  std::string section_;
  std::vector<common::TGridTitle> titles_;
  WagePersonColumns columns_;
  WagePersonLook look_;
  int32_t rowCount_ = 0;
};

}  // namespace velquor
