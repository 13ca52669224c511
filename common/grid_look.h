#pragma once
// The house look of the views' grids, check-box columns kept consistent, and clickable words in cells
// (words separated by two spaces, drawn from the cell's left edge, centred vertically).

#include <functional>
#include <string>
#include <vector>

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TWinControl;
struct TRect;
}

namespace common {

// The colour of clickable words in the views' grids (#4285F4).
inline constexpr int kGridLinkColor = 16024898;

// Filling the panel, white, the house colours and font, the fixed rows' gradient from and to the header
// colour; column sizing, thumb tracking and proportional thumbs on; no focus frame; one line a cell, cut
// with "..." where it does not fit; hints on.
void InitGridStyle(grid::TAdvStringGrid& grid, vcl::TWinControl* panel, int defaultRowHeight, int fontSize);

// The views with link columns draw their own cell lines: the grid's lines and row selection go.
void SwitchOffGridLines(grid::TAdvStringGrid& grid);
// How a grid's link cells look beyond their colour.
struct LinkCellsLook {
  bool underlined = false;
  // No hand over a link cell emptied once its action is done.
  bool handOnlyOverText = false;
};

// Data rows white under a title row of the house header colour; the texts of the link columns in the
// link colour, with the hand cursor over them.
void ApplyLinkColumnsLook(grid::TAdvStringGrid& grid, std::function<bool(int col)> isLinkColumn,
                          LinkCellsLook look = {});
// A line of the house colour along the cell's bottom edge and, unless the next cell reads as part of this
// one, along its right edge.
void DrawCellEdgeLines(grid::TAdvStringGrid& grid, const vcl::TRect& rect, bool rightEdge);
// The cell lines of a grid whose link pair reads as one cell: a line under every data cell and one at its
// right, except between the pair (pairCol and the column after it); while the grid has only its title row,
// the title cells get both lines, otherwise none.
void DrawLinkPairCellLines(grid::TAdvStringGrid& grid, int col, int row, const vcl::TRect& rect, int pairCol);
// A line of the house colour along the cell's left edge: the first column of a grid that shows its last
// column's right line closes the rows on the left as well.
void DrawCellLeftLine(grid::TAdvStringGrid& grid, const vcl::TRect& rect);

// Row 0: every shown data row takes the state. Another row: the rest of the merged group it starts takes
// it too; then the header is unchecked, or checked once every other data row is.
void SyncGridCheckBoxes(grid::TAdvStringGrid& grid, int col, int row, bool checked);

// The word of the cell under the mouse (client coordinates of the grid), or "".
std::string HitCellLink(grid::TAdvStringGrid& grid, int col, int row, int x, int y);

// The texts with two spaces between them.
std::string JoinCellLinks(const std::vector<std::string>& texts);

}  // namespace common
