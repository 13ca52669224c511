#pragma once
// The look the editable wage grids share: row height 40, font size 10, a title row in colour 15789033
// over white rows, the width of a type column, and the rounded frame (pen 13420228, inset 2 pixels,
// corner 3) of an editable cell.

#include <functional>
#include <string>

#include "vcl/graphics/color.h"
#include "vcl/graphics/geometry.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr int kWageGridRowHeight = 40;
inline constexpr int kWageGridFontSize = 10;
inline constexpr vcl::TColor kWageGridHeaderColor = 15789033;
// An insurance type's column in the annual and first-month type grids.
inline constexpr int kWageTypeColumnWidth = 150;

// How far the rounded frame of an editable cell (DrawEditableCellFrame) lies inside the cell: 3 pixels in
// the person grids, 2 in the insurance-type grids and the retirees' single-employee grid.
inline constexpr int kWagePersonFrameInset = 3;
inline constexpr int kWageTypeFrameInset = 2;

// The edited cell's text ("yyyy-mm" for a picked month); true takes it, with the text the cell shows.
using WageCellEdit = std::function<bool(int col, int row, std::string& text)>;
// Makes the grid's month editor the cell's editor ("yyyy-mm", months only). A picked month goes to edit
// like a typed one; a refused pick shows the cell's month again. The editing ends either way.
void UseWageMonthEditor(grid::TAdvStringGrid& grid, const WageCellEdit& edit);

}  // namespace velquor
