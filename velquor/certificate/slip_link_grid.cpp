/*
 * Merges the link cells by slip number and later reads those merges back to find the rows a click
 * stands for, so a selection needs the merges still in place.
 */
#include "velquor/certificate/slip_link_grid.h"

#include "grid/adv_string_grid.h"
#include "rtl/strings.h"

namespace velquor {

void MergeSlipLinks(grid::TAdvStringGrid& grid, int slipColumn, int lastRow) {
  // Slips "A1", "a1" and "B2" in rows 1 to 3 merge rows 1 and 2; row 3 stays unmerged.
  for (int first = 1; first <= lastRow;) {
    int last = first;
    while (last < lastRow && rtl::SameText(grid.Cells(slipColumn, last + 1), grid.Cells(slipColumn, first))) ++last;
    if (last > first) grid.MergeCells(0, first, 1, last - first + 1);
    first = last + 1;
  }
}

void SplitSlipLinks(grid::TAdvStringGrid& grid) {
  for (int row = 0; row < grid.RowCount(); ++row) grid.SplitCells(0, row);
}

nlohmann::json SlipSelection(const grid::TAdvStringGrid& grid, const nlohmann::json& rows, int row) {
  nlohmann::json selection = nlohmann::json::array();
  // A click may land on any row of the run; the base cell leads back to its top.
  const int first = grid.BaseCell(0, row).Y;
  const int span = grid.CellSpan(0, first).Y;
  // Heading row 0 and rows beyond the array select nothing.
  for (int r = first; r < first + span && r >= 1 && r <= static_cast<int>(rows.size()); ++r) {
    selection.push_back(rows[static_cast<size_t>(r - 1)]);
  }
  return selection;
}

}  // namespace velquor
