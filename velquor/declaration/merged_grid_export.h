#pragma once
// The rows-to-columns grid written into a copy of its summary workbook: both header rows, then the
// checked rows numbered from 1, the visible columns from 1 with their alignment, thin borders and widths,
// equal neighbouring texts of the first header row merged.

#include <string>

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

// False with the reason ("[TfrmHdsbbbtx.ExportToExcelHzl]" + it is logged) when the workbook cannot be
// read or saved.
bool ExportMergedGrid(grid::TAdvStringGrid& grid, const std::string& path, std::string& error);

}  // namespace velquor
