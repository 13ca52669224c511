#pragma once
// The certificate views' grids show one link per e-tax-slip number: column 0 merged over each run of
// consecutive rows whose slip column reads the same (case ignored); a click selects the whole run.

#include <nlohmann/json.hpp>

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

// Merges column 0 over the runs of data rows 1 .. lastRow by the text of slipColumn.
void MergeSlipLinks(grid::TAdvStringGrid& grid, int slipColumn, int lastRow);
// Undoes the merges of column 0.
void SplitSlipLinks(grid::TAdvStringGrid& grid);
// The rows (row i of the grid is element i - 1) of the run the clicked data row belongs to, in order.
nlohmann::json SlipSelection(const grid::TAdvStringGrid& grid, const nlohmann::json& rows, int row);

}  // namespace velquor
